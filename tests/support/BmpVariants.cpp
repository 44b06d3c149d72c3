/*
 * Encodes one picture as the bytes of a bitmap file in a chosen header, encoding and row order,
 * and can try every such combination in turn. EncodeBmp first refuses combinations a format cannot
 * take, then builds the palette and the stored pixel data, and only then writes the headers, whose
 * size and offset fields depend on both. Run-length encodings go through RunLengthStream, the
 * others through a loop over padded rows. Fields are appended low byte first, so the order of the
 * Put16 and Put32 calls is the file layout. RunLengthFile skips the checks and wraps a ready-made
 * stream.
 */
#include "tests/support/BmpVariants.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;

void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

int BitsOf(BmpEncoding encoding)
{
    switch (encoding) {
    case BmpEncoding::Bits1: return 1;
    case BmpEncoding::Bits4:
    case BmpEncoding::Rle4: return 4;
    case BmpEncoding::Bits8:
    case BmpEncoding::Rle8: return 8;
    case BmpEncoding::Bits16:
    case BmpEncoding::Bits16Bitfields: return 16;
    case BmpEncoding::Bits24: return 24;
    case BmpEncoding::Bits32:
    case BmpEncoding::Bits32Bitfields: return 32;
    }
    return 0;
}

std::uint32_t CompressionOf(BmpEncoding encoding)
{
    switch (encoding) {
    case BmpEncoding::Rle4: return BiRle4;
    case BmpEncoding::Rle8: return BiRle8;
    case BmpEncoding::Bits16Bitfields:
    case BmpEncoding::Bits32Bitfields: return BiBitfields;
    default: return BiRgb;
    }
}

std::string NameOf(BmpFormat format)
{
    // Both tables are indexed by the enum values, so their order must follow BmpHeader and
    // BmpEncoding.
    static const char* const headers[] = {"core", "info", "v4", "v5", "os2", "info+4"};
    static const char* const encodings[] = {"1-bit",  "4-bit",      "8-bit",  "rle4",   "rle8",
                                            "16-bit", "16-bit 565", "24-bit", "32-bit", "32-bit bitfields"};
    return std::string(headers[static_cast<int>(format.header)]) + " " + encodings[static_cast<int>(format.encoding)] +
           (format.topDown ? " top-down" : "");
}

// A channel kept to `bits` bits, then widened again by repeating its top bits.
int Narrow(int value, int bits)
{
    // With 5 bits, 200 is cut to 25, moved back up to 200, and its top bits 6 fill the gap: 206.
    // With 6 bits it becomes 203. Full white stays 255 either way.
    int kept = value >> (8 - bits);
    int out = kept << (8 - bits);
    for (int have = bits; have < 8; have *= 2) out |= out >> have;
    return out & 0xFF;
}

// The colours of the picture, most frequent first (so that palette entry 0,
// which run-length gaps take, is the commonest), or nothing when there are
// more than `maximum`.
std::optional<std::vector<TColor>> PaletteOf(const RgbPicture& picture, std::size_t maximum)
{
    std::map<TColor, std::pair<int, std::size_t>> seen;  // colour -> (-count, first place)
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        auto [it, added] = seen.try_emplace(picture.pixels[i], 0, i);
        // Counts run downwards so that an ascending sort puts the commonest colour first; colours
        // equally common keep the order in which they first appear.
        --it->second.first;
        if (seen.size() > maximum) return std::nullopt;
    }
    std::vector<std::pair<std::pair<int, std::size_t>, TColor>> order;
    for (auto& [colour, rank] : seen) order.push_back({rank, colour});
    std::sort(order.begin(), order.end());
    std::vector<TColor> palette;
    for (auto& entry : order) palette.push_back(entry.second);
    return palette;
}

// Palette indices, rows in the order the file stores them.
std::vector<std::uint8_t> IndicesOf(const RgbPicture& picture, const std::vector<TColor>& palette, bool topDown)
{
    std::map<TColor, std::uint8_t> index;
    for (std::size_t i = 0; i < palette.size(); ++i) index[palette[i]] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> out;
    for (int row = 0; row < picture.height; ++row) {
        int y = topDown ? row : picture.height - 1 - row;
        for (int x = 0; x < picture.width; ++x) out.push_back(index[picture.At(x, y)]);
    }
    return out;
}

// A run-length stream that uses every kind of code the picture allows:
// runs of one value (of two alternating values for RLE4), literal runs,
// end of line, moves over stretches of palette entry 0 and an early end
// of bitmap when only entry 0 is left.
std::vector<std::uint8_t> RunLengthStream(const std::vector<std::uint8_t>& indices, int width, int height, bool four,
                                          unsigned& codes)
{
    std::vector<std::uint8_t> out;
    // Positions are counted in 64 bits so that width times height cannot overflow an int.
    const std::int64_t total = static_cast<std::int64_t>(width) * height;
    // Row 0 here is the first row stored, which is the bottom row of the picture.
    auto at = [&](int x, int y) { return indices[static_cast<std::size_t>(y) * width + x]; };
    auto runAt = [&](int x, int y) {  // pixels repeating the pattern of the first one (or two) from x
        int n = 1;
        while (x + n < width && n < 255 && at(x + n, y) == at(x + (four ? n % 2 : 0), y)) ++n;
        return n;
    };
    auto zerosAt = [&](int x, int y) {
        int n = 0;
        while (x + n < width && at(x + n, y) == 0) ++n;
        return n;
    };
    // The count byte comes first, then the value. RLE4 packs the two alternating values into one
    // byte, the first in the high half: five pixels 3 7 3 7 3 become 05 37. A single RLE4 pixel
    // leaves the low half 0.
    auto emitRun = [&](int x, int y, int n) {
        out.push_back(static_cast<std::uint8_t>(n));
        int second = n > 1 ? at(x + 1, y) : 0;
        out.push_back(four ? static_cast<std::uint8_t>(at(x, y) << 4 | second) : at(x, y));
    };

    int x = 0, y = 0;
    while (true) {
        // A full line is closed before anything else is looked at, the last one included, so a
        // picture whose last pixel is not entry 0 ends with an end of line followed by the end of
        // bitmap.
        if (x == width) {
            out.push_back(0);
            out.push_back(0);
            codes |= rlEndOfLine;
            x = 0;
            if (++y == height) break;
            continue;
        }
        // Looks for the next pixel that is not entry 0, across line ends. With none left the rest
        // of the bitmap can stay unwritten, since gaps read as entry 0.
        std::int64_t next = static_cast<std::int64_t>(y) * width + x;
        while (next < total && indices[static_cast<std::size_t>(next)] == 0) ++next;
        if (next == total) {
            codes |= rlEarlyEnd;
            break;
        }
        int nextX = static_cast<int>(next % width), nextY = static_cast<int>(next / width);
        if (nextY > y) {  // the rest of this line is entry 0
            // A move holds two unsigned bytes, right and onwards in rows, so it can neither go
            // left nor exceed 255. From (4, 0) to (6, 2) it is 00 02 02 02. Otherwise one line is
            // ended, and the next pass tries again from column 0.
            if (nextX >= x && nextX - x <= 255 && nextY - y <= 255) {
                out.insert(out.end(),
                           {0, 2, static_cast<std::uint8_t>(nextX - x), static_cast<std::uint8_t>(nextY - y)});
                codes |= rlDelta;
                x = nextX;
                y = nextY;
            } else {
                out.push_back(0);
                out.push_back(0);
                codes |= rlEndOfLine;
                x = 0;
                ++y;
            }
            continue;
        }
        // The next other pixel is on this line, so the stretch stops short of the line's end. A
        // move takes four bytes, so shorter stretches are left to the runs and literals below. A
        // stretch over 255 takes several moves.
        if (int zeros = zerosAt(x, y); zeros >= 4) {
            zeros = std::min(zeros, 255);
            out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(zeros), 0});
            codes |= rlDelta;
            x += zeros;
            continue;
        }
        if (int run = runAt(x, y); run >= 3) {
            emitRun(x, y, run);
            codes |= rlRun;
            x += run;
            continue;
        }
        // The literal grows until a run of 3 or a stretch of 4 zeros begins, which the next pass
        // then encodes in its own way.
        int length = 1;
        while (x + length < width && length < 255 && runAt(x + length, y) < 3 && zerosAt(x + length, y) < 4) ++length;
        // After a 0 byte, the values 0, 1 and 2 mean end of line, end of bitmap and move, so a
        // literal cannot be shorter than 3.
        if (length < 3) {  // too short for a literal: runs of single pixels (pairs for RLE4)
            for (int i = 0; i < length; i += four ? 2 : 1) emitRun(x + i, y, four ? std::min(2, length - i) : 1);
            codes |= rlRun;
        } else {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(length));
            std::size_t start = out.size();
            for (int i = 0; i < length; i += four ? 2 : 1) {
                if (four)
                    out.push_back(
                        static_cast<std::uint8_t>(at(x + i, y) << 4 | (i + 1 < length ? at(x + i + 1, y) : 0)));
                else out.push_back(at(x + i, y));
            }
            // Literal data is padded to an even number of bytes. Five RLE4 pixels fill three bytes
            // and get one more; the count still says 5.
            if ((out.size() - start) % 2) out.push_back(0);
            codes |= rlLiteral;
        }
        x += length;
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

}  // namespace

// Overwrites bytes already there and never lengthens the file: at() throws std::out_of_range past
// the end. When only the second byte lies outside, the first has already been changed.
void Poke16(std::vector<std::uint8_t>& bytes, std::size_t offset, unsigned value)
{
    bytes.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(offset + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Poke32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    Poke16(bytes, offset, value & 0xFFFF);
    Poke16(bytes, offset + 2, value >> 16);
}

std::vector<std::uint8_t> RunLengthFile(int width, int height, bool four, const std::vector<TColor>& palette,
                                        const std::vector<std::uint8_t>& stream)
{
    std::vector<std::uint8_t> out = {'B', 'M'};
    // The pixel data starts after the 14-byte file header, the 40-byte info header and four bytes
    // per colour: 62 with two colours.
    std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
    Put32(out, offset + static_cast<std::uint32_t>(stream.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, four ? 4 : 8);
    Put32(out, four ? BiRle4 : BiRle8);
    Put32(out, static_cast<std::uint32_t>(stream.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    for (TColor c : palette) {
        out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
        out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
        out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
        out.push_back(0);
    }
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

std::optional<BmpVariant> EncodeBmp(const RgbPicture& picture, BmpFormat format)
{
    const int bits = BitsOf(format.encoding);
    const std::uint32_t compression = CompressionOf(format.encoding);
    const bool runLength = compression == BiRle4 || compression == BiRle8;
    const bool core = format.header == BmpHeader::Core;
    // The core header has no compression field and its height is unsigned, so it can express
    // neither compressed nor top-down rows.
    if (core && (format.topDown || compression != BiRgb || bits == 16 || bits == 32)) return std::nullopt;
    if (format.header == BmpHeader::Os2 && (format.topDown || bits == 16 || bits == 32)) return std::nullopt;
    if (runLength && format.topDown) return std::nullopt;

    // The variant starts out holding the exact picture; only 16-bit encodings change that below.
    BmpVariant variant{NameOf(format), format, {}, picture, 0};
    std::vector<TColor> palette;
    if (bits <= 8) {
        // The limit is 2, 16 or 256 colours by depth, and RLE4 and RLE8 share it with the plain
        // 4-bit and 8-bit forms.
        auto colours = PaletteOf(picture, std::size_t{1} << bits);
        if (!colours) return std::nullopt;
        palette = *colours;
    }
    const bool fifteen = format.encoding == BmpEncoding::Bits16;
    // This must lose the same low bits as the pixel packing below, or the picture said to be held
    // would differ from the one in the file. Green keeps 6 bits only in the 5-6-5 form.
    if (bits == 16) {
        for (TColor& c : variant.holds.pixels)
            c = RGB(Narrow(GetRValue(c), 5), Narrow(GetGValue(c), fifteen ? 5 : 6), Narrow(GetBValue(c), 5));
    }

    // Pixel data, rows in the order stored.
    std::vector<std::uint8_t> pixels;
    if (runLength) {
        pixels = RunLengthStream(IndicesOf(picture, palette, false), picture.width, picture.height,
                                 compression == BiRle4, variant.runLengthCodes);
    } else {
        std::vector<std::uint8_t> indices;
        if (bits <= 8) indices = IndicesOf(picture, palette, format.topDown);
        // Rows are padded to a multiple of four bytes. Five 24-bit pixels are 120 bits, which
        // round up to 128, so the stride is 16.
        std::size_t stride = (static_cast<std::size_t>(picture.width) * bits + 31) / 32 * 4;
        for (int row = 0; row < picture.height; ++row) {
            int y = format.topDown ? row : picture.height - 1 - row;
            std::vector<std::uint8_t> line(stride, 0);
            for (int x = 0; x < picture.width; ++x) {
                TColor c = picture.At(x, y);
                std::uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                // The indices are already in stored order and are looked up by row, while the
                // colours come from the picture and need y.
                std::uint8_t index = bits <= 8 ? indices[static_cast<std::size_t>(row) * picture.width + x] : 0;
                switch (format.encoding) {
                // The leftmost pixel takes the highest bit: x = 10 sets bit 5 of byte 1. The line
                // starts out zero, so OR is enough.
                case BmpEncoding::Bits1: line[x / 8] |= static_cast<std::uint8_t>(index << (7 - x % 8)); break;
                case BmpEncoding::Bits4: line[x / 2] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4); break;
                case BmpEncoding::Bits8: line[x] = index; break;
                case BmpEncoding::Bits16: {
                    // Red 200, green 100 and blue 50 become 25, 12 and 6, which pack to 0x6586 and
                    // are stored as 86 65. The top bit stays 0.
                    std::uint32_t v = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
                    line[2 * x] = v & 0xFF;
                    line[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                }
                case BmpEncoding::Bits16Bitfields: {
                    std::uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
                    line[2 * x] = v & 0xFF;
                    line[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                }
                case BmpEncoding::Bits24:
                    line[3 * x] = static_cast<std::uint8_t>(b);
                    line[3 * x + 1] = static_cast<std::uint8_t>(g);
                    line[3 * x + 2] = static_cast<std::uint8_t>(r);
                    break;
                // The fourth byte keeps the zero the line was filled with.
                case BmpEncoding::Bits32:
                    line[4 * x] = static_cast<std::uint8_t>(b);
                    line[4 * x + 1] = static_cast<std::uint8_t>(g);
                    line[4 * x + 2] = static_cast<std::uint8_t>(r);
                    break;
                case BmpEncoding::Bits32Bitfields: {  // 10 bits a channel, the low 2 repeating the top
                    // 200 widens to 803 and 255 to 1023. Dropping the low 2 bits gives back the
                    // original value, so this encoding loses nothing.
                    auto wide = [](std::uint32_t v) { return v << 2 | v >> 6; };
                    std::uint32_t v = wide(r) << 20 | wide(g) << 10 | wide(b);
                    for (int i = 0; i < 4; ++i) line[4 * x + i] = static_cast<std::uint8_t>(v >> (8 * i));
                    break;
                }
                default: break;
                }
            }
            pixels.insert(pixels.end(), line.begin(), line.end());
        }
    }

    // These stay zero for encodings without bit fields; V4 and V5 headers write them regardless,
    // because the fields are part of their layout.
    std::uint32_t masks[3] = {};
    if (format.encoding == BmpEncoding::Bits16Bitfields) {
        masks[0] = 0xF800;
        masks[1] = 0x07E0;
        masks[2] = 0x001F;
    } else if (format.encoding == BmpEncoding::Bits32Bitfields) {
        masks[0] = 0x3FF00000;
        masks[1] = 0x000FFC00;
        masks[2] = 0x000003FF;
    }

    // The plain headers name how many palette entries they use; the others
    // carry a full palette, as the core header must.
    const bool plain = format.header == BmpHeader::Info || format.header == BmpHeader::InfoPlus4;
    const bool masksInside = format.header == BmpHeader::V4 || format.header == BmpHeader::V5;
    std::size_t entries = 0;
    // An 8-bit picture of three colours gets 3 entries under a plain header and 256 under the
    // others.
    if (bits <= 8) entries = plain ? palette.size() : std::size_t{1} << bits;
    // In the order of BmpHeader. The fields written below must add up to exactly these sizes, or
    // the palette and pixels would not start where the offset says.
    static const std::uint32_t infoSizes[] = {12, 40, 108, 124, 64, 44};
    std::uint32_t infoSize = infoSizes[static_cast<int>(format.header)];
    std::uint32_t masksAfter = plain && compression == BiBitfields ? 12 : 0;
    // A 5-6-5 file with the 40-byte header has its pixels at 14 + 40 + 12 = 66; a 1-bit core file,
    // with two 3-byte entries, at 14 + 12 + 6 = 32.
    std::uint32_t pixelOffset = 14 + infoSize + masksAfter + static_cast<std::uint32_t>(entries) * (core ? 3 : 4);

    std::vector<std::uint8_t>& out = variant.bytes;
    out.push_back('B');
    out.push_back('M');
    Put32(out, pixelOffset + static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 0);
    Put32(out, pixelOffset);
    Put32(out, infoSize);
    if (core) {
        Put16(out, static_cast<unsigned>(picture.width));
        Put16(out, static_cast<unsigned>(picture.height));
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(bits));
    } else {
        Put32(out, static_cast<std::uint32_t>(picture.width));
        // A negative height marks rows stored from the top.
        Put32(out, static_cast<std::uint32_t>(format.topDown ? -picture.height : picture.height));
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(bits));
        Put32(out, compression);
        Put32(out, static_cast<std::uint32_t>(pixels.size()));
        Put32(out, 2835);
        Put32(out, 2835);
        // Zero stands for the full palette of the bit depth, which is what those headers carry.
        Put32(out, plain ? static_cast<std::uint32_t>(entries) : 0);
        Put32(out, 0);
        // Forty bytes are written by now. V4 adds 68 to reach 108, and V5 another 16 to reach 124.
        if (masksInside) {
            for (std::uint32_t mask : masks) Put32(out, mask);
            Put32(out, 0);  // alpha mask
            Put32(out, format.header == BmpHeader::V4 ? 0 : 0x73524742);  // calibrated, or 'sRGB'
            for (int i = 0; i < 12; ++i) Put32(out, 0);  // end points, gamma
            if (format.header == BmpHeader::V5) {
                Put32(out, 4);  // intent: pictures
                for (int i = 0; i < 3; ++i) Put32(out, 0);  // no profile; reserved
            }
        } else if (format.header == BmpHeader::Os2) {
            for (int i = 0; i < 4; ++i) Put16(out, 0);  // units, reserved, rows bottom-up, no halftoning
            for (int i = 0; i < 3; ++i) Put32(out, 0);  // halftoning sizes, RGB colour encoding
            Put32(out, 0x4F532F32);  // the application's own identifier
        } else if (format.header == BmpHeader::InfoPlus4) {
            Put32(out, 0xA5A5A5A5);  // what no reader knows, and skips
        }
        // The masks come after the whole header, so with the 44-byte one they also follow its
        // extra four bytes.
        if (masksAfter)
            for (std::uint32_t mask : masks) Put32(out, mask);
    }
    for (std::size_t i = 0; i < entries; ++i) {
        // Entries beyond the picture's own colours are black filler, and no pixel refers to them.
        TColor c = i < palette.size() ? palette[i] : clBlack;
        out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
        out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
        out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
        // Core palette entries are three bytes; the other headers pad each to four.
        if (!core) out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return variant;
}

std::vector<BmpVariant> BmpVariants(const RgbPicture& picture)
{
    std::vector<BmpVariant> variants;
    // Tries 6 headers, 10 encodings and 2 row orders, 120 combinations, and keeps those EncodeBmp
    // accepts. The encoding loop relies on Bits32Bitfields being the last enumerator.
    for (BmpHeader header :
         {BmpHeader::Core, BmpHeader::Info, BmpHeader::V4, BmpHeader::V5, BmpHeader::Os2, BmpHeader::InfoPlus4})
        for (int encoding = 0; encoding <= static_cast<int>(BmpEncoding::Bits32Bitfields); ++encoding)
            for (bool topDown : {false, true})
                if (auto variant = EncodeBmp(picture, {header, static_cast<BmpEncoding>(encoding), topDown}))
                    variants.push_back(std::move(*variant));
    return variants;
}
