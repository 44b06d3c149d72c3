// The main window: its layout, the umbrella, the picture it shows, and the
// start-up that opens it.
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/Dialogs.h"
#include "platform/WinMain.h"
#include "tests/BmpFiles.h"
#include "tests/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using MainWindowTest = GameFixture;

// The fonts the layout test expects. Each is compared as a whole, so a change of face, size, style
// or colour fails the test.
const TFont Window{"ＭＳ Ｐゴシック", 12, fsRegular, clWindowText};
const TFont Heading{"ＭＳ Ｐゴシック", 19, fsBold | fsUnderline, clPurple};
const TFont BigButton{"ＭＳ Ｐゴシック", 15, fsBold, clWindowText};
const TFont Diary{"ＤＦまるもじ体", 16, fsRegular, clWindowText};

TEST_F(MainWindowTest, LayoutMatchesTheDesign)
{
    StartProgram();
    auto g = TestSeam::ClientGeometry(Form1);
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.width, g.height}), (std::vector<int>{192, 107, 346, 313}));
    EXPECT_EQ(Form1->Caption(), "ぽてりんこ");
    EXPECT_TRUE(TestSeam::IsFixedSize(Form1));
    EXPECT_FALSE(TestSeam::IsStayOnTop(Form1));
    EXPECT_TRUE(TestSeam::HasIcon(Form1));
    EXPECT_TRUE(TestSeam::HasIcon(Form2));
    // Docks and task switchers pick the size they show, unscaled.
    EXPECT_EQ(TestSeam::IconSizes(Form1), (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    // Read from its files only when asked for pixels, it still shows them.
    EXPECT_EQ(TestSeam::IconDifference(Form1), "");

    // One row per control. A tabOrder of -1 marks the picture and the labels, which stay outside
    // the tab sequence 0 to 4. The family is the one really used for drawing, while the font keeps
    // the Windows face name it was given.
    struct Expected {
        const char* name;
        TControl* control;
        int left, top, width, height;  // -1: sized by its text
        TFont font;
        int tabOrder;
        const char* family;
    };
    const Expected controls[] = {
        {"faceImg", Form1->faceImg, 8, 48, 193, 177, Window, -1, "IPAPGothic"},
        {"Label2", Form1->Label2, 8, 8, -1, -1, Heading, -1, "IPAPGothic"},
        {"Label3", Form1->Label3, 160, 8, -1, -1, Heading, -1, "IPAPGothic"},
        {"Button1", Form1->Button1, 216, 8, 121, 33, BigButton, 0, "IPAPGothic"},
        {"Button2", Form1->Button2, 216, 40, 121, 33, BigButton, 1, "IPAPGothic"},
        {"Button3", Form1->Button3, 216, 200, 121, 25, Window, 2, "IPAPGothic"},
        {"RadioGroup1", Form1->RadioGroup1, 216, 80, 121, 113, Window, 3, "IPAPGothic"},
        {"Memo1", Form1->Memo1, 8, 232, 329, 73, Diary, 4, "MotoyaLMaru"},
    };
    for (const Expected& e : controls) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.control->Left(), e.left);
        EXPECT_EQ(e.control->Top(), e.top);
        // The labels carry -1 here because their size follows from the text and the substitute
        // font, not from the design.
        if (e.width >= 0) {
            EXPECT_EQ(e.control->Width(), e.width);
        }
        if (e.height >= 0) {
            EXPECT_EQ(e.control->Height(), e.height);
        }
        EXPECT_TRUE(e.control->Font() == e.font);
        EXPECT_EQ(e.control->TabOrder(), e.tabOrder);
        EXPECT_EQ(TestSeam::ResolvedFontFamily(e.control), e.family);
    }
    // The day number grows to the left from where "日め" begins.
    EXPECT_EQ(Form1->Label1->Left() + Form1->Label1->Width(), 159);
    // Label1 is checked apart from the table because its left edge moves with its text. Only its
    // right edge is fixed, at 159, one pixel before Label3 at 160.
    EXPECT_TRUE(Form1->Label1->Font() == Heading);
    EXPECT_EQ(Form1->Label1->Alignment(), taRightJustify);
    EXPECT_EQ(Form1->ImageList1->Width, 64);
    EXPECT_EQ(Form1->ImageList1->Count(), TileCount);
    EXPECT_EQ(TestSeam::ShownText(Form1->Button3), u"次の日へ >>");
    EXPECT_EQ(TestSeam::ShownText(Form1->RadioGroup1), u"やること");
    EXPECT_EQ(TestSeam::ShownText(Form1->Label3), u"日め");
    EXPECT_EQ(TestSeam::ShownText(Form1->Button1), u"会話");
}

TEST_F(MainWindowTest, DayNumberKeepsItsRightEdgeAsItGrows)
{
    StartProgram();
    // Both edges are noted before the caption changes. A second digit must move the left edge and
    // leave the right one alone.
    int right = Form1->Label1->Left() + Form1->Label1->Width();
    int firstLeft = Form1->Label1->Left();
    Form1->Label1->Caption = "10";
    EXPECT_EQ(Form1->Label1->Left() + Form1->Label1->Width(), right);
    EXPECT_LT(Form1->Label1->Left(), firstLeft);
}

TEST_F(MainWindowTest, StartUpAsksForTheNameBeforeAnyWindowShows)
{
    StartProgram(u"ぽち");
    // Fatal on failure, because the next line reads the first box.
    ASSERT_FALSE(TestSeam::ShownBoxes().empty());
    EXPECT_EQ(TestSeam::ShownBoxes()[0].kind, TestSeam::BoxKind::Input);
    EXPECT_FALSE(Form1->Visible()) << "the main window shows only when the message loop starts";
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Application->MainForm(), Form1);
}

TEST_F(MainWindowTest, TheProgramRunsUntilTheMainWindowClosesAndReturnsZero)
{
    // The answer has to be queued before WinMain, which creates the forms and so opens the naming
    // box before it reaches the message loop.
    TestSeam::AnswerInputBox(u"ぽち");
    // Both flags start at the opposite of what is expected, so a callback that never runs fails
    // the test.
    bool mainShown = false, shippingShown = true;
    TestSeam::WhenMessageLoopRuns([&] {
        mainShown = Form1->Visible();
        shippingShown = Form2->Visible();
        // The click comes first, because closing the main window ends the program. The umbrella
        // state is read only after WinMain has returned.
        TestSeam::UserClick(Form1->Button2);
        TestSeam::UserCloseWindow(Form1);
    });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(mainShown);
    EXPECT_FALSE(shippingShown);
    EXPECT_EQ(GameState.UmbrellaOpen, 1) << "the player's click reached the running window";
    EXPECT_NE(PictureBuffer, nullptr);
    // The bitmaps outlive the message loop and are freed with the forms, so the buffer is still
    // there just above and gone just below.
    Application->DestroyForms();
    EXPECT_EQ(PictureBuffer, nullptr) << "closing frees the picture bitmaps";
    EXPECT_EQ(BackBitmap, nullptr);
}

TEST_F(MainWindowTest, StartUpErrorStillReturnsZero)
{
    // The fixture has already moved to the assets directory. This moves on to an empty one before
    // the forms are created, so loading back.bmp fails.
    ScratchDirectory empty;  // no bitmaps here
    TestSeam::WhenMessageLoopRuns([] { TestSeam::UserCloseWindow(Form1); });
    EXPECT_EQ(WinMain(), 0);
    // A single box, the error, means that start-up stopped before it asked for a name, which is
    // why no answer is queued. The full stop at the end of the text is added by the report.
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
    EXPECT_EQ(TestSeam::ShownBoxes()[0].text, "ﾌｧｲﾙ back.bmp は開けません.");
}

// Whether faceImg shows tile `index` at (x, y), wherever the tile is opaque
// (and, with `belowUmbrella` false, outside the umbrella's square).
bool ShowsTile(int index, int x, int y, bool belowUmbrella = true)
{
    // The tile is drawn on a white and on a black backdrop. Where both give the same colour the
    // tile is opaque. Where they differ the backdrop shows through, so no mask has to be read.
    TBitmap white;
    white.Width = TileSize;
    white.Height = TileSize;
    TBitmap black;
    black.Width = TileSize;
    black.Height = TileSize;
    // A new bitmap is white, so the second one has to be darkened. The source rectangle runs from
    // x -64 to 0, wholly outside the white bitmap. If such a copy gave white, the backdrops would
    // be equal and see-through pixels would count as opaque.
    black.Canvas->CopyRect(Rect(0, 0, TileSize, TileSize), white.Canvas, Rect(-TileSize, 0, 0, TileSize));
    Form1->ImageList1->Draw(white.Canvas, 0, 0, index);
    Form1->ImageList1->Draw(black.Canvas, 0, 0, index);
    TCanvas* shown = Form1->faceImg->Canvas;
    for (int ty = 0; ty < TileSize; ++ty)
        for (int tx = 0; tx < TileSize; ++tx) {
            TColor w = white.Canvas->GetPixel(tx, ty);
            if (w != black.Canvas->GetPixel(tx, ty)) continue;  // transparent here
            if (x + tx >= 192 || y + ty >= 176) continue;        // off the shown picture
            // The umbrella's square runs from 16 to 79 both ways. For a weather tile at (0, 0)
            // this skips 48 by 48 pixels and leaves 4096 - 2304 = 1792 to compare at most.
            if (!belowUmbrella && x + tx >= 16 && y + ty >= 16 && x + tx < 80 && y + ty < 80) continue;
            if (shown->GetPixel(x + tx, y + ty) != w) return false;
        }
    return true;
}

TEST_F(MainWindowTest, UmbrellaToggleRedrawsAtOnceAndChangesNothingElse)
{
    StartProgram();
    // A copy of the whole state, taken before the first click, to compare with after each step.
    TGameState before = GameState;
    TWeather weather = WeatherSchedule[0];
    // The expected tile follows from the first entry of the schedule, so the test holds whatever
    // weather that entry has.
    int weatherTile = weather == wtSunny ? TileSunny : weather == wtCloudy ? TileCloudy : TileRain;
    int diaryLines = Form1->Memo1->Lines->Count();
    EXPECT_TRUE(ShowsTile(TileUmbrellaDown, 16, 16));

    struct Step {
        int umbrella;
        std::u16string caption;
        int tile;
    };
    // The caption names what the next click will do: with the umbrella open (1) the button offers
    // to close it. The second step brings the picture back to where it began.
    const Step steps[] = {{1, u"傘を閉じる", TileUmbrellaUp}, {0, u"傘をさす", TileUmbrellaDown}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.umbrella);
        TestSeam::UserClick(Form1->Button2);
        EXPECT_EQ(GameState.UmbrellaOpen, step.umbrella);
        EXPECT_EQ(TestSeam::ShownText(Form1->Button2), step.caption);
        EXPECT_TRUE(ShowsTile(step.tile, 16, 16));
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

// Each background pixel carries its own position, red for x and green for y, so a probe shows not
// only that the background is visible but also which part of it.
void WriteFixtureBitmaps(int sheetWidth, int sheetHeight)
{
    WriteFile("back.bmp", Bmp24(192, 176, [](int x, int y) { return RGB(x, y, 200); }));
    WriteFile("pat.bmp", Bmp24(sheetWidth, sheetHeight, [](int x, int y) {
                  // Anything beyond the 9 by 3 tiles is red, a colour that no probe expects. On
                  // the larger sheet, tiles cut with the wrong width or row length would therefore
                  // show.
                  if (x >= 576 || y >= 192) return RGB(255, 0, 0);
                  // Tiles are counted along rows of nine: pixel (70, 130) lies in row 2, column 1,
                  // so it belongs to tile 2 * 9 + 1 = 19.
                  int n = (y / 64) * 9 + x / 64;
                  bool olive = x % 64 < 32 && y % 64 < 32;
                  return olive ? clOlive : FixtureTileColour(n);
              }));
}

TEST_F(MainWindowTest, CompositionLayersTilesInOrderThroughTheirMasks)
{
    // The first sheet has exactly the size of the tiles, the second has a spare column and row.
    // Both must give the same picture.
    for (auto [w, h] : {std::pair{576, 192}, std::pair{640, 256}}) {
        SCOPED_TRACE(w);
        // Declared inside the loop, so each size gets its own directory. The bitmaps must be
        // written before StartProgram, which loads them.
        ScratchDirectory scratch;
        WriteFixtureBitmaps(w, h);
        StartProgram();
        TCanvas* shown = Form1->faceImg->Canvas;
        // The probes below show where each slot lands: slot 0 at (128, 64), slot 1 at (128, 0),
        // slot 2 at (64, 0), and slots 3 to 5 on top of one another at (64, 64), the last one
        // uppermost.
        const int layers[6] = {0, 1, 2, 3, 10, 15};
        ComposePicture(layers, wtRain, 1);

        struct Probe {
            const char* what;
            int x, y;
            TColor colour;
        };
        // An offset of 40 into a tile hits its solid part, an offset of 5 in both directions its
        // olive quarter. In the second probe, x = 128 + 5 = 133 and y = 64 + 5 = 69, so the
        // background there reads RGB(133, 69, 200). The ending is tile 15, whose colour is
        // RGB(130, 130, 30).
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
        // A slot of -1 draws nothing. The probe at (168, 104), which showed tile 0 before, must
        // now show the background, so the earlier tiles have been painted over.
        ComposePicture(none, wtSunny, 0);
        EXPECT_EQ(shown->GetPixel(128 + 40, 64 + 40), RGB(168, 104, 200));
        EXPECT_EQ(shown->GetPixel(40, 5), FixtureTileColour(TileSunny));
        EXPECT_EQ(shown->GetPixel(16 + 40, 16 + 40), FixtureTileColour(TileUmbrellaDown));
        // The next round creates both forms again and needs a fresh start. The reset also comes
        // before the scratch directory is removed.
        TestSeam::Reset();
    }
}

TEST_F(MainWindowTest, PictureBufferIsNeverCleared)
{
    ScratchDirectory scratch;
    WriteFixtureBitmaps(576, 192);
    StartProgram();
    // One pixel more each way than the background, which leaves a last column and row that
    // composing does not reach. The marker is set in that column.
    ASSERT_EQ(PictureBuffer->Width(), 193);
    ASSERT_EQ(PictureBuffer->Height(), 177);
    // The background covers 192 by 176: the last column is left alone.
    PictureBuffer->Canvas->SetPixel(192, 10, RGB(1, 2, 3));
    const int none[6] = {-1, -1, -1, -1, -1, -1};
    ComposePicture(none, wtCloudy, 0);
    // The marker survives a full composition, so the buffer is painted over and not wiped first.
    EXPECT_EQ(PictureBuffer->Canvas->GetPixel(192, 10), RGB(1, 2, 3));
}

// ---- The shipping window

using ShippingWindowTest = GameFixture;

TEST_F(ShippingWindowTest, ShowsTheCutOutNameAndPriceInFrontOfADisabledMainWindow)
{
    StartProgram(u"なすなすなすな");  // 14 bytes: cut to 12
    auto g = TestSeam::ClientGeometry(Form2);
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.width, g.height}), (std::vector<int>{332, 194, 399, 136}));
    EXPECT_TRUE(TestSeam::IsStayOnTop(Form2));
    EXPECT_TRUE(TestSeam::IsFixedSize(Form2));
    EXPECT_EQ(Form2->Caption(), "出荷！！");

    // Three markers for the cut-out, which is taken from (64, 64): the first pixel of the cell,
    // its last, and the one just past it. They would land at (0, 0), (63, 63) and (64, 64) of the
    // copy, and the last must not arrive.
    PictureBuffer->Canvas->SetPixel(64, 64, RGB(9, 8, 7));
    PictureBuffer->Canvas->SetPixel(127, 127, RGB(7, 8, 9));
    PictureBuffer->Canvas->SetPixel(128, 128, RGB(1, 1, 1));
    // These values give a price below zero, which the label must show with its minus sign.
    GameState.Water = 5;
    GameState.TraitA = 120;
    GameState.TraitB = -3;
    GameState.TraitC = 60;
    GameState.TraitD = 0;
    // Measured before shipping, since ShipPlant replaces the text.
    int labelWidth = Form2->Label1->Width();
    ShipPlant();

    EXPECT_EQ(TestSeam::ShownText(Form2->Label1), u"翌日出荷された、なすなすなすは");
    EXPECT_EQ(TestSeam::ShownText(Form2->Label2), u"-42 円でうれました。");
    EXPECT_GT(Form2->Label1->Width(), labelWidth) << "the label grows to fit the name";
    EXPECT_EQ(Form2->Label1->Left(), 112);
    TBitmap* cutOut = Form2->Image1->Picture;
    ASSERT_NE(cutOut, nullptr);
    EXPECT_EQ(cutOut->Width(), 65);
    EXPECT_EQ(cutOut->Canvas->GetPixel(0, 0), RGB(9, 8, 7));
    EXPECT_EQ(cutOut->Canvas->GetPixel(63, 63), RGB(7, 8, 9));
    // The cut-out is 65 wide, so its last column exists but keeps the white of a new bitmap.
    EXPECT_EQ(cutOut->Canvas->GetPixel(64, 64), clWhite) << "the copy fills 64 by 64 only";
    // The main window stays in place but is disabled, which is what makes the clicks and the close
    // box below do nothing.
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_TRUE(Form2->Visible());

    // The main window takes no clicks now.
    TGameState before = GameState;
    std::size_t boxes = TestSeam::ShownBoxes().size();
    for (TControl* button : {(TControl*)Form1->Button1, (TControl*)Form1->Button2, (TControl*)Form1->Button3})
        TestSeam::UserClick(button);
    EXPECT_EQ(GameState.UmbrellaOpen, before.UmbrellaOpen);
    EXPECT_EQ(GameState.Day, before.Day);
    EXPECT_EQ(TestSeam::ShownBoxes().size(), boxes);
    TestSeam::UserCloseWindow(Form1);
    // Closing the main window normally ends the program, so this shows that a disabled window
    // ignores its close box too.
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ShippingWindowTest, EitherWayOutEndsTheProgram)
{
    // Both ways must also enable the main window again and hide this one.
    for (bool useButton : {true, false}) {
        SCOPED_TRACE(useButton ? "おしまい" : "close box");
        StartProgram();
        ShipPlant();
        if (useButton)
            TestSeam::UserClick(Form2->Button1);
        else
            TestSeam::UserCloseWindow(Form2);
        EXPECT_TRUE(Application->Terminated());
        EXPECT_TRUE(Form1->Enabled());
        EXPECT_FALSE(Form2->Visible());
        // A Terminated flag left over from this round would let the next one pass without its
        // window being closed.
        TestSeam::Reset();
    }
}

TEST_F(ShippingWindowTest, PriceOfZero)
{
    StartProgram();
    GameState.Water = 0;
    // With the other values at 0, a TraitA of 100 gives a price of exactly 0, which must appear as
    // a plain digit with no sign and not as an empty text.
    GameState.TraitA = 100;
    GameState.TraitB = GameState.TraitC = GameState.TraitD = 0;
    ShipPlant();
    EXPECT_EQ(TestSeam::ShownText(Form2->Label2), u"0 円でうれました。");
}

}  // namespace
