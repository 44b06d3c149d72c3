// The boxes are dialogs that Windows itself does not make modal: the
// backend disables every window of the program while one is open, a window
// shown meanwhile too, and afterwards each takes input again as the program
// wants it.
#include <gtest/gtest.h>

#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/seam/Inspector.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/TestForm.h"

namespace {

using BoxModalityTest = PlatformTest;

TEST_F(BoxModalityTest, EveryWindowWaitsForTheBoxThenTakesInputAsTheProgramWants)
{
    auto* behind = MakeForm();
    behind->Show();
    // Static: the application forgets them, writing to them, when the run ends.
    static TTestForm* owner = nullptr;
    static TTestForm* later = nullptr;
    Application->CreateForm(owner);
    Application->CreateForm(later);
    owner->Show();
    // As the main window behind the shipping window: the program's own doing.
    behind->Enabled = false;

    struct Seen {
        Inspector::Modality modality;
        bool ownerTakesInput, laterTakesInput, boxStillOpen;
    } seen{};
    TestSeam::UseRealBoxes(true);
    TestSeam::WhenBoxOpens([&] {
        later->Show();
        seen = {Inspector::ActiveBoxModality(), Robot::TakesInput(owner->Button), Robot::TakesInput(later->Button),
                Inspector::BoxIsOpen()};
        Inspector::ActiveBoxClick(0);
    });
    MessageBoxA(owner->Handle, "グゥグゥ・・・"_sj, "おしゃべり"_sj, MB_OK);

    EXPECT_EQ(seen.modality, Inspector::Modality::Application);
    EXPECT_FALSE(seen.ownerTakesInput);
    EXPECT_FALSE(seen.laterTakesInput) << "a window shown while the box is open";
    EXPECT_TRUE(seen.boxStillOpen) << "the window shown meanwhile left the box open";
    EXPECT_FALSE(Inspector::BoxIsOpen());
    EXPECT_TRUE(Robot::TakesInput(owner->Button));
    EXPECT_TRUE(Robot::TakesInput(later->Button));
    EXPECT_FALSE(Robot::TakesInput(behind->Button)) << "the program disabled it";
    behind->Enabled = true;
    EXPECT_TRUE(Robot::TakesInput(behind->Button));
}

}  // namespace
