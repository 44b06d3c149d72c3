// The pseudo-random source and the calendar clock.
#pragma once

#include <cstdint>

// Uniform over 0 to 2147483647.
int RandomInt();
void SeedRandomInt(std::uint32_t seed);
// Seconds since the epoch.
std::int64_t CalendarTimeSeconds();
