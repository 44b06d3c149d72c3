// What only a desktop running the Qt backend learns of the program: the
// desktop entry's name, which Wayland matches windows by, and the icon in
// every size a dock or a task switcher may show.
#include <gtest/gtest.h>

#include "platform/qt/robot/QtInspector.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"

namespace {

using QtDesktopTest = GameFixture;

TEST_F(QtDesktopTest, TheProgramIsKnownByItsDesktopEntrysName)
{
    EXPECT_EQ(QtInspector::DesktopFileName(), "io.github.potterinko.Potterinko");
}

TEST_F(QtDesktopTest, TheWindowIconHoldsEverySize)
{
    StartProgram();
    // Docks and task switchers pick the size they show, unscaled.
    EXPECT_EQ(QtInspector::IconSizes(Form1), (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    // Read from its files only when asked for pixels, it still shows them.
    EXPECT_EQ(QtInspector::IconDifference(Form1), "");
}

}  // namespace
