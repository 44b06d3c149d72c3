#include <ctime>
#include <random>

#include "platform/Random.h"
#include "platform/core/Hooks.h"

namespace {

// The 32-bit Mersenne Twister (std::mt19937); its top 31 bits give the
// range 0 to 2147483647.
std::mt19937& Generator()
{
    static std::mt19937 generator;
    return generator;
}

}  // namespace

int RandomInt()
{
    if (Hooks().randomInt)
        if (std::optional<int> value = Hooks().randomInt()) return *value;
    return static_cast<int>(Generator()() >> 1);
}

void SeedRandomInt(std::uint32_t seed)
{
    if (Hooks().seeded) Hooks().seeded(seed);
    Generator().seed(seed);
}

std::int64_t CalendarTimeSeconds()
{
    if (Hooks().clock) return Hooks().clock();
    return static_cast<std::int64_t>(std::time(nullptr));
}
