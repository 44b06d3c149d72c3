// The shipping window: the cut-out, the name and the price in front of a
// disabled main window, and both ways out.
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using ShippingTest = GameFixture;

TEST_F(ShippingTest, ShowsTheCutOutNameAndPriceInFrontOfADisabledMainWindow)
{
    // Seven kana of two bytes each; the cut at 12 bytes falls between characters and leaves six,
    // which the label below shows before its own は.
    StartProgram(u"なすなすなすな");  // 14 bytes: cut to 12
    EXPECT_EQ(Form2->Caption(), "出荷！！"_sj);

    // Markers at the first and last pixel of the square from 64 to 127, and one just past it at
    // (128, 128) that must not be copied.
    PictureBuffer->Canvas->SetPixel(64, 64, RGB(9, 8, 7));
    PictureBuffer->Canvas->SetPixel(127, 127, RGB(7, 8, 9));
    PictureBuffer->Canvas->SetPixel(128, 128, RGB(1, 1, 1));
    // These stats make the price 10 + 50 + 5 - 120 + 3 + 10 = -42: the gap of 60 gives 10, and B
    // below 0 with C above D earns the bonus.
    GameState.Water = 5;
    GameState.TraitA = 120;
    GameState.TraitB = -3;
    GameState.TraitC = 60;
    GameState.TraitD = 0;
    ShipPlant();

    EXPECT_EQ(Robot::ShownText(Form2->Label1), u"翌日出荷された、なすなすなすは");
    EXPECT_EQ(Robot::ShownText(Form2->Label2), u"-42 円でうれました。");
    TBitmap* cutOut = Form2->Image1->Picture;
    ASSERT_NE(cutOut, nullptr);
    // The bitmap is one pixel wider than the copied square, so column 64 keeps the white
    // background.
    EXPECT_EQ(cutOut->Width(), 65);
    EXPECT_EQ(cutOut->Canvas->GetPixel(0, 0), RGB(9, 8, 7));
    EXPECT_EQ(cutOut->Canvas->GetPixel(63, 63), RGB(7, 8, 9));
    EXPECT_EQ(cutOut->Canvas->GetPixel(64, 64), clWhite) << "the copy fills 64 by 64 only";
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_TRUE(Form2->Visible());

    // The main window takes no clicks now.
    TGameState before = GameState;
    // Counted after shipping, so that a box opened by one of the clicks below would raise it.
    std::size_t boxes = TestSeam::ShownBoxes().size();
    // The casts give the list a single element type, which the braced loop needs.
    for (TControl* button : {(TControl*)Form1->Button1, (TControl*)Form1->Button2, (TControl*)Form1->Button3})
        Robot::Click(button);
    EXPECT_EQ(GameState.UmbrellaOpen, before.UmbrellaOpen);
    EXPECT_EQ(GameState.Day, before.Day);
    EXPECT_EQ(TestSeam::ShownBoxes().size(), boxes);
    // A disabled main window ignores its close box too, so the program must still be running
    // afterwards.
    Robot::CloseWindow(Form1);
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(ShippingTest, EitherWayOutEndsTheProgram)
{
    // Plays the ending twice, once through the button and once through the close box, expecting
    // the same final state.
    for (bool useButton : {true, false}) {
        SCOPED_TRACE(useButton ? "おしまい"_sj : "close box");
        StartProgram();
        ShipPlant();
        if (useButton) Robot::Click(Form2->Button1);
        else Robot::CloseWindow(Form2);
        EXPECT_TRUE(Application->Terminated());
        EXPECT_TRUE(Form1->Enabled());
        EXPECT_FALSE(Form2->Visible());
        // Clears the ended program so that the next round can start a fresh one.
        TestSeam::Reset();
    }
}

TEST_F(ShippingTest, PriceOfZero)
{
    StartProgram();
    GameState.Water = 0;
    GameState.TraitA = 100;
    // With no gap, no B and no bonus the price is 50 + 50 + 0 - 100 = 0, which must be shown as a
    // plain 0.
    GameState.TraitB = GameState.TraitC = GameState.TraitD = 0;
    ShipPlant();
    EXPECT_EQ(Robot::ShownText(Form2->Label2), u"0 円でうれました。");
}

}  // namespace
