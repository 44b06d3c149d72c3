// What the Win32 backend's files share: the record kept for each of the
// core's widgets and the native window showing it, design pixels scaled by
// each window's DPI, the fonts, the dialog manager's keys. Includes
// <windows.h>, whose macros (MB_OK, IDYES, RGB, MessageBoxA) clash with
// the platform's public headers: beside it stand only the core's plain
// contract (Backend.h, PlayerInput.h) and the robot's inside.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/AccessKeys.h"
#include "platform/core/Backend.h"

namespace native {

// One widget: a window, or a control on one.
struct Record {
    TWidget widget = 0;
    HWND window = nullptr;
    bool form = false;
    TWidgetKind kind = TWidgetKind::Label;  // a control's
    TWidget parent = 0;  // a control's window
    TBounds bounds;  // design pixels: a window's client area on the screen, a control's place in its window
    TShownFont font;
    HFONT hfont = nullptr;  // shared (FontFor)

    // A window's.
    UINT dpi = 96;  // its screen's, as last told
    bool enabled = true;  // as the program wants it; an open box disables it meanwhile
    std::vector<TWidget> controls;  // in the order they were made, which is the order Tab takes
    bool reordered = false;  // Tab takes another order (SetTabOrder)
    HWND lastFocus = nullptr;  // the control focused when it was last active

    // A radio group's: its buttons, siblings in the window over the group's frame.
    std::vector<HWND> items;
    std::vector<TBounds> itemBounds;  // design pixels within the group
    int checked = -1;

    bool syncing = false;  // a memo's text changed by the program, not the player

    // What a screen reader is told beyond what Windows finds by itself.
    std::u16string accessibleName, accessibleDescription;
    bool unheard = false;
};

// Kept from the native window's creation until DestroyForm or
// DestroyControl; each native window of ours is found by its handle.
Record& NewRecord(TWidget widget, HWND window);
Record* RecordOf(TWidget widget);
// The record of a native window of ours (a radio item: its group's), or null.
Record* RecordOf(HWND window);
void ForgetRecord(TWidget widget);
// A radio item of the group, found by its window as the group.
void NewItem(Record& group, HWND item);
void ForgetItems(Record& group);
void ForEachForm(const std::function<void(Record&)>& visit);

// The window's screen's dots per inch (a control: its window's), and
// design pixels scaled to it.
UINT DpiOf(const Record& record);
int Scaled(int designPixels, UINT dpi);
// A control's bounds, or a radio item's within its group, as device pixels of `dpi`.
RECT ScaledRect(const TBounds& bounds, UINT dpi);

// A font of the core's at `dpi`, the installed face or its stand-in; made
// once for each font and DPI, kept until ForgetFonts.
HFONT FontFor(const TShownFont& font, UINT dpi);
void ForgetFonts();
// One memory device context, for measuring texts with no window.
HDC MeasuringDc();

// The window takes input unless the program disabled it or a box is open.
void EnableAsWanted(Record& form);
// Letters and places the window's controls again at its DPI.
void Relayout(const Record& form);
// Places the radio group's items over it at the window's DPI.
void ArrangeItems(const Record& group);
// One more item of the group, placed after `after` in the tab order (or,
// with none, last), lettered, enabled and shown as its group is.
HWND MakeItem(Record& group, HWND after, const std::u16string& text, bool checked);
// The picture's window class, registered once.
const wchar_t* PictureClass();
// Gives the window the role a screen reader announces (ROLE_SYSTEM_...).
void AnnotateRole(HWND window, long role);

// The open box's dialog, or null.
HWND BoxWindow();
// Tab, the arrows, Enter, Escape and the access keys move and press as
// in a dialog, in every window of ours and the box: true when the dialog
// manager took the message.
bool ToDialogManager(MSG& message);

// UTF-16 as Windows takes it, with no copy.
inline const wchar_t* WideText(const std::u16string& text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
std::u16string TextOf(HWND window);

}  // namespace native
