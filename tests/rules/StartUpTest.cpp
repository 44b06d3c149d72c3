// Start-up as the entry point runs it: the naming box before any window,
// the message loop until the main window closes, and the exit code.
#include <gtest/gtest.h>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using StartUpTest = GameFixture;

TEST_F(StartUpTest, StartUpAsksForTheNameBeforeAnyWindowShows)
{
    // Both flags begin as true, the wrong answer, so the test also fails if the naming box never
    // opens and the handler never runs.
    bool mainShownWhileNaming = true, shippingShownWhileNaming = true;
    TestSeam::AnswerBoxesAsTheyOpen([](const TestSeam::ShownBox&) { return IDOK; },
                                    [&](const TestSeam::ShownBox&) -> std::optional<std::u16string> {
                                        mainShownWhileNaming = Form1->Visible();
                                        // Form2 is tested for null first, because the box may open
                                        // before that form exists.
                                        shippingShownWhileNaming = Form2 && Form2->Visible();
                                        return u"ぽち";
                                    });
    TestSeam::StartProgram();
    // An ASSERT, since the next line reads element 0.
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
    EXPECT_EQ(TestSeam::ShownBoxes()[0].kind, TestSeam::BoxKind::Input);
    EXPECT_FALSE(mainShownWhileNaming) << "the main window shows only when the message loop starts";
    EXPECT_FALSE(shippingShownWhileNaming);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_TRUE(Form1->Visible()) << "once named, the main window shows";
    EXPECT_FALSE(Form2->Visible());
}

TEST_F(StartUpTest, TheProgramRunsUntilTheMainWindowClosesAndReturnsZero)
{
    TestSeam::AnswerInputBox(u"ぽち");
    // Each flag starts opposite to its expected value, so a message loop that never ran would be
    // noticed.
    bool mainShown = false, shippingShown = true;
    // The steps are registered beforehand because RunProgram returns only once the program is
    // over; they play the user while the loop runs.
    TestSeam::WhenMessageLoopRuns([&] {
        mainShown = Form1->Visible();
        shippingShown = Form2->Visible();
        Robot::Click(Form1->Button2);
        // Closing the main window is what ends the loop and lets RunProgram return.
        Robot::CloseWindow(Form1);
    });
    EXPECT_EQ(TestSeam::RunProgram(), 0);
    EXPECT_TRUE(mainShown);
    EXPECT_FALSE(shippingShown);
    EXPECT_EQ(GameState.UmbrellaOpen, 1) << "the player's click reached the running window";
    // The bitmaps outlive the message loop and are freed only when the forms are destroyed, so the
    // order of these checks matters.
    EXPECT_NE(PictureBuffer, nullptr);
    Application->DestroyForms();
    EXPECT_EQ(PictureBuffer, nullptr) << "closing frees the picture bitmaps";
    EXPECT_EQ(BackBitmap, nullptr);
}

TEST_F(StartUpTest, StartUpErrorStillReturnsZero)
{
    ScratchDirectory empty;  // no bitmaps here
    // Closes the main window should the loop run, so the test cannot hang there.
    TestSeam::WhenMessageLoopRuns([] { Robot::CloseWindow(Form1); });
    EXPECT_EQ(TestSeam::RunProgram(), 0);
    // The one box is the file error, so start-up failed before asking for a name, and no answer to
    // a naming box is prepared here.
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
    EXPECT_EQ(TestSeam::ShownBoxes()[0].text, "ﾌｧｲﾙ back.bmp は開けません."_sj);
}

}  // namespace
