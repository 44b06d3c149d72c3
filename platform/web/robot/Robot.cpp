// The robot on the web backend: the player's clicks, keys and typing as
// DOM events on the page's real elements (robot.js), reaching only what a
// player could reach. The page posts what the player did to the program's
// loop; the robot then runs it, as the page's loop would, right away.
#include "platform/seam/Robot.h"

#include <emscripten.h>

#include <stdexcept>

#include "platform/core/Platform.h"
#include "platform/seam/TestSeam.h"
#include "platform/web/Backend.h"
#include "platform/web/Peers.h"

namespace {

// clang-format off
EM_JS(void, robot_click, (int id), { PotterinkoRobot.click(PotterinkoRobot.controlElement(id)); });
EM_JS(void, robot_click_item, (int id, int index), { PotterinkoRobot.clickItem(id, index); });
EM_JS(void, robot_press_key, (int id, int key, int modifiers), { PotterinkoRobot.pressOn(id, key, modifiers); });
EM_JS(void, robot_close, (int id), { PotterinkoRobot.closeForm(id); });
EM_JS(void, robot_type, (int id, const char16_t* text, int length), {
    PotterinkoRobot.typeInto(PotterinkoRobot.controlElement(id), PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(int, robot_shown_text_length, (int id), { return PotterinkoRobot.shownText(id).length; });
EM_JS(void, robot_shown_text, (int id, char16_t* out), {
    const shown = PotterinkoRobot.shownText(id);
    for (let i = 0; i < shown.length; ++i) HEAPU16[(out >> 1) + i] = shown.charCodeAt(i);
});
EM_JS(int, robot_takes_input, (int id), {
    return PotterinkoRobot.reachable(PotterinkoRobot.controlElement(id)) ? 1 : 0;
});
// clang-format on

}  // namespace

namespace Robot {

void Start(int&, char**)
{
    StartPlatform();
    static_cast<WebBackend*>(CurrentBackend())->LeaveLoopToRobot();
    TestSeam::Install();
}

void Stop()
{
    TestSeam::Reset();
    TestSeam::Uninstall();
    StopCore();
}

void Click(TControl* control)
{
    robot_click(IdOf(*control));
    ProcessEvents();
}

void ClickItem(TRadioGroup* group, int index)
{
    if (index < 0 || index >= group->Items->Count()) throw std::out_of_range("no such radio item");
    robot_click_item(IdOf(*group), index);
    ProcessEvents();
}

void PressKey(TControl* control, Key key)
{
    robot_press_key(IdOf(*control), static_cast<int>(key), NoModifier);
    ProcessEvents();
}

void CloseWindow(TForm* form)
{
    robot_close(IdOf(*form));
    ProcessEvents();
}

void EditMemo(TMemo* memo, const std::u16string& text)
{
    robot_type(IdOf(*memo), text.data(), static_cast<int>(text.size()));
    ProcessEvents();
}

std::u16string ShownText(TControl* control)
{
    const int id = IdOf(*control);
    std::u16string text(static_cast<std::size_t>(robot_shown_text_length(id)), u'\0');
    robot_shown_text(id, text.data());
    return text;
}

bool TakesInput(TControl* control) { return robot_takes_input(IdOf(*control)) != 0; }

void ProcessEvents()
{
    RunPostedTasks();
    TestSeam::RethrowEscapedFault();
}

}  // namespace Robot
