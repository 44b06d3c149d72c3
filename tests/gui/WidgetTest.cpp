// The backend's own windows: what only they show of the controls and the
// boxes.
#include <gtest/gtest.h>

#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/seam/Inspector.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/TestForm.h"
#include "BackendDifferences.h"

namespace {

using WidgetTest = PlatformTest;

TEST_F(WidgetTest, RightJustifiedAutoSizedLabelKeepsItsRightEdge)
{
    auto* form = MakeForm();
    TLabel* label = form->Label;
    // Left 144 and width 15 put the right edge at 159, the value that must survive each change of
    // caption below.
    label->SetBounds(144, 8, 15, 19);
    label->Font = TFont{"ＭＳ Ｐゴシック"_sj, 19, fsBold | fsUnderline, clPurple};
    label->Alignment = taRightJustify;
    // A label is fitted to its text by the window that shows it.
    form->Show();
    const char* captions[] = {"０"_sj, "1", "9", "10", "24"};
    int previousWidth = 0;
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        label->Caption = caption;
        EXPECT_EQ(label->Left() + label->Width(), 159);
        // Only the step from "9" to "10" adds a digit, so only there must the label widen;
        // captions of equal length may be equally wide. The conversion to std::string makes this
        // compare the text and not the pointers.
        if (std::string(caption) == "10") {
            EXPECT_GT(label->Width(), previousWidth);
        }
        previousWidth = label->Width();
    }
}

TEST_F(WidgetTest, TextIsShownAsPlainTextNeverAsMarkup)
{
    auto* form = MakeForm();
    form->Show();
    form->Label->Caption = "<b>x</b><img src=x>";
    EXPECT_EQ(Robot::ShownText(form->Label), u"<b>x</b><img src=x>");
    // In a button caption "&" commonly marks the access key and is not drawn itself, so a caption
    // passed on unescaped would lose it.
    form->Button->Caption = "A&B";
    EXPECT_EQ(Robot::ShownText(form->Button), u"A&B");
}

TEST_F(WidgetTest, WindowsGetTheSubstituteJapaneseFonts)
{
    auto* form = MakeForm();
    form->Label->Font = TFont{"ＭＳ Ｐゴシック"_sj, 19, fsBold, clPurple};
    form->Memo->Font = TFont{"ＤＦまるもじ体"_sj, 16, fsRegular, clWindowText};
    // Drawn, with texts, so that the face is the one the screen uses.
    form->Label->Caption = "ぽてりんこ"_sj;
    form->Memo->Lines->Add("なすび"_sj);
    form->Show();
    // The expected families come from BackendDifferences.h, since the face that stands in for each
    // requested font depends on the backend.
    EXPECT_EQ(Inspector::ResolvedFontFamily(form->Label), Backend::GothicFamily);
    EXPECT_EQ(Inspector::ResolvedFontFamily(form->Memo), Backend::RoundedFamily);
}

TEST_F(WidgetTest, RadioItemsStandInOneColumn)
{
    auto* form = MakeForm();
    for (const char* text : {"a", "b", "c", "d", "e"}) form->Group->Items->Add(text);
    // One column, spread evenly below the caption.
    auto geometry = Inspector::RadioItemGeometry(form->Group);
    // An assertion that ends the test, because the lines below index up to geometry[4].
    ASSERT_EQ(geometry.size(), 5u);
    for (std::size_t i = 1; i < geometry.size(); ++i) {
        EXPECT_EQ(geometry[i].left, geometry[0].left);
        // Each gap between neighbours is held against the first one, so the spacing may be of any
        // size as long as it is the same throughout.
        EXPECT_EQ(geometry[i].top - geometry[i - 1].top, geometry[1].top - geometry[0].top);
    }
    EXPECT_LE(geometry[4].top + geometry[4].height, 113);
}

TEST_F(WidgetTest, FormFrames)
{
    auto* main = MakeForm();
    main->BorderStyle = bsSingle;
    main->ClientWidth = 346;
    main->ClientHeight = 313;
    main->Left = 192;
    main->Top = 107;
    // Static: the application forgets it, writing to it, when the run ends.
    static TTestForm* second = nullptr;
    Application->CreateForm(second);
    second->BorderStyle = bsDialog;
    // Only the second form asks to stay on top; the last check below shows that the main one does
    // not take this over from it.
    second->FormStyle = fsStayOnTop;
    auto g = Inspector::ClientGeometry(main);
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.width, g.height}), (std::vector<int>{192, 107, 346, 313}));
    EXPECT_TRUE(Inspector::IsFixedSize(main));
    EXPECT_TRUE(Inspector::IsStayOnTop(second));
    EXPECT_FALSE(Inspector::IsStayOnTop(main));
}

}  // namespace

namespace {

// The real boxes, worked as the player would.
class RealBoxTest : public PlatformTest {
protected:
    // The call that opens a real box returns only with its answer, so each test registers its
    // player with WhenBoxOpens first, and that player has to close the box as its last act.
    void SetUp() override
    {
        PlatformTest::SetUp();
        TestSeam::UseRealBoxes(true);
    }
};

TEST_F(RealBoxTest, YesNoBoxHasNoWayOutButItsTwoButtons)
{
    auto* form = MakeForm();
    form->Show();
    // One round for each button, as `answer` is the button's index: 0 clicks the first and expects
    // IDYES, 1 clicks the second and expects IDNO.
    for (int answer : {0, 1}) {
        std::vector<std::u16string> buttons;
        bool openAfterEscape = false, openAfterClose = false;
        // This runs while AnswerOf is still waiting, so it only records what it sees; the checks
        // follow once the box has closed. Escape and the close button are tried before the click,
        // since the click ends the box.
        TestSeam::WhenBoxOpens([&] {
            buttons = Inspector::ActiveBoxButtons();
            Inspector::ActiveBoxKey(Robot::Key::Escape);
            openAfterEscape = Inspector::BoxIsOpen();
            Inspector::ActiveBoxCloseButton();
            openAfterClose = Inspector::BoxIsOpen();
            Inspector::ActiveBoxClick(answer);
        });
        int result = AnswerOf(form->Handle, "つづける？"_sj, "悲しいお知らせです。"_sj, MB_YESNO);
        SCOPED_TRACE(answer);
        EXPECT_TRUE(openAfterEscape);
        EXPECT_TRUE(openAfterClose);
        EXPECT_EQ(buttons, (std::vector<std::u16string>{u"はい(&Y)", u"いいえ(&N)"}));
        EXPECT_EQ(result, answer == 0 ? IDYES : IDNO);
    }
}

TEST_F(RealBoxTest, OkBoxAnswersOk)
{
    auto* form = MakeForm();
    std::vector<std::u16string> buttons;
    TestSeam::WhenBoxOpens([&] {
        buttons = Inspector::ActiveBoxButtons();
        // Nothing else closes this box: with a single button, Escape counts as pressing it and
        // gives IDOK, where the Yes/No box above ignores the key.
        Inspector::ActiveBoxKey(Robot::Key::Escape);
    });
    EXPECT_EQ(AnswerOf(form->Handle, "グゥグゥ・・・"_sj, "おしゃべり"_sj, MB_OK), IDOK);
    EXPECT_EQ(buttons.size(), 1u);
}

TEST_F(RealBoxTest, InputBoxReturnsTheEditLineOnOkAndTheDefaultOtherwise)
{
    struct Case {
        const char* what;
        std::function<void()> player;
        AnsiString result;
    };
    const Case cases[] = {
        {"OK unedited", [] { Inspector::ActiveBoxClick(0); }, "れおなるど"_sj},
        {"typed and OK",
         [] {
             // Typing replaces the default name offered in the edit line, so nothing of it is left
             // in the result. The wave dash typed here comes back as the full-width tilde, the
             // character that code page 932 has in its place.
             Inspector::ActiveBoxType(u"なす〜");
             Inspector::ActiveBoxClick(0);
         },
         "なす～"_sj},
        {"typed, then cancel",
         [] {
             // The typed text must be dropped on cancel, so the result is the default and not what
             // the edit line held.
             Inspector::ActiveBoxType(u"ぽち");
             Inspector::ActiveBoxClick(1);
         },
         "れおなるど"_sj},
        {"Escape", [] { Inspector::ActiveBoxKey(Robot::Key::Escape); }, "れおなるど"_sj},
        {"close box", [] { Inspector::ActiveBoxCloseButton(); }, "れおなるど"_sj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::u16string> buttons;
        TestSeam::WhenBoxOpens([&] {
            // Read before the player acts, because each player closes the box.
            buttons = Inspector::ActiveBoxButtons();
            c.player();
        });
        // The last argument is the default. It comes back for an unedited OK as well as for
        // cancel, Escape and the close box, so the result alone does not tell these apart.
        EXPECT_EQ(AnswerOf("命名ダイアログ"_sj, "名前をつけてあげて。"_sj, "れおなるど"_sj), c.result);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[1], u"キャンセル");
    }
}

// One box at a time: a task posted while a box is open waits until it has
// closed, and the window behind it takes no click meanwhile.
TEST_F(RealBoxTest, WhatIsPostedWhileABoxIsOpenRunsOnceItHasClosed)
{
    auto* form = MakeForm();
    form->Show();
    int clicks = 0;
    form->Button->OnClick = [&](TObject*) { ++clicks; };
    std::vector<std::string> order;
    TestSeam::WhenBoxOpens([&] {
        order.push_back("box open");
        // Posted from inside the box. The ProcessEvents that follows gives the task a chance to
        // run too early, which would put "posted task" ahead of "box closed" in `order`.
        TestSeam::WhenMessageLoopRuns([&] { order.push_back("posted task"); });
        Robot::ProcessEvents();
        // Aimed at the window behind the box, with events processed afterwards so that a click
        // that did get through would be counted.
        Robot::Click(form->Button);
        Robot::ProcessEvents();
        Inspector::ActiveBoxClick(0);
    });
    MessageBoxA(form->Handle, "グゥグゥ・・・"_sj, "おしゃべり"_sj, MB_OK);
    order.push_back("box closed");
    // The task still waits when MessageBoxA returns; it runs here, after "box closed" has been
    // noted.
    Robot::ProcessEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"box open", "box closed", "posted task"}));
    // Checked after the last round of events, so this also rules out a click that was held back
    // and delivered once the box had closed.
    EXPECT_EQ(clicks, 0);
}

}  // namespace
