// The game without the mouse: Tab, the arrows, Enter and Space, sent to
// whatever has the focus, as the player's keyboard would.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "tests/support/CarefulPlayer.h"
#include "platform/seam/Inspector.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using KeyboardTest = GameFixture;
using Inspector::PressFocusedKey;

// Turns the focus into text so that a failed comparison prints the control's name. For the radio
// group the item number is added, because the whole group is one tab stop and the item within it
// matters too.
std::string Describe(Inspector::Focus focus)
{
    if (!focus.control) return "nothing";
    if (focus.control == Form1->Button1) return "Button1";
    if (focus.control == Form1->Button2) return "Button2";
    if (focus.control == Form1->Button3) return "Button3";
    if (focus.control == Form1->Memo1) return "Memo1";
    if (focus.control == Form1->RadioGroup1) return "RadioGroup1 item " + std::to_string(focus.item);
    return "another control";
}

std::string FocusInForm1() { return Describe(Inspector::FocusedControl(Form1)); }

// Worded exactly as Describe words a focused radio item, so the two strings can be compared.
std::string SelectedItem() { return "RadioGroup1 item " + std::to_string(Form1->RadioGroup1->ItemIndex()); }

// Tab until `control` has the focus; false after a round of the window.
bool TabTo(TControl* control)
{
    // The window has five tab stops, so five presses come back to the start and the sixth is
    // spare. When the control already has the focus, no key is sent.
    for (int i = 0; i < 6 && Inspector::FocusedControl(Form1).control != control; ++i) PressFocusedKey(Robot::Key::Tab);
    const bool reached = Inspector::FocusedControl(Form1).control == control;
    // A non-fatal check, since the fatal kind cannot be used in a function that returns a value.
    // The caller decides from the result whether to go on.
    EXPECT_TRUE(reached) << "Tab never reached it";
    return reached;
}

TEST_F(KeyboardTest, TabFollowsTheTabOrderAndStopsAtTheSelectedCareAction)
{
    StartProgram();
    Robot::ProcessEvents();
    EXPECT_EQ(FocusInForm1(), "Button1") << "the window opens on its first tab stop";

    // The selected item is read once, here. That holds for the whole round only because Tab moves
    // the focus without changing the selection.
    const std::string round[] = {"Button2", "Button3", SelectedItem(), "Memo1", "Button1"};
    for (const std::string& next : round) {
        PressFocusedKey(Robot::Key::Tab);
        EXPECT_EQ(FocusInForm1(), next);
    }
    EXPECT_EQ(Robot::ShownText(Form1->Memo1).find(u'\t'), std::u16string::npos) << "Tab typed into the diary";
    // The focus is already on Button1, the last entry, so the way back starts one before it, at
    // Memo1, and ends on Button2.
    for (auto back = std::rbegin(round) + 1; back != std::rend(round); ++back) {
        PressFocusedKey(Robot::Key::Tab, Robot::Shift);
        EXPECT_EQ(FocusInForm1(), *back) << "Shift+Tab goes the same way back";
    }

    // The arrows move the selection, and the tab stop with it.
    TabTo(Form1->RadioGroup1);
    PressFocusedKey(Robot::Key::Down);
    PressFocusedKey(Robot::Key::Down);
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(FocusInForm1(), "RadioGroup1 item 2");
    PressFocusedKey(Robot::Key::Up);
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 1);
    PressFocusedKey(Robot::Key::Tab);
    EXPECT_EQ(FocusInForm1(), "Memo1");
    PressFocusedKey(Robot::Key::Tab, Robot::Shift);
    EXPECT_EQ(FocusInForm1(), "RadioGroup1 item 1") << "back to the selected item, not the first";

    // New care actions at a new stage take the group's place in the chain.
    TabTo(Form1->Button3);
    // Two advances bring stage 1. The second Return is sent without another Tab, so it also relies
    // on the button keeping the focus after a day passes.
    PressFocusedKey(Robot::Key::Return);
    PressFocusedKey(Robot::Key::Return);
    ASSERT_EQ(GameState.Stage, 1);
    PressFocusedKey(Robot::Key::Tab);
    // Item 1 was selected before the two advances, so item 0 shows that the selection did not
    // carry over to the new actions.
    EXPECT_EQ(FocusInForm1(), "RadioGroup1 item 0");
    PressFocusedKey(Robot::Key::Tab);
    EXPECT_EQ(FocusInForm1(), "Memo1");
}

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedButton)
{
    struct Case {
        const char* what;
        Robot::Key key;
        unsigned modifiers;
    };
    const Case cases[] = {
        {"Return", Robot::Key::Return, 0},
        {"Enter on the keypad", Robot::Key::Enter, Robot::Keypad},
        {"Space", Robot::Key::Space, 0},
    };
    // Each key gets its own program run: the umbrella button toggles and the day counts up, so the
    // expected 1 and 1 hold only in a new game.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartProgram();
        TabTo(Form1->Button2);
        PressFocusedKey(c.key, c.modifiers);
        EXPECT_EQ(GameState.UmbrellaOpen, 1);
        EXPECT_EQ(Robot::ShownText(Form1->Button2), u"傘を閉じる");
        TabTo(Form1->Button3);
        PressFocusedKey(c.key, c.modifiers);
        EXPECT_EQ(GameState.Day, 1);
        EXPECT_EQ(Robot::ShownText(Form1->Label1), u"1");
        TestSeam::Reset();
    }
}

// Each tab stop looks different with the focus, once the keyboard is used.
TEST_F(KeyboardTest, TheFocusIsDrawn)
{
    StartProgram();
    PressFocusedKey(Robot::Key::Tab);
    // The list follows the tab order from Button2 round to Button1. The Tab that takes the focus
    // off one control therefore lands on the next one in the list.
    for (TControl* control : std::initializer_list<TControl*>{Form1->Button2, Form1->Button3, Form1->RadioGroup1,
                                                              Form1->Memo1, Form1->Button1}) {
        if (!TabTo(control)) return;
        SCOPED_TRACE(FocusInForm1());
        const Inspector::Grab focused = Inspector::GrabControl(control);
        PressFocusedKey(Robot::Key::Tab);
        const Inspector::Grab unfocused = Inspector::GrabControl(control);
        // Must be fatal: the loop below indexes both grabs by the size of the first.
        ASSERT_EQ(focused.pixels.size(), unfocused.pixels.size());
        int changed = 0;
        for (std::size_t i = 0; i < focused.pixels.size(); ++i) changed += focused.pixels[i] != unfocused.pixels[i];
        EXPECT_GT(changed, 0) << "the control looks the same with the focus and without";
    }
}

// One whole game, from the naming box to the shipping window's button,
// with the keyboard alone.
TEST_F(KeyboardTest, AWholeGameWithTheKeyboardAlone)
{
    // The fixed clock gives a fixed shuffle only from a fixed order: earlier
    // tests leave the weather shuffled.
    RestoreStartingWeather();
    TestSeam::FixClock(1'700'000'000);
    TestSeam::UseRealBoxes(true);
    // Set before Form1 is created, because the naming box opens during that creation and waits for
    // an answer.
    TestSeam::WhenBoxOpens([] { PressFocusedKey(Robot::Key::Return); });  // the name offered
    Application->Title = std::string("ぽてりんこ"_sj);
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);

    std::vector<std::u16string> dayLabels;
    std::u16string nameLine;
    bool shippingHasTheFocus = false;
    // Runs inside the message loop. An early return means TabTo has already recorded the failure.
    auto play = [&] {
        for (int day = 0; day < DayCount; ++day) {
            // Days 0, 3, 6 and so on up to 21. Each press toggles, so the umbrella is open on days
            // 0 to 2, closed on 3 to 5, and so on.
            if (day % 3 == 0) {  // the umbrella, now and then
                if (!TabTo(Form1->Button2)) return;
                PressFocusedKey(Robot::Key::Space);
            }
            if (!TabTo(Form1->RadioGroup1)) return;
            const int choice = CarefulChoice();
            // At most one of these two loops sends keys: from item 0 to choice 2 it is two Downs
            // and no Up. The limit of 5 ends the loop if the arrows fail to move the selection.
            for (int i = 0; i < 5 && Form1->RadioGroup1->ItemIndex() < choice; ++i) PressFocusedKey(Robot::Key::Down);
            for (int i = 0; i < 5 && Form1->RadioGroup1->ItemIndex() > choice; ++i) PressFocusedKey(Robot::Key::Up);
            if (!TabTo(Form1->Button3)) return;
            PressFocusedKey(Robot::Key::Return);
            dayLabels.push_back(Robot::ShownText(Form1->Label1));
        }
        // Read before the Space below, which presses the shipping window's button and ends the
        // program.
        nameLine = Robot::ShownText(Form2->Label1);
        Robot::ProcessEvents();
        shippingHasTheFocus = Inspector::FocusedControl(Form2).control == Form2->Button1;
        PressFocusedKey(Robot::Key::Space);
    };
    TestSeam::WhenMessageLoopRuns([&] {
        play();
        if (!Application->Terminated()) Application->Terminate();  // a failed step must not leave the loop running
    });
    Application->Run();

    // Fatal, because back() on an empty list is undefined when play stopped before the first day
    // passed.
    ASSERT_EQ(dayLabels.size(), 24u);
    EXPECT_EQ(dayLabels.back(), u"24");
    EXPECT_EQ(GameState.Stage, 9);
    EXPECT_EQ(GameState.Day, 24);
    EXPECT_EQ(nameLine, u"翌日出荷された、れおなるどは");
    EXPECT_TRUE(shippingHasTheFocus);
    EXPECT_TRUE(Application->Terminated()) << "おしまい ended the game"_sj;
}

}  // namespace
