// The committed art files: that they are what the drawing code makes, that
// the game can read them, and that the tiles are cut out cleanly with olive.
// The files are decoded here by hand, independently of the drawing code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/art/Art.h"
#include "assets/art/Palette.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const RedrawHint = "redraw the art with: cmake --build <build directory> --target art";

Bytes ReadFile(const std::string& name)
{
    std::ifstream in(std::string(POTTERINKO_ASSETS_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t U16(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::int32_t S32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb Olive{128, 128, 0};

std::string Show(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The pixels of a 24-bit bottom-up bitmap file, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture DecodeBmp24(const Bytes& file)
{
    Picture p;
    p.width = S32(file, 18);
    p.height = S32(file, 22);
    std::size_t offset = U32(file, 10);
    std::size_t rowBytes = static_cast<std::size_t>((p.width * 3 + 3) / 4 * 4);
    for (int y = 0; y < p.height; ++y) {
        std::size_t row = offset + static_cast<std::size_t>(p.height - 1 - y) * rowBytes;
        for (int x = 0; x < p.width; ++x) {
            std::size_t at = row + static_cast<std::size_t>(x) * 3;
            p.pixels.push_back({file.at(at + 2), file.at(at + 1), file.at(at)});
        }
    }
    return p;
}

// Tile n of the sheet, as the game cuts it.
Picture Tile(const Picture& sheet, int n)
{
    Picture t;
    t.width = t.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) t.pixels.push_back(sheet.At(n % 9 * 64 + x, n / 9 * 64 + y));
    return t;
}

const Picture& Sheet()
{
    static const Picture sheet = DecodeBmp24(ReadFile("pat.bmp"));
    return sheet;
}

int Opaque(const Picture& t)
{
    int n = 0;
    for (Rgb c : t.pixels) n += !(c == Olive);
    return n;
}

int Differing(const Picture& a, const Picture& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += !(a.pixels[i] == b.pixels[i]);
    return n;
}

// ---------------------------------------------------------------------------

TEST(ArtFiles, CommittedFilesAreWhatTheDrawingCodeMakes)
{
    const art::ArtFiles drawn = art::RenderArtFiles();
    struct Case {
        const char* name;
        const Bytes& expected;
    };
    std::vector<Case> cases{{"back.bmp", drawn.back}, {"pat.bmp", drawn.pat}, {"MAINICON.ico", drawn.icon}};
    for (const art::NamedFile& icon : drawn.themeIcons) cases.push_back({icon.name.c_str(), icon.bytes});
    for (const art::NamedFile& icon : drawn.webAppIcons) cases.push_back({icon.name.c_str(), icon.bytes});
    cases.push_back({drawn.maskableIcon.name.c_str(), drawn.maskableIcon.bytes});
    for (const Case& c : cases) {
        Bytes committed = ReadFile(c.name);
        ASSERT_FALSE(committed.empty()) << c.name << " is missing from " << POTTERINKO_ASSETS_DIR;
        std::size_t firstDifference = 0;
        while (firstDifference < committed.size() && firstDifference < c.expected.size() &&
               committed[firstDifference] == c.expected[firstDifference])
            ++firstDifference;
        EXPECT_TRUE(committed == c.expected)
            << c.name << ": " << committed.size() << " bytes committed, " << c.expected.size()
            << " drawn, first difference at byte " << firstDifference << "; " << RedrawHint;
    }
}

TEST(ArtFiles, BitmapsAre24BitBottomUpWithTheGameSizes)
{
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"back.bmp", 192, 176}, {"pat.bmp", 576, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes f = ReadFile(c.name);
        ASSERT_GE(f.size(), 54u);
        EXPECT_EQ(f[0], 'B');
        EXPECT_EQ(f[1], 'M');
        EXPECT_EQ(U32(f, 2), f.size()) << "file size field";
        EXPECT_EQ(U32(f, 10), 54u) << "pixel data right after the headers";
        EXPECT_EQ(U32(f, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(S32(f, 18), c.width);
        EXPECT_EQ(S32(f, 22), c.height) << "positive height: rows bottom-up";
        EXPECT_EQ(U16(f, 26), 1u) << "planes";
        EXPECT_EQ(U16(f, 28), 24u) << "bits per pixel";
        EXPECT_EQ(U32(f, 30), 0u) << "uncompressed";
        EXPECT_EQ(f.size(), 54u + static_cast<std::size_t>((c.width * 3 + 3) / 4 * 4 * c.height));
    }
}

TEST(ArtFiles, IconIsOne32By32ImageIn16ColoursWithAMask)
{
    Bytes f = ReadFile("MAINICON.ico");
    ASSERT_GE(f.size(), 22u + 40u + 64u + 512u + 128u);
    EXPECT_EQ(U16(f, 0), 0u);
    EXPECT_EQ(U16(f, 2), 1u) << "type: icon";
    EXPECT_EQ(U16(f, 4), 1u) << "one image";
    EXPECT_EQ(f[6], 32);
    EXPECT_EQ(f[7], 32);
    EXPECT_EQ(f[8], 16) << "colour count";
    EXPECT_EQ(U16(f, 10), 1u) << "planes";
    EXPECT_EQ(U16(f, 12), 4u) << "bits per pixel";
    std::size_t bytes = U32(f, 14), at = U32(f, 18);
    ASSERT_EQ(at + bytes, f.size());
    EXPECT_EQ(U32(f, at), 40u);
    EXPECT_EQ(S32(f, at + 4), 32);
    EXPECT_EQ(S32(f, at + 8), 64) << "colour rows and mask rows";
    EXPECT_EQ(U16(f, at + 14), 4u);
    EXPECT_EQ(U32(f, at + 16), 0u);
    ASSERT_EQ(bytes, 40u + 16 * 4 + 32 * 16 + 32 * 4);

    // The mask leaves a picture that neither fills the square nor is empty,
    // and see-through pixels carry colour 0 so they vanish on any desktop.
    std::size_t colours = at + 40 + 64, mask = colours + 32 * 16;
    int shown = 0;
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < 32; ++x) {
            bool clear = f[mask + static_cast<std::size_t>(row * 4 + x / 8)] & (0x80 >> (x % 8));
            int index = f[colours + static_cast<std::size_t>(row * 16 + x / 2)] >> (x % 2 ? 0 : 4) & 0xF;
            if (clear) EXPECT_EQ(index, 0) << "see-through pixel " << x << ", row " << row << " from the bottom";
            else ++shown;
        }
    EXPECT_GT(shown, 32 * 32 / 3);
    EXPECT_LT(shown, 32 * 32 * 9 / 10);
    EXPECT_EQ(U32(f, at + 40), 0u) << "colour 0 is black";
}

// A decoded icon: its colours and which pixels are see-through, top row first.
struct IconPixels {
    int width = 0, height = 0;
    std::vector<Rgb> colours;
    std::vector<bool> clear;
    bool SameAt(const IconPixels& o, std::size_t i, std::size_t j) const
    {
        return clear[i] == o.clear[j] && (clear[i] || colours[i] == o.colours[j]);
    }
};

std::uint32_t Be32(const Bytes& b, std::size_t at)
{
    return std::uint32_t{b.at(at)} << 24 | b.at(at + 1) << 16 | b.at(at + 2) << 8 | b.at(at + 3);
}

std::uint32_t Crc32(const Bytes& b, std::size_t from, std::size_t to)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= b.at(i);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

// Decodes the PNG icons as the art writes them: 8-bit palette indices in
// stored deflate blocks. Any other layout, a bad CRC or Adler-32 fails.
IconPixels DecodePngIcon(const Bytes& f)
{
    IconPixels p;
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(Bytes(f.begin(), f.begin() + 8) == signature) << "PNG signature";
    std::vector<Rgb> palette;
    Bytes alpha, zlib;
    for (std::size_t at = 8; at + 12 <= f.size();) {
        std::size_t size = Be32(f, at);
        std::string type(f.begin() + static_cast<std::ptrdiff_t>(at + 4),
                         f.begin() + static_cast<std::ptrdiff_t>(at + 8));
        EXPECT_EQ(Crc32(f, at + 4, at + 8 + size), Be32(f, at + 8 + size)) << type << " CRC";
        std::size_t data = at + 8;
        if (type == "IHDR") {
            p.width = static_cast<int>(Be32(f, data));
            p.height = static_cast<int>(Be32(f, data + 4));
            EXPECT_EQ(f.at(data + 8), 8) << "bit depth";
            EXPECT_EQ(f.at(data + 9), 3) << "colour type: palette";
            EXPECT_EQ(f.at(data + 12), 0) << "not interlaced";
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i + 2 < size; i += 3)
                palette.push_back({f.at(data + i), f.at(data + i + 1), f.at(data + i + 2)});
        } else if (type == "tRNS") {
            alpha.assign(f.begin() + static_cast<std::ptrdiff_t>(data),
                         f.begin() + static_cast<std::ptrdiff_t>(data + size));
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), f.begin() + static_cast<std::ptrdiff_t>(data),
                        f.begin() + static_cast<std::ptrdiff_t>(data + size));
        }
        at += size + 12;
    }
    Bytes rows;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        std::uint8_t header = zlib.at(at);
        EXPECT_EQ(header >> 1, 0) << "stored block";
        last = header & 1;
        std::size_t size = U16(zlib, at + 1);
        EXPECT_EQ(size ^ U16(zlib, at + 3), 0xFFFFu) << "block length check";
        rows.insert(rows.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                    zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + size));
        at += 5 + size;
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : rows) a = (a + byte) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(Be32(zlib, at), b << 16 | a) << "Adler-32";
    const std::size_t stride = static_cast<std::size_t>(p.width) + 1;
    EXPECT_EQ(rows.size(), stride * static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        EXPECT_EQ(rows.at(stride * static_cast<std::size_t>(y)), 0) << "row filter of row " << y;
        for (int x = 0; x < p.width; ++x) {
            std::size_t index = rows.at(stride * static_cast<std::size_t>(y) + 1 + static_cast<std::size_t>(x));
            p.colours.push_back(palette.at(index));
            p.clear.push_back(index < alpha.size() && alpha[index] == 0);
        }
    }
    return p;
}

IconPixels DecodeIco4(const Bytes& f)
{
    IconPixels p;
    std::size_t at = U32(f, 18);
    p.width = S32(f, at + 4);
    p.height = S32(f, at + 8) / 2;
    std::size_t colours = at + 40 + 64, mask = colours + static_cast<std::size_t>(p.width / 2 * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::size_t row = static_cast<std::size_t>(p.height - 1 - y);
            int index = f.at(colours + row * static_cast<std::size_t>(p.width / 2) + static_cast<std::size_t>(x / 2)) >>
                            (x % 2 ? 0 : 4) &
                        0xF;
            std::size_t entry = at + 40 + static_cast<std::size_t>(index) * 4;
            p.colours.push_back({f.at(entry + 2), f.at(entry + 1), f.at(entry)});
            p.clear.push_back(
                f.at(mask + row * static_cast<std::size_t>(p.width / 8) + static_cast<std::size_t>(x / 8)) &
                (0x80 >> (x % 8)));
        }
    return p;
}

// The theme icons and the web app's are PNGs of their size with a see-through
// background and a picture neither empty nor filling the square; the 32
// pixel one shows what MAINICON.ico shows.
TEST(ArtFiles, ThemeIconsArePngsOfTheirSizes)
{
    for (int size : {16, 24, 32, 48, 64, 128, 256, 192, 512}) {
        const std::string name = "icons/icon-" + std::to_string(size) + ".png";
        SCOPED_TRACE(name);
        Bytes f = ReadFile(name);
        ASSERT_GT(f.size(), 8u) << "missing";
        IconPixels p = DecodePngIcon(f);
        EXPECT_EQ(p.width, size);
        EXPECT_EQ(p.height, size);
        auto shown = std::count(p.clear.begin(), p.clear.end(), false);
        EXPECT_GT(shown, size * size / 3);
        EXPECT_LT(shown, size * size * 9 / 10);
        EXPECT_TRUE(p.clear.front() && p.clear.back()) << "corners see-through";
    }
    IconPixels png = DecodePngIcon(ReadFile("icons/icon-32.png")), ico = DecodeIco4(ReadFile("MAINICON.ico"));
    ASSERT_EQ(png.clear.size(), ico.clear.size());
    for (std::size_t i = 0; i < png.clear.size(); ++i)
        EXPECT_TRUE(png.SameAt(ico, i, i)) << "pixel " << i % 32 << ", " << i / 32;
}

// Large icons are a drawn size with every pixel a whole square, so the
// pixel art stays crisp.
TEST(ArtFiles, LargeThemeIconsScaleADrawnSizeByAWholeFactor)
{
    struct Case {
        int large, drawn;
    } cases[] = {{48, 24}, {64, 32}, {128, 32}, {256, 32}, {192, 32}, {512, 32}};
    for (const Case& c : cases) {
        IconPixels large = DecodePngIcon(ReadFile("icons/icon-" + std::to_string(c.large) + ".png"));
        IconPixels drawn = DecodePngIcon(ReadFile("icons/icon-" + std::to_string(c.drawn) + ".png"));
        ASSERT_EQ(large.width, c.large);
        ASSERT_EQ(drawn.width, c.drawn);
        const int factor = c.large / c.drawn;
        int differing = 0;
        for (int y = 0; y < c.large; ++y)
            for (int x = 0; x < c.large; ++x)
                differing += !large.SameAt(drawn, static_cast<std::size_t>(y * c.large + x),
                                           static_cast<std::size_t>(y / factor * c.drawn + x / factor));
        EXPECT_EQ(differing, 0) << c.large << " is not " << c.drawn << " scaled by " << factor;
    }
}

// The maskable icon fills its square (a launcher cuts it to its own shape,
// and no see-through pixel may show there), and the eggplant stands inside
// the circle every such cut leaves, four fifths of the side across: outside
// it there is only the backdrop. The eggplant is the 32 pixel icon's,
// scaled by a whole factor, and large enough to be seen.
TEST(ArtFiles, MaskableIconKeepsTheEggplantInsideTheSafeCircle)
{
    Bytes f = ReadFile("icons/maskable-512.png");
    ASSERT_GT(f.size(), 8u) << "missing";
    IconPixels p = DecodePngIcon(f);
    ASSERT_EQ(p.width, 512);
    ASSERT_EQ(p.height, 512);
    EXPECT_EQ(std::count(p.clear.begin(), p.clear.end(), true), 0) << "see-through pixels";
    const Rgb backdrop = p.colours.front();
    auto drawn = [&](int x, int y) { return !(p.colours[static_cast<std::size_t>(y * 512 + x)] == backdrop); };

    int left = 512, right = -1, top = 512, bottom = -1, outside = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            if (!drawn(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            // The pixel's farthest corner from the centre, more than two
            // fifths of the side away.
            const int dx = std::max(std::abs(x - 256), std::abs(x + 1 - 256));
            const int dy = std::max(std::abs(y - 256), std::abs(y + 1 - 256));
            if (25 * (dx * dx + dy * dy) > 4 * 512 * 512 && ++outside <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside the safe circle";
        }
    EXPECT_EQ(outside, 0);
    ASSERT_GE(bottom - top + 1, 512 / 2) << "the eggplant is too small to be seen";

    IconPixels icon = DecodePngIcon(ReadFile("icons/icon-32.png"));
    int iconLeft = 32, iconRight = -1, iconTop = 32, iconBottom = -1;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!icon.clear[static_cast<std::size_t>(y * 32 + x)])
                iconLeft = std::min(iconLeft, x), iconRight = std::max(iconRight, x), iconTop = std::min(iconTop, y),
                iconBottom = std::max(iconBottom, y);
    const int factor = (right - left + 1) / (iconRight - iconLeft + 1);
    ASSERT_EQ(right - left + 1, factor * (iconRight - iconLeft + 1)) << "not the icon scaled by a whole factor";
    ASSERT_EQ(bottom - top + 1, factor * (iconBottom - iconTop + 1)) << "not the icon scaled by a whole factor";
    int differing = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::size_t from =
                static_cast<std::size_t>((iconTop + (y - top) / factor) * 32 + iconLeft + (x - left) / factor);
            const Rgb expected = icon.clear[from] ? backdrop : icon.colours[from];
            differing += !(p.colours[static_cast<std::size_t>(y * 512 + x)] == expected);
        }
    EXPECT_EQ(differing, 0) << "pixels that are not the 32 pixel icon's, scaled by " << factor;
}

// Every pixel is either exactly olive (see-through in a tile) or plainly
// another colour: nothing a viewer would take for olive that the game
// would draw, and the background has no olive at all.
TEST(ArtFiles, NoColourIsOliveOrCloseToIt)
{
    struct Case {
        const char* name;
        bool oliveAllowed;
    } cases[] = {{"pat.bmp", true}, {"back.bmp", false}};
    for (const Case& c : cases) {
        Picture p = DecodeBmp24(ReadFile(c.name));
        int offenders = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                Rgb px = p.At(x, y);
                int distance = std::max({std::abs(px.r - 128), std::abs(px.g - 128), px.b});
                bool ok = px == Olive ? c.oliveAllowed : distance >= 24;
                if (!ok && ++offenders <= 5)
                    ADD_FAILURE() << c.name << " pixel (" << x << ", " << y << ") is " << Show(px);
            }
        EXPECT_EQ(offenders, 0) << c.name;
    }
}

// How much of each tile is drawn: every tile has both see-through and
// drawn pixels, and the ones laid over others leave most of their square
// see-through.
TEST(ArtTiles, EachTileHasDrawnAndSeeThroughPixels)
{
    struct Case {
        int first, last;
        int minDrawn, maxDrawn;  // pixels of 4096
        const char* what;
    } cases[] = {
        {0, 1, 150, 2500, "sprout and seedling"},
        {2, 9, 300, 3500, "stem, leaves, flowers, branches"},
        {10, 14, 250, 2600, "fruit"},
        {15, 19, 40, 1200, "endings over the fruit"},
        {20, 22, 500, 3000, "weather"},
        {23, 24, 150, 1600, "umbrella"},
        {25, 26, 300, 3000, "spare tiles"},
    };
    for (const Case& c : cases)
        for (int n = c.first; n <= c.last; ++n) {
            int drawn = Opaque(Tile(Sheet(), n));
            EXPECT_GE(drawn, c.minDrawn) << "tile " << n << " (" << c.what << ")";
            EXPECT_LE(drawn, c.maxDrawn) << "tile " << n << " (" << c.what << ")";
        }
}

// Tiles that stand for different things must look different.
TEST(ArtTiles, AlternativesDifferClearly)
{
    struct Case {
        std::vector<int> tiles;
        int minDifferingPixels;
    } cases[] = {
        {{0, 1}, 300},  // sprout, seedling
        {{3, 4, 5}, 150},  // leaves only, modest flower, showy flowers
        {{8, 9}, 200},  // flowering, fruiting branch end
        {{10, 11, 12, 13, 14}, 250},  // the five fruit
        {{15, 16, 17, 18, 19}, 80},  // the five endings
        {{20, 21, 22}, 800},  // rain, clouds, sun
        {{23, 24}, 300},  // umbrella up, down
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < c.tiles.size(); ++i)
            for (std::size_t j = i + 1; j < c.tiles.size(); ++j) {
                int differing = Differing(Tile(Sheet(), c.tiles[i]), Tile(Sheet(), c.tiles[j]));
                EXPECT_GE(differing, c.minDifferingPixels) << "tiles " << c.tiles[i] << " and " << c.tiles[j];
            }
}

enum Edge { Top = 1, Bottom = 2, Left = 4, Right = 8 };

// The drawn pixels along one edge of a tile, '#' drawn and '.' see-through.
std::string EdgePattern(const Picture& t, Edge e)
{
    std::string s;
    for (int i = 0; i < 64; ++i) {
        Rgb c = e == Top ? t.At(i, 0) : e == Bottom ? t.At(i, 63) : e == Left ? t.At(0, i) : t.At(63, i);
        s += c == Olive ? '.' : '#';
    }
    return s;
}

// Where the game lays two tiles side by side, what runs off the edge of
// one continues on the other: the drawn pixels along the shared edge match.
TEST(ArtTiles, PlantPiecesJoinAcrossCellEdges)
{
    struct Case {
        int lower;  // the tile below, or on the right
        int upper;  // the tile above, or on the left
        bool sideBySide;
    } cases[] = {
        {2, 3, false}, {2, 4, false}, {2, 5, false}, {2, 6, false},  // stem into the upper stem
        {6, 7, true},  // the branch leaves the main stem
        {8, 7, false}, {9, 7, false},  // and bends down to the centre
    };
    for (const Case& c : cases) {
        Edge mine = c.sideBySide ? Left : Top, theirs = c.sideBySide ? Right : Bottom;
        std::string a = EdgePattern(Tile(Sheet(), c.lower), mine);
        std::string b = EdgePattern(Tile(Sheet(), c.upper), theirs);
        // A shape crossing the edge at a slant moves a pixel between the two
        // rows, so each drawn pixel needs a drawn neighbour across, one step
        // either way at most.
        auto unmatched = [](const std::string& from, const std::string& to) {
            std::string marks(from.size(), ' ');
            for (std::size_t i = 0; i < from.size(); ++i)
                if (from[i] == '#' && to.substr(i == 0 ? 0 : i - 1, i == 0 ? 2 : 3).find('#') == std::string::npos)
                    marks[i] = '^';
            return marks;
        };
        std::string none(64, ' ');
        EXPECT_EQ(unmatched(a, b), none) << "tile " << c.lower << " against tile " << c.upper << ":\n"
                                         << a << "\n"
                                         << b;
        EXPECT_EQ(unmatched(b, a), none) << "tile " << c.upper << " against tile " << c.lower << ":\n"
                                         << b << "\n"
                                         << a;
        EXPECT_NE(a.find('#'), std::string::npos) << "nothing crosses from tile " << c.lower << " to " << c.upper;
    }
}

// Edges with nothing drawn beyond them in any picture must not cut a shape
// off: nothing may touch them.
TEST(ArtTiles, NothingIsCutOffAtAnOpenEdge)
{
    struct Case {
        int first, last;
        int edges;
    } cases[] = {
        {0, 1, Top | Left | Right},  // sprout and seedling stand alone in their cell
        {2, 2, Left},  // the centre cell is empty at stages 3 and 4
        {3, 5, Left},  // so is the cell left of the upper stem
        {7, 7, Left},  // the weather lies left of the branch
        {8, 9, Left | Right | Bottom},  // the centre cell, beside the stem and above the ground
        {10, 19, Top | Left | Right | Bottom},
        {20, 22, Right | Bottom},
        {23, 26, Top | Left | Right | Bottom},
    };
    for (const Case& c : cases)
        for (int n = c.first; n <= c.last; ++n)
            for (Edge e : {Top, Bottom, Left, Right})
                if (c.edges & e) {
                    std::string pattern = EdgePattern(Tile(Sheet(), n), e);
                    EXPECT_EQ(pattern.find('#'), std::string::npos) << "tile " << n << ", "
                                                                    << (e == Top      ? "top"
                                                                        : e == Bottom ? "bottom"
                                                                        : e == Left   ? "left"
                                                                                      : "right")
                                                                    << " edge: " << pattern;
                }
}

// Every fruit hides the young fruit that tile 9 shows before it ripens.
TEST(ArtTiles, EveryFruitCoversTheYoungFruit)
{
    const Picture branch = Tile(Sheet(), 9);
    auto isFruitSkin = [](Rgb c) {
        for (art::Rgb skin :
             {art::pal::Eggplant.light, art::pal::Eggplant.base, art::pal::Eggplant.dark, art::pal::Eggplant.line})
            if (c == Rgb{skin.r, skin.g, skin.b}) return true;
        return false;
    };
    int youngFruit = 0;
    for (Rgb c : branch.pixels) youngFruit += isFruitSkin(c);
    ASSERT_GT(youngFruit, 20) << "tile 9 shows no young fruit";
    for (int n = 10; n <= 14; ++n) {
        Picture fruit = Tile(Sheet(), n);
        int peeking = 0;
        for (std::size_t i = 0; i < branch.pixels.size(); ++i)
            peeking += isFruitSkin(branch.pixels[i]) && fruit.pixels[i] == Olive;
        EXPECT_EQ(peeking, 0) << "young fruit pixels showing round fruit tile " << n;
    }
}

}  // namespace
