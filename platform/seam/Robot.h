// The robot: drives the windows as the player would, with the same words on
// every backend, so a test reads the same whichever one it runs on. Each
// backend implements it beside itself (platform/qt/robot/, and
// WindowlessRobot.cpp here for the platform with no backend, where a click
// reaches the control's state directly). Like the scripted seam, only
// tests, benchmarks, fuzzers and tools link it.
#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/Forms.h"

namespace Robot {

// Starts the platform this robot drives, as the program's entry point
// starts it, and installs the test seam (TestSeam::Install). Once per process.
void Start(int& argc, char** argv);
// Ends it again, after the last test.
void Stop();

enum class Key { Tab, Return, Enter, Escape, Space, Up, Down, Home, V };
// Held with a key.
enum Modifier : unsigned { NoModifier = 0, Shift = 1, Control = 2, Keypad = 4 };

// A left mouse click, as the player gives it: a disabled or hidden control
// or window ignores it.
void Click(TControl* control);
// A click on item `index` of the group.
void ClickItem(TRadioGroup* group, int index);
// A key pressed and released on the control, after giving it the focus
// (a radio group: its selected item, or its first while none is).
void PressKey(TControl* control, Key key);
// The window's close box.
void CloseWindow(TForm* form);
// The player's text typed over the memo's whole text.
void EditMemo(TMemo* memo, const std::u16string& text);

// What the player sees in the control: a caption, or a memo's text.
std::u16string ShownText(TControl* control);
// Whether the player can work the control now: it and its window shown
// and enabled.
bool TakesInput(TControl* control);

// Runs the events that the message loop would run next (deferred closes,
// repaints); rethrows a fault that escaped one of them.
void ProcessEvents();

}  // namespace Robot
