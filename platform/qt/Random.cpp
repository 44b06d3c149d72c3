/*
 * Supplies random integers, their seeding and the clock, each consulting the test seam first:
 * scripted values and a fixed time take the place of the real sources while it is enabled.
 */
#include <ctime>
#include <random>

#include "platform/Random.h"
#include "platform/qt/Seam.h"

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
    SeamState& seam = Seam();
    ++seam.randomDraws;
    if (seam.enabled && seam.randomScripted) {
        // Running out of scripted values throws instead of falling back on the generator.
        if (seam.randomValues.empty()) throw TestSeam::Unanswered("scripted random values used up");
        int value = seam.randomValues.front();
        seam.randomValues.pop_front();
        return value;
    }
    return static_cast<int>(Generator()() >> 1);
}

void SeedRandomInt(std::uint32_t seed)
{
    if (Seam().enabled) Seam().seeds.push_back(seed);
    Generator().seed(seed);
}

std::int64_t CalendarTimeSeconds()
{
    if (Seam().enabled && Seam().clock) return *Seam().clock;
    return static_cast<std::int64_t>(std::time(nullptr));
}
