// Every form a Windows bitmap file comes in loads as the plain 24-bit file
// with the same pixels, alone and as the game's background and tile sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "tests/support/BitmapTestSupport.h"
#include "tests/support/BmpFiles.h"
#include "tests/support/BmpVariants.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"

namespace {

// Colours whose channels survive 16-bit files (5 bits of red and blue,
// 5 or 6 of green) unchanged, so that every variant holds them exactly.
const TColor Exact[16] = {
    RGB(66, 247, 214), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),    RGB(255, 255, 0), RGB(0, 231, 255),
    RGB(255, 8, 255),  RGB(132, 16, 24), RGB(24, 24, 132), RGB(198, 239, 57), RGB(8, 8, 8),     RGB(247, 247, 247),
    RGB(99, 0, 173),   RGB(173, 24, 99), RGB(41, 239, 41), RGB(222, 16, 140),
};
const int FiveBits[] = {0,   8,   16,  24,  33,  41,  49,  57,  66,  74,  82,  90,  99,  107, 115, 123,
                        132, 140, 148, 156, 165, 173, 181, 189, 198, 206, 214, 222, 231, 239, 247, 255};
const int SixAndFiveBits[] = {0, 8, 16, 24, 231, 239, 247, 255};

RgbPicture TwoColours()
{
    return MakePicture(19, 6, [](int x, int y) { return x < 3 * y || (x + y) % 5 == 0 ? Exact[12] : Exact[0]; });
}

// Written so that the run-length forms need every code: runs (one value,
// and two alternating for RLE4), literals, a move over palette entry 0,
// an early end of line (row 5) and an early end of bitmap (the top rows).
RgbPicture SixteenColours()
{
    return MakePicture(23, 11, [](int x, int y) {
        if (y < 2) return Exact[0];
        if (y == 5) return x == 3 ? Exact[7] : Exact[0];
        if (x < 6) return Exact[y % 15 + 1];
        if (x < 11) return Exact[(x * 7 + y) % 15 + 1];
        if (x < 17) return Exact[0];
        return Exact[(x + y) % 2 ? 3 : 9];
    });
}

RgbPicture ManyColours()  // 280 colours: no palette holds them
{
    return MakePicture(20, 14,
                       [](int x, int y) { return RGB(FiveBits[x], SixAndFiveBits[(x + y) % 8], FiveBits[2 * y + 1]); });
}

RgbPicture Background()  // the game's size, two colours
{
    return MakePicture(192, 176,
                       [](int x, int y) { return y > 120 + x % 17 || (x * y) % 23 == 0 ? Exact[12] : Exact[0]; });
}

// The game's tile sheet: on olive, each tile a disc of its own size and
// colour, a line at its own height and a column of dots.
RgbPicture TileSheet()
{
    return MakePicture(576, 192, [](int x, int y) {
        int n = y / 64 * 9 + x / 64, lx = x % 64, ly = y % 64;
        int r = 8 + n;
        if ((lx - 32) * (lx - 32) + (ly - 32) * (ly - 32) < r * r) return Exact[n % 15 + 1];
        if (ly == n) return Exact[(n + 5) % 15 + 1];
        if (lx == 63 - n && ly % 3 == 0) return Exact[(lx * ly) % 15 + 1];
        return clOlive;
    });
}

struct Fixture {
    const char* name;
    RgbPicture picture;
    bool exactIn16Bits;  // false: 16-bit files hold it with narrowed channels
    unsigned runLengthCodes = 0;  // that its run-length forms must use
};

std::vector<Fixture> Fixtures()
{
    const unsigned all = rlRun | rlLiteral | rlEndOfLine | rlDelta;
    return {{"two colours", TwoColours(), true},
            {"sixteen colours", SixteenColours(), true, all | rlEarlyEnd},
            {"many colours", ManyColours(), true},
            {"background", Background(), true},
            {"tile sheet", TileSheet(), false, all}};
}

bool SixteenBit(BmpEncoding e) { return e == BmpEncoding::Bits16 || e == BmpEncoding::Bits16Bitfields; }
bool RunLength(BmpEncoding e) { return e == BmpEncoding::Rle4 || e == BmpEncoding::Rle8; }

class BitmapVariantsTest : public GameFixture {
protected:
    RgbPicture Load(const std::vector<std::uint8_t>& bytes)
    {
        WriteFile("load.bmp", bytes);
        TBitmap bitmap;
        try {
            bitmap.LoadFromFile("load.bmp");
        } catch (const Exception& e) {
            ADD_FAILURE() << "load failed: " << e.Message;
        }
        return BitmapPixels(bitmap);
    }

    // What the game shows from these two files: the 27 tiles, each drawn
    // on white, and a picture with every layer set.
    struct GameView {
        RgbPicture tiles;
        RgbPicture picture;
    };
    GameView RunGame(const std::vector<std::uint8_t>& back, const std::vector<std::uint8_t>& pat)
    {
        TestSeam::Reset();
        WriteFile("back.bmp", back);
        WriteFile("pat.bmp", pat);
        StartProgram();
        GameView view;
        EXPECT_TRUE(GameStarted);
        for (const auto& box : TestSeam::ShownBoxes()) EXPECT_EQ(box.kind, TestSeam::BoxKind::Input) << box.text;
        if (!GameStarted) return view;
        EXPECT_EQ(Form1->ImageList1->Count(), TileCount);
        view.tiles = {TileSize, TileSize * TileCount, {}};
        for (int n = 0; n < TileCount; ++n) {
            TBitmap tile;
            tile.Width = TileSize;
            tile.Height = TileSize;
            Form1->ImageList1->Draw(tile.Canvas, 0, 0, n);
            RgbPicture drawn = BitmapPixels(tile);
            view.tiles.pixels.insert(view.tiles.pixels.end(), drawn.pixels.begin(), drawn.pixels.end());
        }
        const int layers[LayerCount] = {0, 5, 2, 3, 12, 17};
        ComposePicture(layers, wtRain, 1);
        TBitmap* shown = Form1->faceImg->Picture();
        view.picture = CanvasPixels(Form1->faceImg->Canvas(), shown->Width, shown->Height);
        return view;
    }
};

TEST_F(BitmapVariantsTest, EveryVariantLoadsAsItsTwentyFourBitFile)
{
    ScratchDirectory scratch;
    std::set<std::string> seen;
    for (const Fixture& fixture : Fixtures()) {
        for (const BmpVariant& variant : BmpVariants(fixture.picture)) {
            SCOPED_TRACE(std::string(fixture.name) + ": " + variant.name);
            seen.insert(variant.name);
            if (fixture.exactIn16Bits || !SixteenBit(variant.format.encoding)) {
                EXPECT_TRUE(SamePicture(variant.holds, fixture.picture)) << "the variant does not hold the picture";
            }
            RgbPicture reference = Load(Bmp24Of(variant.holds));
            EXPECT_TRUE(SamePicture(reference, variant.holds)) << "the 24-bit file";
            EXPECT_TRUE(SamePicture(Load(variant.bytes), reference));
            if (RunLength(variant.format.encoding)) {
                EXPECT_EQ(variant.runLengthCodes & fixture.runLengthCodes, fixture.runLengthCodes)
                    << "run-length codes the stream was meant to use";
            }
        }
    }
    // Every header, every encoding and both row orders came up.
    for (const char* name : {"core 1-bit",
                             "core 4-bit",
                             "core 8-bit",
                             "core 24-bit",
                             "info 1-bit top-down",
                             "info rle4",
                             "info rle8",
                             "v4 rle4",
                             "v5 rle8",
                             "info 16-bit",
                             "v4 16-bit 565 top-down",
                             "v5 32-bit",
                             "info 32-bit bitfields",
                             "v5 32-bit bitfields top-down",
                             "v4 8-bit top-down",
                             "os2 8-bit",
                             "os2 24-bit",
                             "os2 rle4",
                             "info+4 24-bit",
                             "info+4 8-bit top-down",
                             "info+4 16-bit 565",
                             "info+4 32-bit bitfields top-down"})
        EXPECT_TRUE(seen.count(name)) << name;
    EXPECT_EQ(seen.size(), 82u)
        << "4 core, 6 OS/2 (1, 4, 8, 24 bits, RLE4, RLE8), and 18 for each of the other four headers";
}

// Pixels a run-length stream skips (by a move, an early end of line or an
// early end of bitmap) take palette entry 0, whatever the memory held.
TEST_F(BitmapVariantsTest, RunLengthGapsTakePaletteEntryZero)
{
    struct Case {
        const char* name;
        bool four;
        std::vector<std::uint8_t> stream;
        std::vector<std::pair<int, int>> written;  // (x, stream row) of pixels of entry 1
    };
    // 8 by 4 pixels; entry 1 is written, everything else skipped.
    const Case cases[] = {
        {"rle8 move",
         false,
         {2, 1, 0, 2, 3, 1, 1, 1, 0, 0, 0, 0, 8, 1, 0, 1},
         {{0, 0}, {1, 0}, {5, 1}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
        {"rle8 early end of line",
         false,
         {3, 1, 0, 0, 0, 0, 0, 3, 1, 1, 1, 0, 0, 0, 0, 1},
         {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}}},
        {"rle8 early end of bitmap", false, {1, 1, 0, 1}, {{0, 0}}},
        {"rle4 move",
         true,
         {2, 0x11, 0, 2, 3, 1, 1, 0x10, 0, 0, 0, 0, 8, 0x11, 0, 1},
         {{0, 0}, {1, 0}, {5, 1}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}},
        {"rle4 early end of line",
         true,
         {3, 0x11, 0, 0, 0, 0, 0, 3, 0x11, 0x10, 0, 0, 0, 0, 1},
         {{0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}}},
        {"rle4 early end of bitmap", true, {1, 0x10, 0, 1}, {{0, 0}}},
    };
    const TColor entry0 = RGB(10, 200, 30), entry1 = RGB(250, 5, 99);
    ScratchDirectory scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = 8, height = 4;
        // Entries past 1 are a colour that must not appear.
        std::vector<TColor> palette(c.four ? 16 : 256, RGB(1, 2, 3));
        palette[0] = entry0;
        palette[1] = entry1;
        std::vector<std::uint8_t> file = RunLengthFile(width, height, c.four, palette, c.stream);
        RgbPicture expected{width, height, std::vector<TColor>(width * height, entry0)};
        for (auto [x, row] : c.written)
            expected.pixels[static_cast<std::size_t>((height - 1 - row) * width + x)] = entry1;

        // Leave freed memory full of a byte that is a palette index of neither entry.
        for (int round = 0; round < 8; ++round) {
            std::vector<void*> blocks;
            for (std::size_t size : {64u, 256u, 1024u, 4096u, 65536u}) {
                void* block = std::malloc(size);
                std::memset(block, 0xAB, size);
                blocks.push_back(block);
            }
            for (void* block : blocks) std::free(block);
        }
        EXPECT_TRUE(SamePicture(Load(file), expected));
    }
}

TEST_F(BitmapVariantsTest, EveryVariantGivesTheGameTheSameTilesAndPicture)
{
    ScratchDirectory scratch;
    const RgbPicture background = Background(), sheet = TileSheet();
    std::map<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>, GameView> references;
    int runs = 0;
    for (int header = 0; header <= static_cast<int>(BmpHeader::InfoPlus4); ++header) {
        for (int encoding = 0; encoding <= static_cast<int>(BmpEncoding::Bits32Bitfields); ++encoding) {
            for (bool topDown : {false, true}) {
                BmpFormat format{static_cast<BmpHeader>(header), static_cast<BmpEncoding>(encoding), topDown};
                auto back = EncodeBmp(background, format);
                auto pat = EncodeBmp(sheet, format);
                if (!back && !pat) continue;
                // A file the format cannot hold stays in 24 bits.
                RgbPicture backHolds = back ? back->holds : background, patHolds = pat ? pat->holds : sheet;
                SCOPED_TRACE((back ? back->name : pat->name) + (back ? "" : " (tile sheet only)") +
                             (pat ? "" : " (background only)"));
                auto key = std::make_pair(Bmp24Of(backHolds), Bmp24Of(patHolds));
                if (!references.count(key)) references[key] = RunGame(key.first, key.second);
                const GameView& reference = references[key];
                GameView view = RunGame(back ? back->bytes : key.first, pat ? pat->bytes : key.second);
                EXPECT_TRUE(SamePicture(view.tiles, reference.tiles)) << "tiles, top to bottom";
                EXPECT_TRUE(SamePicture(view.picture, reference.picture)) << "picture";
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, 82);
    // The reference runs themselves show the sheet: olive is transparent
    // (the white below shows), other colours are drawn as they are.
    const GameView& plain = references.at({Bmp24Of(background), Bmp24Of(sheet)});
    for (int n : {0, 13, 26}) {
        SCOPED_TRACE("tile " + std::to_string(n));
        for (auto [lx, ly] : {std::pair{32, 32}, std::pair{0, 0}, std::pair{63 - n, 0}, std::pair{5, n}}) {
            TColor inSheet = sheet.At(n % 9 * 64 + lx, n / 9 * 64 + ly);
            EXPECT_EQ(plain.tiles.At(lx, n * 64 + ly), inSheet == clOlive ? clWhite : inSheet);
        }
    }
}

}  // namespace
