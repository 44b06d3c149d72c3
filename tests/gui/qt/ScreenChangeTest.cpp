// A window moved to a screen of another scale: the backend tells the core,
// which makes the picture's pixels for that scale, and the screen shows
// them one for one. Qt's offscreen platform has screens of two scales side
// by side when tests.cmake gives it two-screens.json, and says so in
// POTTERINKO_EXPECTED_SCREENS; a run told nothing has one screen, and
// leaves this out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Access.h"
#include "platform/core/Presentation.h"
#include "platform/qt/robot/QtInspector.h"
#include "platform/seam/Inspector.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"

namespace {

using ScreenChangeTest = GameFixture;

// How many of the grab's pixels, from the picture control's corner on,
// are not the ones the core makes for the grab's scale.
int PixelsNotMadeForTheScale(const Inspector::Grab& grab)
{
    const TDevicePicture made = DevicePicture(TCoreAccess::Pixels(*Form1->faceImg->Picture()).image, grab.ratio);
    const int left = static_cast<int>(Form1->faceImg->Left() * grab.ratio);
    const int top = static_cast<int>(Form1->faceImg->Top() * grab.ratio);
    if (made.width == 0 || left + made.width > grab.width || top + made.height > grab.height) return -1;
    int different = 0;
    for (int y = 0; y < made.height; ++y)
        for (int x = 0; x < made.width; ++x)
            different +=
                (grab.pixels[std::size_t(top + y) * std::size_t(grab.width) + std::size_t(left + x)] & 0xFFFFFF) !=
                (made.pixels[std::size_t(y) * std::size_t(made.width) + std::size_t(x)] & 0xFFFFFF);
    return different;
}

TEST_F(ScreenChangeTest, ThePictureFollowsTheWindowToAScreenOfAnotherScale)
{
    const char* expected = std::getenv("POTTERINKO_EXPECTED_SCREENS");
    const std::vector<QtInspector::Screen> screens = QtInspector::Screens();
    if (!expected) {
        ASSERT_EQ(screens.size(), 1u) << "a run told nothing has one screen";
        GTEST_SKIP() << "one screen: tests.cmake runs this again on two";
    }
    ASSERT_EQ(screens.size(), std::size_t(std::stoi(expected)));

    StartProgram();
    const int left = Form1->Left(), top = Form1->Top();
    std::vector<QtInspector::Screen> route = screens;
    route.push_back(screens.front());  // and back
    for (std::size_t i = 0; i < route.size(); ++i) {
        const QtInspector::Screen& screen = route[i];
        SCOPED_TRACE("screen " + std::to_string(i) + " of the route, scale " + std::to_string(screen.scale));
        Form1->Left = screen.left + left - screens.front().left;
        Form1->Top = screen.top + top - screens.front().top;
        Robot::ProcessEvents();
        const Inspector::Grab grab = Inspector::GrabWindow(Form1);
        // Qt 6.8's offscreen platform puts the window on the screen but
        // leaves its own scale at 1: nothing changes for the game to follow.
        if (grab.ratio != screen.scale && QtInspector::ScaleOfScreenUnder(Form1) == screen.scale)
            GTEST_SKIP() << "this Qt's offscreen platform gives a window on a screen of scale " << screen.scale
                         << " the scale " << grab.ratio;
        EXPECT_EQ(grab.ratio, screen.scale) << "the window is on the screen it was moved to";
        EXPECT_EQ(PixelsNotMadeForTheScale(grab), 0);
    }
}

}  // namespace
