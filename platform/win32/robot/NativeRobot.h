// The Win32 robot's and inspector's inside: real input and the windows'
// own state, through the Windows API, in plain C++ types, so that the
// robot and the inspector, which know the platform's headers, never see
// <windows.h> (its macros clash with them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

namespace native {

using Window = void*;  // an HWND

}  // namespace native

namespace native::robot {

// The native window showing the core's widget; null while it has none.
Window WindowOf(TWidget widget);

enum class Key { Tab, Return, Enter, Escape, Space, Up, Down, Home, V };
enum Modifier : unsigned { Shift = 1, Control = 2, Keypad = 4 };

// Handles every message waiting, and those the handling brings, until the
// queue stays empty a moment.
void Settle();
// Waits a moment for input to come, or less if it comes.
void WaitForInput();

// A left click at the middle of the window (a radio item: its circle): a
// disabled or hidden window, or one in a disabled window, never gets it.
void Click(Window window, bool onTheLeft = false);
// The window gets the keyboard focus, its top-level window the foreground.
void Focus(Window window);
// A key pressed and released, through Windows' own input, on whatever has
// the focus.
void PressKey(Key key, unsigned modifiers);
// The close command of the window's title bar.
void Close(Window window);
// Sets the window's text as if the player had typed it over the old one.
void Type(Window window, const std::u16string& text);

// A radio group's items, in order.
std::vector<Window> Items(Window group);

std::u16string Text(Window window);
bool TakesInput(Window window);
Window FocusWindow();
void SetClipboard(const std::u16string& text);

// The open box of ours (a dialog of this thread that is shown and takes
// input), or none.
Window OpenBox();
// Its buttons, left to right, and its edit line.
std::vector<Window> BoxButtons(Window box);
Window BoxEdit(Window box);
Window Owner(Window window);
// Whether every other shown window of ours is disabled while the box is open.
bool BlocksEveryWindow(Window box);

struct Rect {
    int left, top, width, height;
};
// The client area on the screen, in device pixels.
Rect ClientOnScreen(Window window);
Rect WindowRectOnScreen(Window window);
bool IsTopmost(Window window);
bool IsFixedSize(Window window);
bool HasIcon(Window window);
bool IsShown(Window window);
unsigned Dpi(Window window);

struct Accessible {
    long role = 0;  // ROLE_SYSTEM_...
    std::u16string name, description;
    bool invisible = false;
};
Accessible ReadAccessible(Window window);
// Whether Windows takes the annotations that name and describe controls.
bool TakesAccessibilityAnnotations();
// Windows' name of a role: "push button", ...
std::string RoleName(long role);

// The window's client area as painted, 0xAARRGGBB, in device pixels.
std::vector<std::uint32_t> Grab(Window window, int& width, int& height);

// The face the window's font resolves to, as Windows chose it.
std::u16string FontFace(Window window);
// Whether the window's text, in its font, fits the room it has.
bool TextFits(Window window, const std::u16string& text, int room);
// The memo's lines that lie outside what it shows.
std::vector<std::u16string> MemoLinesCut(Window memo);

}  // namespace native::robot
