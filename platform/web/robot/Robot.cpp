// The robot on the web backend: the player's clicks, keys and typing as
// DOM events on the page's real elements (robot.js), reaching only what a
// player could reach.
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
EM_JS(void, robot_click_item, (int id, int index), {
    const control = PotterinkoUi.controls.get(id);
    PotterinkoRobot.click(control?.items[index]?.input ?? null);
});
EM_JS(void, robot_press_key, (int id, int key, int modifiers), {
    const control = PotterinkoUi.controls.get(id);
    if (!control) return;
    let target = control.element;
    if (control.kind === 2) target = control.items[Math.max(0, control.checked)]?.input ?? target;
    if (PotterinkoRobot.reachable(target)) target.focus();
    PotterinkoRobot.press(target, key, modifiers);
});
EM_JS(void, robot_close, (int id), {
    const form = PotterinkoUi.forms.get(id);
    PotterinkoRobot.click(form ? form.close : null);
});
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
    TestSeam::Install();
    // The page's loop does not block: in the tests the seam runs what is
    // posted, until the program ends.
    TestSeam::RunLoopWith([] { RunPostedTasks(); });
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
    TestSeam::RethrowEscapedFault();
}

void ClickItem(TRadioGroup* group, int index)
{
    if (index < 0 || index >= group->Items->Count()) throw std::out_of_range("no such radio item");
    robot_click_item(IdOf(*group), index);
    TestSeam::RethrowEscapedFault();
}

void PressKey(TControl* control, Key key)
{
    robot_press_key(IdOf(*control), static_cast<int>(key), NoModifier);
    TestSeam::RethrowEscapedFault();
}

void CloseWindow(TForm* form)
{
    robot_close(IdOf(*form));
    TestSeam::RethrowEscapedFault();
}

void EditMemo(TMemo* memo, const std::u16string& text)
{
    robot_type(IdOf(*memo), text.data(), static_cast<int>(text.size()));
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
