// Checks and decodes a Windows bitmap file: the header against the file's
// size, the palette, the pixel rows or the run-length stream. Anything that
// is not a whole, valid bitmap is refused with a reason; anything accepted
// comes back with every pixel defined. Plain C++ with no Qt, so it can be
// fuzzed and tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NoFill.h"

// Largest picture accepted: 128 MB decoded at 4 bytes a pixel, as Qt's own
// image reader allows by default (33,554,432 pixels, 8192 by 4096). No
// picture a player paints comes near it; a forged header cannot make the
// loader allocate more.
constexpr std::int64_t MaxBitmapBytes = std::int64_t{128} << 20;
constexpr std::int64_t MaxBitmapPixels = MaxBitmapBytes / 4;
// Any info header of 40 bytes or more is read by its first 40, as Windows
// reads them; no header ever defined comes near this bound.
constexpr std::uint32_t MaxInfoHeaderSize = 1024;
// The start of a file that holds all its headers, masks and palette.
constexpr std::size_t MaxBitmapHeadersSize = 14 + MaxInfoHeaderSize + 12 + 256 * 4;
// Largest file worth reading whole: the rows of the largest picture (never
// more than 4 bytes a pixel) with room for headers, palette and a colour
// profile.
constexpr std::int64_t MaxBitmapFileSize = MaxBitmapBytes + (1 << 16);

struct BmpPicture {
    int width = 0;
    int height = 0;
    // 0xFFRRGGBB, top row first, width * height of them.
    TPixels pixels;  // new elements unset: every one is written
};

// The picture, or the reason the bytes are no valid bitmap.
struct BmpDecodeResult {
    std::optional<BmpPicture> picture;
    std::string problem;  // empty when picture is set
    bool tooLarge = false;  // a whole, valid bitmap of more than MaxBitmapPixels
};

// Accepts the old 12-byte core header and every info header from 40 bytes
// up to MaxInfoHeaderSize (40, 52, 56, OS/2's 64, 108 for V4, 124 for V5,
// and any other), read by its first 40 bytes; bit-field masks lie inside
// headers of 52 bytes or more, after shorter ones. 1, 4 and 8 bits per
// pixel with a palette, RLE4 and RLE8, 16 and 32 bits with or without
// bit-field masks, 24 bits; rows stored bottom-up or, uncompressed only,
// top-down. Refuses OS/2's own compressions (Huffman 1D, RLE24). Pixels that
// a run-length stream skips take palette entry 0; palette indices beyond
// the palette give black. Nothing the size of the picture is allocated
// before the rows or the stream are known to be whole.
BmpDecodeResult DecodeBmp(const std::uint8_t* data, std::size_t size);

// For a file too long to read whole (over MaxBitmapFileSize): whether its
// headers, read from its first bytes (`start`, MaxBitmapHeadersSize of them
// or the whole file), are sound and claim a picture over the limit whose
// rows a file of `fileSize` bytes could hold.
bool BmpHeadersClaimTooLarge(const std::uint8_t* start, std::size_t startSize, std::uint64_t fileSize);
