// The robot on the Win32 backend: real mouse and key input through
// Windows, on the real windows.
#include "platform/seam/Robot.h"

#include <stdexcept>

#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"
#include "platform/core/Presentation.h"
#include "platform/seam/TestSeam.h"
#include "platform/win32/Backend.h"
#include "platform/win32/robot/WindowOf.h"

namespace Robot {

namespace {

native::robot::Key NativeKey(Key key) { return static_cast<native::robot::Key>(key); }

// What the windows were sent, then what was posted to the program's loop,
// then what that brought.
void RunEvents()
{
    native::robot::Settle();
    RunPostedTasks();
    native::robot::Settle();
}

// The program's message loop while a test drives it, until the program
// ends. What is posted runs here and when the robot processes events, not
// in the middle of a click, as on the windowless platform: a test sees a
// posted task run where it lets it.
void MessageLoop()
{
    while (Application && !Application->Terminated()) {
        RunEvents();
        if (Application && !Application->Terminated()) native::robot::WaitForInput();
    }
}

}  // namespace

void Start(int&, char**)
{
    StartPlatform();
    TestSeam::Install();
    Hooks().robotRunsPosted = true;
    Hooks().messageLoop = MessageLoop;
}

void Stop()
{
    TestSeam::Reset();
    TestSeam::Uninstall();
    StopPlatform();
}

// A control of a window never shown has no window of its own, and the
// player cannot reach it: clicks and keys on it go nowhere.

void Click(TControl* control)
{
    if (native::Window window = WindowOf(*control)) native::robot::Click(window);
    TestSeam::RethrowEscapedFault();
}

void ClickItem(TRadioGroup* group, int index)
{
    if (index < 0 || index >= group->Items->Count()) throw std::out_of_range("no such radio item");
    if (!WindowOf(*group)) return;
    const auto items = native::robot::Items(WindowOf(*group));
    native::robot::Click(items.at(static_cast<std::size_t>(index)), true);
    TestSeam::RethrowEscapedFault();
}

void PressKey(TControl* control, Key key)
{
    native::Window target = WindowOf(*control);
    if (!target) return;
    if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        const auto items = native::robot::Items(target);
        const int checked = group->ItemIndex();
        if (!items.empty()) target = items[static_cast<std::size_t>(checked >= 0 ? checked : 0)];
    }
    native::robot::Focus(target);
    native::robot::PressKey(NativeKey(key), 0);
    TestSeam::RethrowEscapedFault();
}

void CloseWindow(TForm* form)
{
    if (native::Window window = WindowOf(*form)) native::robot::Close(window);
    TestSeam::RethrowEscapedFault();
}

void EditMemo(TMemo* memo, const std::u16string& text)
{
    if (native::Window window = WindowOf(*memo)) native::robot::Type(window, text);
}

std::u16string ShownText(TControl* control)
{
    native::Window window = WindowOf(*control);
    if (!window) return {};
    std::u16string text = native::robot::Text(window);
    // A button or a group shows "&&" as one "&".
    if (dynamic_cast<TButton*>(control) || dynamic_cast<TRadioGroup*>(control)) return UnescapeAmpersands(text);
    return text;
}

bool TakesInput(TControl* control)
{
    native::Window window = WindowOf(*control);
    return window && native::robot::TakesInput(window);
}

void ProcessEvents()
{
    RunEvents();
    TestSeam::RethrowEscapedFault();
}

}  // namespace Robot
