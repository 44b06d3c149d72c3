// What the desktop learns about the program's windows: the titles, and the
// window each box and the shipping window belong to, so that the desktop
// keeps them above the main window. On the Qt backend ./test runs these
// under the offscreen platform and again as a client of a real Wayland
// compositor (tests/gui/run-under-weston).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "tests/support/CarefulPlayer.h"
#include "platform/seam/Inspector.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using DesktopTest = GameFixture;

struct SeenBox {
    std::u16string title;
    bool belongsToMainWindow;
    Inspector::Modality modality;
};

SeenBox LookAtTheBox()
{
    return {Inspector::ActiveBoxTitle(), Inspector::ActiveBoxIsOwnedBy(Form1), Inspector::ActiveBoxModality()};
}

// The naming box opens while the main window is being created, before it is
// shown; the chat's box and a yes-or-no box open over the shown window.
TEST_F(DesktopTest, EveryBoxBelongsToTheMainWindowAndBlocksIt)
{
    TestSeam::UseRealBoxes(true);
    TestSeam::FixClock(1'700'000'000);
    std::vector<SeenBox> seen;
    bool mainWindowShownUnderTheNamingBox = true;
    TestSeam::WhenBoxOpens([&] {
        seen.push_back(LookAtTheBox());
        mainWindowShownUnderTheNamingBox = Form1->Visible();
        Inspector::ActiveBoxType(u"ナスオ");
        Inspector::ActiveBoxClick(0);
    });
    TestSeam::StartProgram();
    ASSERT_EQ(seen.size(), 1u) << "the naming box";
    EXPECT_FALSE(mainWindowShownUnderTheNamingBox);
    EXPECT_EQ(Robot::ShownText(Form1->Label2), u"ナスオ");

    ASSERT_TRUE(Inspector::WaitUntilExposed(Form1));
    TestSeam::WhenBoxOpens([&] {
        seen.push_back(LookAtTheBox());
        Inspector::ActiveBoxClick(0);
    });
    Robot::Click(Form1->Button1);  // the seedling's chat: one OK box
    TestSeam::WhenBoxOpens([&] {
        seen.push_back(LookAtTheBox());
        Inspector::ActiveBoxClick(1);
    });
    EXPECT_EQ(AnswerOf(Form1->Handle, "つづける？"_sj, "悲しいお知らせです。"_sj, MB_YESNO), IDNO);

    const std::u16string titles[] = {u"命名ダイアログ", u"おしゃべり", u"悲しいお知らせです。"};
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].title, titles[i]);
        EXPECT_TRUE(seen[i].belongsToMainWindow);
        EXPECT_EQ(seen[i].modality, Inspector::Modality::Application);
    }
}

// A bitmap that cannot be read is reported while the main window is being
// created: the error box belongs to that window too, hidden as it still is.
TEST_F(DesktopTest, TheErrorBoxOfAMissingBitmapBelongsToTheMainWindow)
{
    ScratchDirectory empty;  // no bitmaps here
    TestSeam::UseRealBoxes(true);
    std::vector<SeenBox> seen;
    std::vector<std::u16string> buttons;
    TestSeam::WhenBoxOpens([&] {
        seen.push_back(LookAtTheBox());
        buttons = Inspector::ActiveBoxButtons();
        Inspector::ActiveBoxClick(0);
    });
    TestSeam::StartProgram();
    ASSERT_EQ(seen.size(), 1u) << "the error box";
    EXPECT_EQ(seen[0].title, u"ぽてりんこ");
    EXPECT_TRUE(seen[0].belongsToMainWindow);
    EXPECT_EQ(seen[0].modality, Inspector::Modality::Application);
    EXPECT_EQ(buttons.size(), 1u);
}

TEST_F(DesktopTest, TheShippingWindowBelongsToTheDisabledMainWindow)
{
    // A new process's weather and a fixed clock: the careful player then
    // reaches the shipping day.
    RestoreStartingWeather();
    TestSeam::FixClock(1'700'000'000);
    StartProgram(u"ナスオ");
    ASSERT_TRUE(Inspector::WaitUntilExposed(Form1));
    for (int day = 0; day < DayCount; ++day) {
        Robot::ClickItem(Form1->RadioGroup1, CarefulChoice());
        Robot::Click(Form1->Button3);
    }
    ASSERT_EQ(GameState.Stage, 9) << "shipped";
    ASSERT_TRUE(Inspector::WaitUntilExposed(Form2));

    EXPECT_FALSE(Form1->Enabled());
    EXPECT_TRUE(Inspector::IsOwnedBy(Form2, Form1));
    EXPECT_FALSE(Inspector::IsOwnedBy(Form1, Form2));
    EXPECT_TRUE(Inspector::IsStayOnTop(Form2));
    EXPECT_EQ(Inspector::WindowTitle(Form1), u"ぽてりんこ");
    EXPECT_EQ(Inspector::WindowTitle(Form2), u"出荷！！");
    // The window system kept the designed sizes.
    Robot::ProcessEvents();
    TForm* const forms[] = {Form1, Form2};
    const int sizes[][2] = {{346, 313}, {399, 136}};
    for (int i = 0; i < 2; ++i) {
        TForm* form = forms[i];
        SCOPED_TRACE(i == 0 ? "main window" : "shipping window");
        const auto g = Inspector::ClientGeometry(form);
        EXPECT_EQ(g.width, sizes[i][0]);
        EXPECT_EQ(g.height, sizes[i][1]);
        EXPECT_TRUE(Inspector::IsFixedSize(form));
    }

    Robot::Click(Form2->Button1);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Form1->Enabled());
}

}  // namespace
