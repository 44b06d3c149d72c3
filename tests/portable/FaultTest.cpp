// A fault that is no Exception, escaping an event handler, ends the
// program: on a backend, its Fail tells the player and ends the process;
// with no backend the fault goes on up, out of the loop, to end the program
// there. (An Exception is reported in the error box and the program goes
// on: PlatformTest.) The browser runs no second process for a death test:
// its end page on a fault is shown by the page test.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"
#include "platform/seam/Robot.h"
#include "tests/support/TestForm.h"

namespace {

using FaultTest = PlatformTest;

TEST_F(FaultTest, AFaultEscapingAHandlerEndsTheProgram)
{
    auto* form = MakeForm();
    form->Button->OnClick = [](TObject*) { throw std::runtime_error("a fault of the test's own"); };
    form->Show();
    const auto seam = Hooks().escapedFault;
    if (!CurrentBackend()) {
        Hooks().escapedFault = nullptr;  // as the program has it
        EXPECT_THROW(Robot::Click(form->Button), std::runtime_error);
        Hooks().escapedFault = seam;
        return;
    }
#if GTEST_HAS_DEATH_TEST
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Hooks().escapedFault = nullptr;  // as the program has it
            Robot::Click(form->Button);
        },
        "a fault of the test's own");
#else
    GTEST_SKIP() << "no second process here: the page test shows the end page on a fault";
#endif
}

}  // namespace
