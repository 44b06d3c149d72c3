// The platform as the player meets it: clicks, the radio group's items and
// selection, the diary's lines and the player's edits, the texts shown, and
// closing windows. The same on every platform.
#include <gtest/gtest.h>

#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TestForm.h"

namespace {

TEST_F(PlatformTest, ExceptionInAClickHandlerIsReportedAndTheProgramGoesOn)
{
    auto* form = MakeForm();
    int clicks = 0;
    form->Button->OnClick = [&](TObject*) {
        ++clicks;
        throw Exception("だめ。"_sj);
    };
    form->Show();
    Robot::Click(form->Button);
    Robot::Click(form->Button);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 2u);
    EXPECT_EQ(TestSeam::ShownBoxes()[0].text, "だめ。."_sj);
}

TEST_F(PlatformTest, RadioItemsKeepTheirOrderAndItemIndexSelects)
{
    auto* form = MakeForm();
    TStrings* items = form->Group->Items;
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    for (const char* text : {"いのる"_sj, "水をあげる"_sj, "ほったらかす"_sj}) items->Add(text);
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Strings(1), "水をあげる"_sj);
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    form->Group->ItemIndex = 2;
    EXPECT_EQ(form->Group->ItemIndex(), 2);
    form->Show();
    Robot::ClickItem(form->Group, 0);
    EXPECT_EQ(form->Group->ItemIndex(), 0);
    Robot::PressKey(form->Group, Robot::Key::Down);
    EXPECT_EQ(form->Group->ItemIndex(), 1) << "the arrow keys move the selection";

    items->Clear();
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    for (const char* text : {"a", "b", "c", "d", "e"}) items->Add(text);
    form->Group->ItemIndex = 0;
    EXPECT_EQ(form->Group->ItemIndex(), 0);
}

TEST_F(PlatformTest, MemoLinesAddClearAndFollowThePlayersEdits)
{
    auto* form = MakeForm();
    form->Show();
    TStrings* lines = form->Memo->Lines;
    lines->Add("");
    lines->Add("なすびの種をうえてみた。"_sj);
    EXPECT_EQ(Robot::ShownText(form->Memo), u"\nなすびの種をうえてみた。");
    lines->Clear();
    EXPECT_EQ(lines->Count(), 0);
    lines->Add("ポカポカ日和に"_sj);
    Robot::EditMemo(form->Memo, u"書きかえた\n二行目");
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Strings(1), "二行目"_sj);
    lines->Add("次"_sj);
    EXPECT_EQ(lines->Count(), 3);
}

TEST_F(PlatformTest, ADisabledWindowIgnoresClicks)
{
    auto* form = MakeForm();
    int clicks = 0;
    form->Button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Robot::Click(form->Button);
    form->Enabled = false;
    Robot::Click(form->Button);
    EXPECT_EQ(clicks, 1);
}

// Typed Unicode → code page 932 → shown Unicode.
TEST_F(PlatformTest, TextConversionBothWays)
{
    struct Case {
        std::u16string typed;
        std::string cp932;
        std::u16string shown;  // what a label then shows
    };
    const Case cases[] = {
        {u"れおなるど", "れおなるど"_sj, u"れおなるど"},
        {u"ｶﾀｶﾅ", "\xB6\xC0\xB6\xC5", u"ｶﾀｶﾅ"},
        {u"\uFF5E", "\x81\x60", u"\uFF5E"},  // fullwidth tilde, as Windows types it
        {u"\u301C", "\x81\x60", u"\uFF5E"},  // wave dash, as Linux types it
        {u"\u2212", "\x81\x7C", u"\uFF0D"},  // minus sign
        {u"ソ\\", "\x83\x5C\x5C", u"ソ\\"},  // a trail byte that looks like a backslash
        {u"😀é", "??", u"??"},  // nothing in code page 932
        {std::u16string(u"a\0b", 3), "ab", u"ab"},  // NUL would end the field: it never gets in
    };
    auto* form = MakeForm();
    form->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp932);
        TestSeam::AnswerInputBox(c.typed);
        AnsiString text = AnswerOf("c", "p", "d");
        EXPECT_EQ(text, c.cp932);
        form->Label->Caption = text;
        EXPECT_EQ(Robot::ShownText(form->Label), c.shown);
    }
}

TEST_F(PlatformTest, ClosingWindows)
{
    auto* main = MakeForm();
    // Static: the application forgets it, writing to it, when the run ends.
    static TTestForm* second = nullptr;
    Application->CreateForm(second);
    int closes = 0;
    second->OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        EXPECT_EQ(action, caHide);
    };
    main->Show();
    second->Show();
    main->Enabled = false;
    Robot::CloseWindow(main);
    EXPECT_FALSE(Application->Terminated()) << "a disabled window cannot be closed by the player";
    Robot::CloseWindow(second);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(Application->Terminated()) << "closing a second window does not end the program";
    main->Enabled = true;
    Robot::CloseWindow(main);
    EXPECT_TRUE(Application->Terminated());
}

}  // namespace
