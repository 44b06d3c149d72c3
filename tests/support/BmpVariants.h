// Writes one picture in every form a Windows bitmap file may take, for the
// loader's tests and the fuzzing corpus. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Graphics.h"

// A picture in 24-bit colours, top row first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<TColor> pixels;

    TColor At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const RgbPicture&) const = default;
};

// 12, 40, 108, 124 and 64 bytes (OS/2's), and a header of 44 bytes that no
// one defines, read like every longer one by its first 40 bytes.
enum class BmpHeader { Core, Info, V4, V5, Os2, InfoPlus4 };
enum class BmpEncoding {
    Bits1,
    Bits4,
    Bits8,
    Rle4,
    Rle8,
    Bits16,  // 5-5-5, no masks
    Bits16Bitfields,  // 5-6-5 masks
    Bits24,
    Bits32,  // 8-8-8 and an unused byte, no masks
    Bits32Bitfields,  // 10-10-10 masks
};

struct BmpFormat {
    BmpHeader header;
    BmpEncoding encoding;
    bool topDown;
};

// Which run-length codes a stream used.
enum RunLengthCodes : unsigned {
    rlRun = 1,
    rlLiteral = 2,
    rlEndOfLine = 4,
    rlDelta = 8,
    rlEarlyEnd = 16,  // end of bitmap before the last pixel
};

struct BmpVariant {
    std::string name;  // e.g. "v4 rle8", "info 16-bit 565 top-down"
    BmpFormat format;
    std::vector<std::uint8_t> bytes;
    // The picture as the file holds it: the same as the one given, except
    // that 16-bit files keep only 5 or 6 bits of each channel (expanded
    // again by repeating the top bits).
    RgbPicture holds;
    unsigned runLengthCodes = 0;
};

// The picture in `format`, or nothing when the format cannot hold it: a
// palette too small for its colours, or a combination no bitmap file
// takes (the core header with 16 or 32 bits or compression; OS/2's header
// with 16 or 32 bits or top-down; top-down run-length rows).
std::optional<BmpVariant> EncodeBmp(const RgbPicture& picture, BmpFormat format);
// Every format that can hold the picture.
std::vector<BmpVariant> BmpVariants(const RgbPicture& picture);

// A run-length file (RLE4 when `four`, else RLE8) with a 40-byte header,
// the given palette and the given stream, however broken.
std::vector<std::uint8_t> RunLengthFile(int width, int height, bool four, const std::vector<TColor>& palette,
                                        const std::vector<std::uint8_t>& stream);

// Little-endian field writes into a file, for forging broken ones.
void Poke16(std::vector<std::uint8_t>& bytes, std::size_t offset, unsigned value);
void Poke32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
