#include "platform/core/BmpDecoder.h"

#include <array>
#include <utility>

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12, InfoHeaderSize = 40, Os2HeaderSize = 64;
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;
constexpr std::uint32_t Black = 0xFF000000u;

std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}

// One colour channel of a 16- or 32-bit pixel, cut out by its mask.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // A non-empty run of set bits, inside the pixel.
    bool Set(std::uint32_t m, int pixelBits)
    {
        if (m == 0 || (pixelBits < 32 && m >> pixelBits != 0)) return false;
        mask = m;
        shift = 0;
        while (!(m & 1)) {
            m >>= 1;
            ++shift;
        }
        if ((m & (m + 1)) != 0) return false;
        bits = 0;
        for (; m; m >>= 1) ++bits;
        return true;
    }

    // Narrow channels repeat their bits downwards, so that their largest
    // value gives 255; wide ones keep their top 8 bits.
    std::uint32_t Expand(std::uint32_t pixel) const
    {
        std::uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8) return value >> (bits - 8);
        std::uint32_t out = value << (8 - bits);
        for (int have = bits; have < 8; have *= 2) out |= out >> have;
        return out & 0xFF;
    }
};

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = BiRgb;
    std::size_t paletteStart = 0;
    std::size_t paletteEntries = 0;
    std::size_t paletteEntrySize = 4;
    std::size_t pixelOffset = 0;
    Channel red, green, blue;

    // Bytes of one uncompressed row, padded to 4.
    std::int64_t Stride() const { return (width * bits + 31) / 32 * 4; }
};

// Reads and checks the headers, the masks, the palette's place and, for
// uncompressed rows, that the file is long enough to hold them. `available`
// bytes of a file of `fileSize` bytes are at hand, at least its headers and
// palette when it has them. Returns the problem, or an empty text when the
// layout is sound.
std::string ReadLayout(const std::uint8_t* data, std::size_t available, std::uint64_t fileSize, Layout& layout)
{
    if (available < FileHeaderSize + 4) return "too short for a bitmap header";
    if (data[0] != 'B' || data[1] != 'M') return "no bitmap signature";
    const std::uint8_t* info = data + FileHeaderSize;
    std::uint32_t infoSize = U32(info);
    if (infoSize != CoreHeaderSize && (infoSize < InfoHeaderSize || infoSize > MaxInfoHeaderSize))
        return "unknown bitmap header size";
    if (FileHeaderSize + infoSize > available) return "header cut short";

    int planes;
    std::uint32_t colorsUsed = 0;
    std::size_t masksEnd = FileHeaderSize + infoSize;
    std::uint32_t masks[3] = {};
    if (infoSize == CoreHeaderSize) {  // the old core header: unsigned sizes, no compression
        layout.width = U16(info + 4);
        layout.height = U16(info + 6);
        planes = static_cast<int>(U16(info + 8));
        layout.bits = static_cast<int>(U16(info + 10));
        layout.paletteEntrySize = 3;
        if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && layout.bits != 24)
            return "bit depth the core header cannot have";
    } else {  // the first 40 bytes of every longer header
        layout.width = static_cast<std::int32_t>(U32(info + 4));
        layout.height = static_cast<std::int32_t>(U32(info + 8));
        planes = static_cast<int>(U16(info + 12));
        layout.bits = static_cast<int>(U16(info + 14));
        layout.compression = U32(info + 16);
        colorsUsed = U32(info + 32);
        // OS/2's header gives 3 and 4 to its own Huffman and RLE24 codes.
        if (infoSize == Os2HeaderSize && (layout.compression == 3 || layout.compression == 4))
            return "OS/2 Huffman or RLE24 compression";
        if (layout.compression == BiBitfields) {
            // Red, green and blue masks follow the first 40 bytes: inside
            // headers long enough to hold them, after shorter ones.
            const std::uint8_t* at = info + InfoHeaderSize;
            if (infoSize < InfoHeaderSize + 12) {
                at = info + infoSize;
                masksEnd += 12;
                if (masksEnd > available) return "bit-field masks cut short";
            }
            for (int i = 0; i < 3; ++i) masks[i] = U32(at + 4 * i);
        }
    }
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;
    }
    if (planes != 1) return "not one colour plane";
    if (layout.width <= 0 || layout.height <= 0) return "no pixels";

    int bits = layout.bits;
    switch (layout.compression) {
    case BiRgb:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return "unknown bit depth";
        break;
    case BiRle8:
        if (bits != 8) return "RLE8 needs 8 bits per pixel";
        break;
    case BiRle4:
        if (bits != 4) return "RLE4 needs 4 bits per pixel";
        break;
    case BiBitfields:
        if (bits != 16 && bits != 32) return "bit-field masks need 16 or 32 bits per pixel";
        break;
    default: return "unsupported compression";
    }
    bool runLength = layout.compression == BiRle8 || layout.compression == BiRle4;
    if (runLength && layout.topDown) return "run-length pictures cannot be stored top-down";

    if (layout.compression == BiBitfields) {
        if (!layout.red.Set(masks[0], bits) || !layout.green.Set(masks[1], bits) || !layout.blue.Set(masks[2], bits))
            return "bit-field mask empty, split or wider than the pixel";
        if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2])) return "bit-field masks overlap";
    } else if (bits == 16) {  // 5 bits each, the top bit unused
        layout.red.Set(0x7C00, 16);
        layout.green.Set(0x03E0, 16);
        layout.blue.Set(0x001F, 16);
    } else if (bits == 32) {
        layout.red.Set(0xFF0000, 32);
        layout.green.Set(0x00FF00, 32);
        layout.blue.Set(0x0000FF, 32);
    }

    layout.paletteStart = masksEnd;
    if (bits <= 8) {
        std::uint32_t maximum = 1u << bits;
        if (colorsUsed > maximum) return "palette larger than the bit depth allows";
        layout.paletteEntries = colorsUsed ? colorsUsed : maximum;
    }
    std::size_t headersEnd = layout.paletteStart + layout.paletteEntries * layout.paletteEntrySize;
    if (headersEnd > available) return "palette cut short";
    std::uint32_t pixelOffset = U32(data + 10);
    if (pixelOffset < headersEnd || pixelOffset > fileSize) return "pixel data outside the file or inside the headers";
    layout.pixelOffset = pixelOffset;

    // Divided rather than multiplied: a forged width and height overflow.
    if (!runLength && layout.height > static_cast<std::int64_t>((fileSize - pixelOffset) / layout.Stride()))
        return "pixel rows cut short";
    return {};
}

bool TooLarge(const Layout& layout) { return layout.width * layout.height > MaxBitmapPixels; }

// Walks a run-length stream, rows in stream order (bottom row first), and
// with `picture` given writes each pixel's palette colour into it. Every code
// must stay inside the file and the picture, and the stream must end with
// its end-of-bitmap mark or after its last row. Without `picture` it only
// checks, at the cost of reading the stream: no code costs more than its
// own bytes.
std::string WalkRunLength(const std::uint8_t* p, const std::uint8_t* end, const Layout& layout,
                          const std::array<std::uint32_t, 256>& palette, BmpPicture* picture)
{
    const std::int64_t width = layout.width, height = layout.height;
    const bool four = layout.compression == BiRle4;
    std::int64_t x = 0, y = 0;
    auto out = [&] { return &picture->pixels[static_cast<std::size_t>((height - 1 - y) * width + x)]; };
    while (end - p >= 2) {
        unsigned count = p[0], code = p[1];
        p += 2;
        if (count > 0) {  // `count` pixels of one value, or of two alternating nibbles
            if (y >= height || x + count > width) return "run outside the picture";
            if (picture) {
                std::uint32_t* row = out();
                for (unsigned i = 0; i < count; ++i) row[i] = palette[four ? (i % 2 ? code & 0x0F : code >> 4) : code];
            }
            x += count;
            continue;
        }
        switch (code) {
        case 0:  // end of line
            x = 0;
            if (++y > height) return "end of line below the picture";
            break;
        case 1:  // end of bitmap
            return {};
        case 2:  // move right and down
            if (end - p < 2) return "move cut short";
            x += p[0];
            y += p[1];
            p += 2;
            if (x > width || y >= height) return "move outside the picture";
            break;
        default: {  // `code` literal pixels, padded to a 16-bit boundary
            std::size_t bytes = four ? (code + 1) / 2 : code;
            if (static_cast<std::size_t>(end - p) < bytes + (bytes & 1)) return "literal pixels cut short";
            if (y >= height || x + code > width) return "literal pixels outside the picture";
            if (picture) {
                std::uint32_t* row = out();
                for (unsigned i = 0; i < code; ++i)
                    row[i] = palette[four ? (i % 2 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]];
            }
            p += bytes + (bytes & 1);
            x += code;
        }
        }
    }
    if (y >= height) return {};  // every row ended, only the end mark is missing
    return "run-length data cut short";
}

}  // namespace

BmpDecodeResult DecodeBmp(const std::uint8_t* data, std::size_t size)
{
    Layout layout;
    if (std::string problem = ReadLayout(data, size, size, layout); !problem.empty()) return {std::nullopt, problem};

    std::array<std::uint32_t, 256> palette;
    palette.fill(Black);
    for (std::size_t i = 0; i < layout.paletteEntries; ++i) {
        const std::uint8_t* entry = data + layout.paletteStart + i * layout.paletteEntrySize;
        palette[i] =
            Black | static_cast<std::uint32_t>(entry[2]) << 16 | static_cast<std::uint32_t>(entry[1]) << 8 | entry[0];
    }

    const bool runLength = layout.compression == BiRle8 || layout.compression == BiRle4;
    const std::uint8_t* pixelData = data + layout.pixelOffset;
    if (runLength) {
        if (std::string problem = WalkRunLength(pixelData, data + size, layout, palette, nullptr); !problem.empty())
            return {std::nullopt, problem};
    }
    if (TooLarge(layout)) return {std::nullopt, "picture too large", true};

    const std::int64_t width = layout.width, height = layout.height;
    BmpPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    if (runLength) {
        picture.pixels.assign(static_cast<std::size_t>(width * height), palette[0]);
        WalkRunLength(pixelData, data + size, layout, palette, &picture);
        return {std::move(picture), {}};
    }

    picture.pixels.resize(static_cast<std::size_t>(width * height));
    const std::int64_t stride = layout.Stride();
    // One loop a depth: the depth is the same for every pixel.
    auto rows = [&](auto&& decodeRow) {
        for (std::int64_t row = 0; row < height; ++row) {
            const std::uint8_t* in = pixelData + row * stride;
            const std::int64_t y = layout.topDown ? row : height - 1 - row;
            decodeRow(in, &picture.pixels[static_cast<std::size_t>(y * width)]);
        }
    };
    switch (layout.bits) {
    case 1:
        rows([&](const std::uint8_t* in, std::uint32_t* out) {
            for (std::int64_t x = 0; x < width; ++x) out[x] = palette[(in[x / 8] >> (7 - x % 8)) & 1];
        });
        break;
    case 4:
        rows([&](const std::uint8_t* in, std::uint32_t* out) {
            for (std::int64_t x = 0; x < width; ++x) out[x] = palette[x % 2 ? in[x / 2] & 0x0F : in[x / 2] >> 4];
        });
        break;
    case 8:
        rows([&](const std::uint8_t* in, std::uint32_t* out) {
            for (std::int64_t x = 0; x < width; ++x) out[x] = palette[in[x]];
        });
        break;
    case 24:
        rows([&](const std::uint8_t* in, std::uint32_t* out) {
            std::int64_t x = 0;
            // Four pixels from three little-endian words at a time: the
            // bitmaps the game reads are all of this depth.
            for (; x + 4 <= width; x += 4, in += 12) {
                const std::uint32_t a = U32(in), b = U32(in + 4), c = U32(in + 8);
                out[x] = Black | (a & 0xFFFFFF);
                out[x + 1] = Black | a >> 24 | (b & 0xFFFF) << 8;
                out[x + 2] = Black | b >> 16 | (c & 0xFF) << 16;
                out[x + 3] = Black | c >> 8;
            }
            for (; x < width; ++x, in += 3)
                out[x] =
                    Black | static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[0];
        });
        break;
    default:  // 16 or 32 bits through the masks; what they leave out is ignored
        rows([&](const std::uint8_t* in, std::uint32_t* out) {
            for (std::int64_t x = 0; x < width; ++x) {
                const std::uint32_t value = layout.bits == 16 ? U16(in + 2 * x) : U32(in + 4 * x);
                out[x] = Black | layout.red.Expand(value) << 16 | layout.green.Expand(value) << 8 |
                         layout.blue.Expand(value);
            }
        });
    }
    return {std::move(picture), {}};
}

bool BmpHeadersClaimTooLarge(const std::uint8_t* start, std::size_t startSize, std::uint64_t fileSize)
{
    Layout layout;
    return ReadLayout(start, startSize, fileSize, layout).empty() && TooLarge(layout);
}
