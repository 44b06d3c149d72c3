// The inspector: what only real windows show, read the same way on every
// backend that has them (Qt, Win32): the keyboard focus, the real boxes,
// what the desktop and a screen reader are told, and the windows as
// painted. Each backend implements it beside its robot; the windowless
// platform has none of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/seam/Robot.h"

namespace Inspector {

// ---- The keyboard alone, as the player uses it

// A key pressed and released on whatever has the focus in the active window
// (a box or a form), after the events the message loop would have handled
// in between.
void PressFocusedKey(Robot::Key key, unsigned modifiers = Robot::NoModifier);
// The form's control with the focus (null when none has it), and for a
// radio group the focused item.
struct Focus {
    TControl* control;
    int item;  // -1 unless a radio item
};
Focus FocusedControl(TForm* form);
// The clipboard's text, for a paste.
void SetClipboardText(const std::u16string& text);

// ---- The real boxes (TestSeam::UseRealBoxes; TestSeam::WhenBoxOpens runs
// a script inside the next one)

// Whether a box is on screen.
bool BoxIsOpen();
// The open box's button texts, left to right, as shown.
std::vector<std::u16string> ActiveBoxButtons();
void ActiveBoxClick(int buttonIndex);
void ActiveBoxKey(Robot::Key key);
void ActiveBoxCloseButton();  // the title bar's close box
void ActiveBoxType(const std::u16string& text);  // the input box's edit line
std::u16string ActiveBoxTitle();
// Whether the open box belongs to the window (the desktop keeps it above
// it), and how far it blocks the program's windows.
bool ActiveBoxIsOwnedBy(TForm* owner);
enum class Modality { None, Window, Application };
Modality ActiveBoxModality();

// ---- What the desktop is told about the windows

struct Geometry {
    int left, top, width, height;
};
// The client area's position on the screen and its size.
Geometry ClientGeometry(TForm* form);
bool IsStayOnTop(TForm* form);
bool IsFixedSize(TForm* form);
bool HasIcon(TForm* form);
std::u16string WindowTitle(TForm* form);
// Whether the window belongs to `owner`, which the desktop keeps it above.
bool IsOwnedBy(TForm* form, TForm* owner);
// Handles events until the window system shows the window (at most a few
// seconds); false if it never does.
bool WaitUntilExposed(TForm* form);
// Radio item geometry within its group, for the one-column layout.
std::vector<Geometry> RadioItemGeometry(TRadioGroup* group);

// ---- What a screen reader is told

struct AccessibleNode {
    // "Window", "Dialog", "StaticText", "Graphic", "Button", "Grouping",
    // "EditableText", "RadioButton", or the backend's own name of another role.
    std::string role;
    std::u16string name;
    std::u16string description;
    std::vector<AccessibleNode> children;
};
AccessibleNode AccessibleTree(TForm* form);
AccessibleNode AccessibleTree(TControl* control);
// Why this system cannot pass on what the program tells a screen reader;
// empty where it can.
std::string AccessibilityUnavailable();

// ---- The windows as painted

// In device pixels (0xAARRGGBB), and the screen's scale factor.
struct Grab {
    int width, height;
    double ratio;
    std::vector<std::uint32_t> pixels;
};
Grab GrabWindow(TForm* form);
Grab GrabControl(TControl* control);

// The family that the control's font resolves to on this machine (UTF-8).
std::string ResolvedFontFamily(TControl* control);
// The texts of a form's labels, buttons and radio items that do not fit
// their control, measured in its font on this screen (UTF-8, naming the
// kind of control), and the diary lines cut by the memo's edge; empty when
// every text shows whole.
std::vector<std::string> ClippedTexts(TForm* form);

}  // namespace Inspector
