// Checks and decodes a Windows bitmap file in one pass over its bytes: the
// header against the file's size, the palette, the pixel rows or the
// run-length stream. Anything that is not a whole, valid bitmap is refused
// with a reason; anything accepted comes back with every pixel defined.
// Plain C++ with no Qt, so it can be fuzzed and tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Largest picture accepted, in pixels (8 MB at 32 bits per pixel): far more
// than any picture of the game, far less than a forged header could ask for.
constexpr std::int64_t MaxBitmapPixels = 2'000'000;
// Largest file worth reading: the largest picture at 32 bits per pixel with
// room for the largest headers, palette and colour profile.
constexpr std::int64_t MaxBitmapFileSize = MaxBitmapPixels * 4 + (1 << 16);

struct BmpPicture {
    int width = 0;
    int height = 0;
    // 0xFFRRGGBB, top row first, width * height of them.
    std::vector<std::uint32_t> pixels;
};

// The picture, or the reason the bytes are no valid bitmap.
struct BmpDecodeResult {
    std::optional<BmpPicture> picture;
    std::string problem;  // empty when picture is set
};

// Accepts the headers of 12 (the old core header), 40, 52, 56, 108 (V4)
// and 124 (V5) bytes; 1, 4 and 8 bits per pixel with a palette, RLE4 and
// RLE8, 16 and 32 bits with or without bit-field masks, 24 bits; rows
// stored bottom-up or, uncompressed only, top-down. Pixels that a
// run-length stream skips take palette entry 0; palette indices beyond the
// palette give black.
BmpDecodeResult DecodeBmp(const std::uint8_t* data, std::size_t size);
