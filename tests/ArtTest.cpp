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
    } cases[] = {{"back.bmp", drawn.back}, {"pat.bmp", drawn.pat}, {"MAINICON.ico", drawn.icon}};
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
            if (clear)
                EXPECT_EQ(index, 0) << "see-through pixel " << x << ", row " << row << " from the bottom";
            else
                ++shown;
        }
    EXPECT_GT(shown, 32 * 32 / 3);
    EXPECT_LT(shown, 32 * 32 * 9 / 10);
    EXPECT_EQ(U32(f, at + 40), 0u) << "colour 0 is black";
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
        {0, 1, 150, 2500, "sprout and seedling"},   {2, 9, 300, 3500, "stem, leaves, flowers, branches"},
        {10, 14, 250, 2600, "fruit"},               {15, 19, 40, 1200, "endings over the fruit"},
        {20, 22, 500, 3000, "weather"},             {23, 24, 150, 1600, "umbrella"},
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
        {{0, 1}, 300},                    // sprout, seedling
        {{3, 4, 5}, 150},                 // leaves only, modest flower, showy flowers
        {{8, 9}, 200},                    // flowering, fruiting branch end
        {{10, 11, 12, 13, 14}, 250},      // the five fruit
        {{15, 16, 17, 18, 19}, 80},       // the five endings
        {{20, 21, 22}, 800},              // rain, clouds, sun
        {{23, 24}, 300},                  // umbrella up, down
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
        {6, 7, true},                                                 // the branch leaves the main stem
        {8, 7, false}, {9, 7, false},                                 // and bends down to the centre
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
        EXPECT_EQ(unmatched(a, b), none) << "tile " << c.lower << " against tile " << c.upper << ":\n" << a << "\n" << b;
        EXPECT_EQ(unmatched(b, a), none) << "tile " << c.upper << " against tile " << c.lower << ":\n" << b << "\n" << a;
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
        {0, 1, Top | Left | Right},         // sprout and seedling stand alone in their cell
        {2, 2, Left},                       // the centre cell is empty at stages 3 and 4
        {3, 5, Left},                       // so is the cell left of the upper stem
        {7, 7, Left},                       // the weather lies left of the branch
        {8, 9, Left | Right | Bottom},      // the centre cell, beside the stem and above the ground
        {10, 19, Top | Left | Right | Bottom},
        {20, 22, Right | Bottom},
        {23, 26, Top | Left | Right | Bottom},
    };
    for (const Case& c : cases)
        for (int n = c.first; n <= c.last; ++n)
            for (Edge e : {Top, Bottom, Left, Right})
                if (c.edges & e) {
                    std::string pattern = EdgePattern(Tile(Sheet(), n), e);
                    EXPECT_EQ(pattern.find('#'), std::string::npos)
                        << "tile " << n << ", " << (e == Top ? "top" : e == Bottom ? "bottom" : e == Left ? "left" : "right")
                        << " edge: " << pattern;
                }
}

// Every fruit hides the young fruit that tile 9 shows before it ripens.
TEST(ArtTiles, EveryFruitCoversTheYoungFruit)
{
    const Picture branch = Tile(Sheet(), 9);
    auto isFruitSkin = [](Rgb c) {
        for (art::Rgb skin : {art::pal::Eggplant.light, art::pal::Eggplant.base, art::pal::Eggplant.dark,
                              art::pal::Eggplant.line})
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
