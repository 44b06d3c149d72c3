// The main window and the shipping window on screen: where they stand, how
// they are framed, and labels that fit what they show.
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/seam/Inspector.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using MainWindowTest = GameFixture;

TEST_F(MainWindowTest, TheWindowStandsWhereItWasLaidOut)
{
    StartProgram();
    auto g = Inspector::ClientGeometry(Form1);
    // The four numbers are compared as one vector, so a failure prints the whole geometry at once.
    // They describe the client area, and the test below uses the same 346 by 313 as its limits.
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.width, g.height}), (std::vector<int>{192, 107, 346, 313}));
    EXPECT_EQ(Inspector::WindowTitle(Form1), u"ぽてりんこ");
    EXPECT_TRUE(Inspector::IsFixedSize(Form1));
    EXPECT_FALSE(Inspector::IsStayOnTop(Form1));
    EXPECT_TRUE(Inspector::HasIcon(Form1));
    EXPECT_TRUE(Inspector::HasIcon(Form2));
}

// Every control lies inside the window, none covers another, and the
// picture control shows the whole picture.
TEST_F(MainWindowTest, ControlsStandApartInsideTheWindow)
{
    // Label2 shows the name, so a name of three full-width characters gives it a real extent to
    // test against its neighbours.
    StartProgram(u"なすこ");
    // Button1 must stay ahead of Button2 in this list: the loop over pairs takes the earlier entry
    // as `a`, and the shared-edge exception holds only for that order.
    std::vector<std::pair<const char*, TControl*>> controls = {
        {"Label1", Form1->Label1},   {"faceImg", Form1->faceImg},         {"Label2", Form1->Label2},
        {"Label3", Form1->Label3},   {"Button1", Form1->Button1},         {"Button2", Form1->Button2},
        {"Button3", Form1->Button3}, {"RadioGroup1", Form1->RadioGroup1}, {"Memo1", Form1->Memo1},
    };
    // One past the last pixel, so a control may reach exactly 346 or 313, and two controls that
    // merely touch do not overlap.
    auto right = [](TControl* c) { return c->Left() + c->Width(); };
    auto bottom = [](TControl* c) { return c->Top() + c->Height(); };
    for (auto [name, c] : controls) {
        SCOPED_TRACE(name);
        EXPECT_GE(c->Left(), 0);
        EXPECT_GE(c->Top(), 0);
        EXPECT_LE(right(c), 346);
        EXPECT_LE(bottom(c), 313);
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            TControl *a = controls[i].second, *b = controls[j].second;
            // Two rectangles are apart as soon as one ends at or before the start of the other
            // along either axis. A control ending at 100 is apart from one starting at 100, but
            // not from one starting at 99.
            const bool apart =
                right(a) <= b->Left() || right(b) <= a->Left() || bottom(a) <= b->Top() || bottom(b) <= a->Top();
            // Buttons 1 and 2 share their frame's one-pixel edge, as laid out.
            const bool sharedEdge = a == Form1->Button1 && b == Form1->Button2 && bottom(a) == b->Top() + 1;
            EXPECT_TRUE(apart || sharedEdge) << controls[i].first << " covers " << controls[j].first;
        }
    // The day number reads on into "日め".
    EXPECT_EQ(right(Form1->Label1), Form1->Label3->Left() - 1);
    EXPECT_EQ(Form1->faceImg->Width(), 193);
    EXPECT_EQ(Form1->faceImg->Height(), 177);
}

TEST_F(MainWindowTest, DayNumberKeepsItsRightEdgeAsItGrows)
{
    StartProgram();
    // Measured rather than written as a number, so the test does not depend on how wide the font
    // draws a digit.
    int right = Form1->Label1->Left() + Form1->Label1->Width();
    int firstLeft = Form1->Label1->Left();
    Form1->Label1->Caption = "10";
    EXPECT_EQ(Form1->Label1->Left() + Form1->Label1->Width(), right);
    // Without this, a label of fixed width would pass the check above without growing at all.
    EXPECT_LT(Form1->Label1->Left(), firstLeft);
}

using ShippingWindowTest = GameFixture;

TEST_F(ShippingWindowTest, StandsOnTopWhereItWasLaidOutAndFitsTheName)
{
    // Seven double-byte characters make 14 bytes, so the name is cut to the first six, as many
    // full-width characters as 12 bytes hold.
    StartProgram(u"なすなすなすな");
    auto g = Inspector::ClientGeometry(Form2);
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.width, g.height}), (std::vector<int>{332, 194, 399, 136}));
    EXPECT_TRUE(Inspector::IsStayOnTop(Form2));
    EXPECT_TRUE(Inspector::IsFixedSize(Form2));
    // Taken before ShipPlant puts the line with the name into the label; read afterwards, there
    // would be nothing to compare with.
    const int labelWidth = Form2->Label1->Width();
    ShipPlant();
    EXPECT_EQ(Inspector::WindowTitle(Form2), u"出荷！！");
    EXPECT_GT(Form2->Label1->Width(), labelWidth) << "the label grows to fit the name";
    // This label grows to the right from a fixed left edge, unlike the day number in the main
    // window, which grows to the left.
    EXPECT_EQ(Form2->Label1->Left(), 112);
    EXPECT_TRUE(Inspector::ClippedTexts(Form2).empty());
}

}  // namespace
