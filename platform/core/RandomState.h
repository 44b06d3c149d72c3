// The random source's whole state, for a snapshot of the running game.
#pragma once

#include <array>
#include <cstdint>

struct TRandomState {
    static constexpr int Size = 624;
    std::array<std::uint32_t, Size> words{};
    std::uint32_t next = Size;  // the word the next draw tempers; Size: all used
};

TRandomState RandomState();
// False, and nothing changed, for a state the generator cannot be in.
bool SetRandomState(const TRandomState& state);
