/*
 * Supplies the program's random numbers and its clock, either of which a hook may replace.
 * RandomInt draws from one generator shared by the whole process, SeedRandomInt restarts its
 * sequence, and RandomState and SetRandomState copy its state out and in, so that a restored state
 * goes on with the same draws.
 */
#include <ctime>

#include "platform/Random.h"
#include "platform/core/Hooks.h"
#include "platform/core/RandomState.h"

namespace {

// The 32-bit Mersenne Twister, word for word as std::mt19937 (which keeps
// its state to itself): its top 31 bits give the range 0 to 2147483647.
class TMersenneTwister {
public:
    TMersenneTwister() { Seed(5489u); }

    void Seed(std::uint32_t seed)
    {
        state_.words[0] = seed;
        for (std::uint32_t i = 1; i < TRandomState::Size; ++i)
            state_.words[i] = 1812433253u * (state_.words[i - 1] ^ (state_.words[i - 1] >> 30)) + i;
        state_.next = TRandomState::Size;
    }

    std::uint32_t Next()
    {
        // `next` runs from 0 to 623; at 624 the block is used up and a new one is made before the
        // draw.
        if (state_.next >= TRandomState::Size) Twist();
        std::uint32_t y = state_.words[state_.next++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        return y ^ (y >> 18);
    }

    TRandomState& State() { return state_; }

private:
    void Twist()
    {
        constexpr int n = TRandomState::Size, m = 397;
        auto& w = state_.words;
        // Works in place and in rising order: from i = 227 on, (i + 397) % 624 wraps round to
        // words this pass has already replaced.
        for (int i = 0; i < n; ++i) {
            const std::uint32_t y = (w[i] & 0x80000000u) | (w[(i + 1) % n] & 0x7FFFFFFFu);
            w[i] = w[(i + m) % n] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        state_.next = 0;
    }

    TRandomState state_;
};

TMersenneTwister& Generator()
{
    static TMersenneTwister generator;
    return generator;
}

}  // namespace

int RandomInt()
{
    // A hook's value leaves the generator where it was; a hook that returns none lets the draw go
    // to it.
    if (Hooks().randomInt)
        if (std::optional<int> value = Hooks().randomInt()) return *value;
    return static_cast<int>(Generator().Next() >> 1);
}

void SeedRandomInt(std::uint32_t seed)
{
    if (Hooks().seeded) Hooks().seeded(seed);
    Generator().Seed(seed);
}

std::int64_t CalendarTimeSeconds()
{
    if (Hooks().clock) return Hooks().clock();
    return static_cast<std::int64_t>(std::time(nullptr));
}

TRandomState RandomState() { return Generator().State(); }

bool SetRandomState(const TRandomState& state)
{
    if (state.next > TRandomState::Size) return false;
    Generator().State() = state;
    return true;
}
