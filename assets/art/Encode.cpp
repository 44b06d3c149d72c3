// Byte layouts of the two Windows file formats the game reads, and of PNG
// for the desktop's icon theme.
#include <algorithm>
#include <stdexcept>

#include "assets/art/Art.h"

namespace art {

namespace {

// Turns an Image into the complete bytes of a BMP, icon or PNG file, held in memory. Each encoder
// appends to one growing vector, so the order of the calls is the layout of the file, and sizes
// and offsets are worked out before the bytes they describe. The BMP and icon encoders share the
// little-endian writers and one bitmap header. The PNG encoder instead gathers its header, colours
// and rows first, then wraps each in a checksummed chunk, the rows passing through a zlib stream
// on the way.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PixelsPerMetre = 2835;  // 72 dots per inch

// The fields add up to the 40 bytes of InfoHeaderSize, which both callers count on for their
// offsets and sizes. An icon passes twice its picture height here.
void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bits, std::uint32_t imageBytes,
                   std::uint32_t pixelsPerMetre, std::uint32_t coloursUsed)
{
    Put32(out, InfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    Put16(out, 1);  // planes
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, pixelsPerMetre);
    Put32(out, pixelsPerMetre);
    Put32(out, coloursUsed);
    Put32(out, 0);  // all colours important
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const Image& image)
{
    const int w = image.Width(), h = image.Height();
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4
    // gives 16.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>((w * 3 + 3) / 4 * 4);
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(h);
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);  // reserved
    Put32(out, offset);
    PutInfoHeader(out, w, h, 24, imageBytes, PixelsPerMetre, 0);
    for (int y = h - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < w; ++x) {
            Rgb c = image.At(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            written += 3;
        }
        for (; written < rowBytes; ++written) out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> EncodeIco4(const Image& image, const std::vector<Rgb>& palette, Rgb transparent)
{
    if (palette.empty() || palette.size() > 16) throw std::invalid_argument("an icon palette holds 1 to 16 colours");
    const int w = image.Width(), h = image.Height();
    // The directory entry holds each side in one byte. A width divisible by 8 lets the loops below
    // take pixels in twos and eights without reading past the row.
    if (w > 255 || h > 255 || w % 8 != 0) throw std::invalid_argument("unsupported icon size");
    // Both kinds of row are padded to 32 bits. A width of 16 gives 8 colour bytes, and 4 mask
    // bytes of which 2 are padding.
    const std::uint32_t colourRow = static_cast<std::uint32_t>((w * 4 + 31) / 32 * 4);
    const std::uint32_t maskRow = static_cast<std::uint32_t>((w + 31) / 32 * 4);
    const std::uint32_t imageBytes = (colourRow + maskRow) * static_cast<std::uint32_t>(h);
    const std::uint32_t resourceBytes = InfoHeaderSize + 16 * 4 + imageBytes;
    constexpr std::uint32_t DirectorySize = 6 + 16;

    std::vector<std::uint8_t> out;
    // Icon directory with its one entry.
    Put16(out, 0);  // reserved
    Put16(out, 1);  // type: icon
    Put16(out, 1);  // image count
    out.push_back(static_cast<std::uint8_t>(w));
    out.push_back(static_cast<std::uint8_t>(h));
    out.push_back(16);  // colour count
    out.push_back(0);  // reserved
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, resourceBytes);
    Put32(out, DirectorySize);

    // The image: a bitmap header of twice the height (colours, then mask),
    // a palette of 16 entries, the colour rows and the mask rows, bottom-up.
    PutInfoHeader(out, w, 2 * h, 4, imageBytes, 0, 0);
    // The table is filled up with black to 16 entries, because the header's count of 0 colours
    // means all 16 and resourceBytes includes them.
    for (std::size_t i = 0; i < 16; ++i) {
        Rgb c = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // See-through pixels take index 0 before the palette is searched. That entry should be black,
    // as in IconPalette, since a masked pixel's colour is combined with the screen behind it.
    auto indexOf = [&](Rgb c) -> std::uint8_t {
        if (c == transparent) return 0;
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (palette[i] == c) return static_cast<std::uint8_t>(i);
        throw std::invalid_argument("icon pixel outside its palette");
    };
    for (int y = h - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < w; x += 2) {
            // The left pixel goes in the high half of the byte: indices 3 and 10 become 0x3A.
            out.push_back(static_cast<std::uint8_t>(indexOf(image.At(x, y)) << 4 | indexOf(image.At(x + 1, y))));
            ++written;
        }
        for (; written < colourRow; ++written) out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < w; x += 8) {
            std::uint8_t bits = 0;
            // The leftmost pixel is the top bit, and a set bit means see-through: if only the
            // first and last of eight are, the byte is 0x81.
            for (int b = 0; b < 8; ++b)
                if (image.At(x + b, y) == transparent) bits |= static_cast<std::uint8_t>(0x80 >> b);
            out.push_back(bits);
            ++written;
        }
        for (; written < maskRow; ++written) out.push_back(0);
    }
    return out;
}

}  // namespace art

namespace art {

namespace {

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Highest byte first, as PNG and the zlib checksum need; Put32 writes the reverse order.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Works bit by bit without a table, lowest bit first, starting from all ones and inverting at the
// end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

// Reducing after each byte keeps both sums below 65536, so they pack into one word. The single
// byte 5 gives a = 6 and b = 6, or 0x00060006; empty data gives 1.
std::uint32_t Adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// The array reference accepts a four-letter literal with its terminator, which is not written.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because the checksum covers the type and the data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks: the icons are
// small, and it keeps the encoder a few lines long.
std::vector<std::uint8_t> ZlibStored(const std::vector<std::uint8_t>& data)
{
    // A stored block keeps its length in 16 bits, so 70000 bytes become blocks of 65535 and 4465.
    constexpr std::size_t MaxBlock = 65535;
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so empty data still gets the final block a stream must end
    // with.
    do {
        const std::size_t size = std::min(MaxBlock, data.size() - at);
        const bool last = at + size == data.size();
        // Bit 0 marks the final block; the zero bits above it mean stored, and fill the byte so
        // that the length starts on a byte boundary.
        out.push_back(last ? 1 : 0);
        Put16(out, static_cast<std::uint32_t>(size));
        // The length is repeated with its bits inverted, which decoders check.
        Put16(out, static_cast<std::uint32_t>(~size & 0xFFFF));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    PutBe32(out, Adler32(data));
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, const std::vector<Rgb>& palette, Rgb transparent)
{
    // Index 0 is taken by the see-through colour, leaving 1 to 255 for the palette in an 8-bit
    // index.
    if (palette.size() > 255) throw std::invalid_argument("a PNG palette holds at most 255 colours here");
    const int w = image.Width(), h = image.Height();

    std::vector<std::uint8_t> header;
    PutBe32(header, static_cast<std::uint32_t>(w));
    PutBe32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit indices, deflate, no filter, not interlaced

    // Index 0 is the see-through colour, the palette follows it.
    std::vector<std::uint8_t> colours{transparent.r, transparent.g, transparent.b};
    for (Rgb c : palette) colours.insert(colours.end(), {c.r, c.g, c.b});
    // One entry is enough: it makes index 0 fully transparent, and indices without an entry are
    // opaque.
    const std::vector<std::uint8_t> alpha{0};

    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>((w + 1) * h));
    for (int y = 0; y < h; ++y) {
        rows.push_back(0);  // filter: none
        for (int x = 0; x < w; ++x) {
            const Rgb c = image.At(x, y);
            if (c == transparent) {
                rows.push_back(0);
                continue;
            }
            const auto found = std::find(palette.begin(), palette.end(), c);
            if (found == palette.end()) throw std::invalid_argument("PNG pixel outside its palette");
            // Shifted by one to match the colour table, so palette[0] is stored as 1.
            rows.push_back(static_cast<std::uint8_t>(found - palette.begin() + 1));
        }
    }

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The order matters to readers: IHDR first, PLTE before tRNS, both before IDAT, and IEND last.
    PutChunk(out, "IHDR", header);
    PutChunk(out, "PLTE", colours);
    PutChunk(out, "tRNS", alpha);
    PutChunk(out, "IDAT", ZlibStored(rows));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace art
