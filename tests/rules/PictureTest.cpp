// The picture: the umbrella's redraw, the layers drawn in order through
// their masks, the buffer that is never cleared, and what the picture is
// said to show.
#include <gtest/gtest.h>

#include <set>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "tests/support/BmpFiles.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SoakText.h"
#include "ui/Unit1.h"

namespace {

using PictureTest = GameFixture;

// Whether faceImg shows tile `index` at (x, y), wherever the tile is opaque
// (and, with `belowUmbrella` false, outside the umbrella's square).
bool ShowsTile(int index, int x, int y, bool belowUmbrella = true)
{
    // The tile is drawn once on white and once on black. Where both results agree the pixel is the
    // tile's own colour, and where they differ the ground shows through, so no knowledge of the
    // mask colour is needed.
    TBitmap white;
    white.Width = TileSize;
    white.Height = TileSize;
    TBitmap black;
    black.Width = TileSize;
    black.Height = TileSize;
    // A new bitmap is white. The source rectangle lies wholly left of the white bitmap, and pixels
    // outside a source have to arrive as black; if the copy left white, transparent pixels would
    // be taken for opaque ones.
    black.Canvas->CopyRect(Rect(0, 0, TileSize, TileSize), white.Canvas, Rect(-TileSize, 0, 0, TileSize));
    Form1->ImageList1->Draw(white.Canvas, 0, 0, index);
    Form1->ImageList1->Draw(black.Canvas, 0, 0, index);
    TCanvas* shown = Form1->faceImg->Canvas;
    for (int ty = 0; ty < TileSize; ++ty)
        for (int tx = 0; tx < TileSize; ++tx) {
            TColor w = white.Canvas->GetPixel(tx, ty);
            if (w != black.Canvas->GetPixel(tx, ty)) continue;  // transparent here
            if (x + tx >= 192 || y + ty >= 176) continue;  // off the shown picture
            // The 64-pixel umbrella tile at (16, 16) reaches up to 79, so a tile lying under it
            // can be compared only outside that square.
            if (!belowUmbrella && x + tx >= 16 && y + ty >= 16 && x + tx < 80 && y + ty < 80) continue;
            if (shown->GetPixel(x + tx, y + ty) != w) return false;
        }
    return true;
}

TEST_F(PictureTest, UmbrellaToggleRedrawsAtOnceAndChangesNothingElse)
{
    StartProgram();
    TGameState before = GameState;
    TWeather weather = WeatherSchedule[0];
    int weatherTile = weather == wtSunny ? TileSunny : weather == wtCloudy ? TileCloudy : TileRain;
    int diaryLines = Form1->Memo1->Lines->Count();
    EXPECT_TRUE(ShowsTile(TileUmbrellaDown, 16, 16));

    struct Step {
        int umbrella;
        std::u16string caption;
        int tile;
    };
    // Opened and then closed: the caption names what the next click will do, not the present
    // state.
    const Step steps[] = {{1, u"傘を閉じる", TileUmbrellaUp}, {0, u"傘をさす", TileUmbrellaDown}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.umbrella);
        Robot::Click(Form1->Button2);
        EXPECT_EQ(GameState.UmbrellaOpen, step.umbrella);
        EXPECT_EQ(Robot::ShownText(Form1->Button2), step.caption);
        EXPECT_TRUE(ShowsTile(step.tile, 16, 16));
        // The weather tile shares part of its area with the umbrella, which is drawn over it, so
        // that square is left out.
        EXPECT_TRUE(ShowsTile(weatherTile, 0, 0, false)) << "the weather stays";
        EXPECT_EQ(Form1->Memo1->Lines->Count(), diaryLines);
        EXPECT_EQ(GameState.Water, before.Water);
        EXPECT_EQ(GameState.TraitB, before.TraitB);
        EXPECT_EQ(GameState.Day, before.Day);
    }
    EXPECT_TRUE(TestSeam::ShownBoxes().size() == 1) << "only the naming box";
}

// A fixture sheet: tile n is a solid colour of its own, with an olive
// top-left quarter, so each layer's colour and transparency show.
TColor FixtureTileColour(int n) { return RGB(10 + n * 8, 250 - n * 8, 30 + (n % 3) * 60); }

// Writes to the current directory, so callers set up a ScratchDirectory first and start the
// program afterwards.
void WriteFixtureBitmaps(int sheetWidth, int sheetHeight)
{
    // The background's colour holds its own position, so a probe can tell that it is seen and not
    // shifted.
    WriteFile("back.bmp", Bmp24(192, 176, [](int x, int y) { return RGB(x, y, 200); }));
    WriteFile("pat.bmp", Bmp24(sheetWidth, sheetHeight, [](int x, int y) {
                  // Beyond the grid of 9 by 3 tiles the sheet is red, which no probe expects, so a
                  // tile cut from the extra column or row shows up.
                  if (x >= 576 || y >= 192) return RGB(255, 0, 0);
                  // Tiles are numbered row by row: x = 70, y = 130 lies in row 2, column 1, which
                  // gives 2 * 9 + 1 = 19.
                  int n = (y / 64) * 9 + x / 64;
                  bool olive = x % 64 < 32 && y % 64 < 32;
                  return olive ? clOlive : FixtureTileColour(n);
              }));
}

TEST_F(PictureTest, CompositionLayersTilesInOrderThroughTheirMasks)
{
    // One sheet of exactly 9 by 3 tiles and one with a column and a row to spare; both must give
    // the same tiles.
    for (auto [w, h] : {std::pair{576, 192}, std::pair{640, 256}}) {
        SCOPED_TRACE(w);
        ScratchDirectory scratch;
        WriteFixtureBitmaps(w, h);
        StartProgram();
        TCanvas* shown = Form1->faceImg->Canvas;
        const int layers[6] = {0, 1, 2, 3, 10, 15};
        ComposePicture(layers, wtRain, 1);

        struct Probe {
            const char* what;
            int x, y;
            TColor colour;
        };
        // Offset 40 in a tile is past its 32-pixel olive quarter, and offsets 5 and 10 are within
        // it. So (168, 104) shows layer 0, while (133, 69) lies in its olive and shows the
        // background, RGB(133, 69, 200). The last three layers share the cell at (64, 64), where
        // the last one drawn wins. At (74, 74) the umbrella is at its own offset 58, opaque, and
        // covers that cell.
        const Probe probes[] = {
            {"layer 0 opaque part", 128 + 40, 64 + 40, FixtureTileColour(0)},
            {"layer 0 olive part shows background", 128 + 5, 64 + 5, RGB(133, 69, 200)},
            {"layer 1", 128 + 40, 40, FixtureTileColour(1)},
            {"layer 2 under the umbrella's olive", 64 + 40, 40, FixtureTileColour(2)},
            {"ending covers the fruit and layer 3", 64 + 40, 64 + 40, FixtureTileColour(15)},
            {"weather", 40, 5, FixtureTileColour(TileRain)},
            {"umbrella up over the weather", 16 + 40, 16 + 40, FixtureTileColour(TileUmbrellaUp)},
            {"umbrella over the centre cell's corner", 64 + 10, 64 + 10, FixtureTileColour(TileUmbrellaUp)},
            {"background below the tiles", 100, 150, RGB(100, 150, 200)},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.what);
            EXPECT_EQ(shown->GetPixel(p.x, p.y), p.colour);
        }
        // Composing again with other arguments redraws everything it covers.
        const int none[6] = {-1, -1, -1, -1, -1, -1};
        ComposePicture(none, wtSunny, 0);
        EXPECT_EQ(shown->GetPixel(128 + 40, 64 + 40), RGB(168, 104, 200));
        EXPECT_EQ(shown->GetPixel(40, 5), FixtureTileColour(TileSunny));
        EXPECT_EQ(shown->GetPixel(16 + 40, 16 + 40), FixtureTileColour(TileUmbrellaDown));
        TestSeam::Reset();
    }
}

TEST_F(PictureTest, PictureBufferIsNeverCleared)
{
    ScratchDirectory scratch;
    WriteFixtureBitmaps(576, 192);
    StartProgram();
    // One column and one row more than the background. The mark set below needs column 192 to
    // exist, hence the fatal checks.
    ASSERT_EQ(PictureBuffer->Width(), 193);
    ASSERT_EQ(PictureBuffer->Height(), 177);
    // The background covers 192 by 176: the last column is left alone.
    PictureBuffer->Canvas->SetPixel(192, 10, RGB(1, 2, 3));
    const int none[6] = {-1, -1, -1, -1, -1, -1};
    ComposePicture(none, wtCloudy, 0);
    // The mark outlives a full composition, which a cleared buffer would not allow.
    EXPECT_EQ(PictureBuffer->Canvas->GetPixel(192, 10), RGB(1, 2, 3));
}

// The picture's description says what the composition drew: the plant as
// its layers show it, the weather and the umbrella.
TEST_F(PictureTest, ThePictureIsDescribedAsComposed)
{
    struct Case {
        const char* what;
        // One tile index for each layer, in drawing order; -1 leaves the layer empty.
        int layers[LayerCount];
        TWeather weather;
        int umbrellaOpen;
        std::vector<std::u16string> says;
    };
    // The rows follow the plant's growth. From one ripe fruit to the next only the fifth layer
    // changes (10 to 14), and from one ending to the next only the sixth (15 to 19), so a
    // description that ignored that layer would repeat itself.
    const Case cases[] = {
        {"no plant yet", {-1, -1, -1, -1, -1, -1}, wtSunny, 0, {u"芽はまだ", u"晴れ", u"傘は閉じている"}},
        {"the sprout", {0, -1, -1, -1, -1, -1}, wtCloudy, 1, {u"双葉", u"くもって", u"傘をさしている"}},
        {"the seedling", {1, -1, -1, -1, -1, -1}, wtRain, 0, {u"苗", u"雨"}},
        {"the young plant", {2, 3, -1, -1, -1, -1}, wtRain, 1, {u"株", u"まだ花は"}},
        {"one flower", {2, 4, -1, -1, -1, -1}, wtSunny, 0, {u"花がひとつ"}},
        {"flowers", {2, 5, -1, -1, -1, -1}, wtSunny, 0, {u"花がいくつも"}},
        {"the branch in flower", {2, 6, 7, 8, -1, -1}, wtCloudy, 0, {u"背が高く", u"枝", u"花が咲いて"}},
        {"the young fruit", {2, 6, 7, 9, -1, -1}, wtCloudy, 0, {u"実がついて"}},
        {"a shrivelled fruit", {2, 6, 7, 9, 10, -1}, wtSunny, 0, {u"しなびて"}},
        {"a small fruit", {2, 6, 7, 9, 11, -1}, wtSunny, 0, {u"小ぶり"}},
        {"a good fruit", {2, 6, 7, 9, 12, -1}, wtSunny, 0, {u"ふつうのなすび"}},
        {"a big fruit", {2, 6, 7, 9, 13, -1}, wtSunny, 0, {u"大きくて"}},
        {"a giant fruit", {2, 6, 7, 9, 14, -1}, wtSunny, 0, {u"特大"}},
        {"singing", {2, 6, 7, 9, 12, 15}, wtRain, 1, {u"歌って"}},
        {"dark glasses", {2, 6, 7, 9, 12, 16}, wtRain, 1, {u"サングラス"}},
        {"in tears", {2, 6, 7, 9, 12, 17}, wtRain, 1, {u"大泣き"}},
        {"at peace", {2, 6, 7, 9, 12, 18}, wtRain, 1, {u"光の輪"}},
        {"in a spin", {2, 6, 7, 9, 12, 19}, wtRain, 1, {u"目を回して"}},
    };
    StartProgram();
    std::set<std::u16string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComposePicture(c.layers, c.weather, c.umbrellaOpen);
        const std::u16string description = soak::FromCp932(Form1->faceImg->AccessibleDescription());
        for (const std::u16string& part : c.says)
            EXPECT_NE(description.find(part), std::u16string::npos)
                << soak::Utf8(description) << " does not say " << soak::Utf8(part);
        // insert reports false for a text already in the set, so two cases with the same wording
        // fail here even if their fragments match.
        EXPECT_TRUE(seen.insert(description).second) << "another picture has the same description";
    }
}

}  // namespace
