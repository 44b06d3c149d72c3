// The robot on the web backend: the player's clicks, keys and typing as
// DOM events on the page's real elements (robot.js), reaching only what a
// player could reach. The page calls the program from its event handlers,
// so each is done once the event has been sent; what the program posts to
// its loop waits for the robot, which runs it itself, from the test's own
// stack, and the run's end is the test's (TestSeam::Reset), not the page's.
#include "platform/seam/Robot.h"

#include <stdexcept>

#include "platform/core/Access.h"
#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"
#include "platform/seam/TestSeam.h"
#include "platform/web/Backend.h"
#include "platform/web/robot/Keys.h"
#include "platform/web/robot/PageBridge.h"

namespace Robot {

void Start(int&, char**)
{
    StartWebBackend();
    TestSeam::Install();
    Hooks().robotRunsPosted = true;
    Hooks().messageLoop = [] { RunPostedTasks(); };
}

void Stop()
{
    TestSeam::Reset();
    TestSeam::Uninstall();
    StopCore();
}

void Click(TControl* control)
{
    robot_click(TCoreAccess::Widget(*control));
    ProcessEvents();
}

void ClickItem(TRadioGroup* group, int index)
{
    if (index < 0 || index >= group->Items->Count()) throw std::out_of_range("no such radio item");
    robot_click_item(TCoreAccess::Widget(*group), index);
    ProcessEvents();
}

void PressKey(TControl* control, Key key)
{
    const web::KeyName name = web::NameOf(key);
    robot_press_on(TCoreAccess::Widget(*control), name.key.data(), web::Length(name.key), name.code.data(),
                   web::Length(name.code), false, false);
    ProcessEvents();
}

void CloseWindow(TForm* form)
{
    robot_close_form(TCoreAccess::Widget(*form));
    ProcessEvents();
}

void EditMemo(TMemo* memo, const std::u16string& text)
{
    robot_type_into(TCoreAccess::Widget(*memo), text.data(), web::Length(text));
    ProcessEvents();
}

std::u16string ShownText(TControl* control) { return web::Taken(robot_shown_text(TCoreAccess::Widget(*control))); }

bool TakesInput(TControl* control) { return robot_takes_input(TCoreAccess::Widget(*control)); }

void ProcessEvents()
{
    RunPostedTasks();
    TestSeam::RethrowEscapedFault();
}

}  // namespace Robot
