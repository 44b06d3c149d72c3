// One fuzzing input holds both bitmap files: the length of back.bmp as 4
// little-endian bytes, back.bmp, then pat.bmp (the rest). Shared by the
// fuzzer, its corpus generator and the regression test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzFiles {
    std::vector<std::uint8_t> back;
    std::vector<std::uint8_t> pat;
};

inline FuzzFiles SplitFuzzInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return {};
    std::size_t length = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::size_t>(data[3]) << 24;
    const std::uint8_t* rest = data + 4;
    std::size_t restSize = size - 4;
    if (length > restSize) length = restSize;
    return {{rest, rest + length}, {rest + length, rest + restSize}};
}

inline std::vector<std::uint8_t> JoinFuzzInput(const std::vector<std::uint8_t>& back,
                                               const std::vector<std::uint8_t>& pat)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(back.size() >> (8 * i)));
    out.insert(out.end(), back.begin(), back.end());
    out.insert(out.end(), pat.begin(), pat.end());
    return out;
}
