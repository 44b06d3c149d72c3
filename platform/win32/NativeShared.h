// What the Native*.cpp files share inside the Win32 backend: the record
// kept for each window and control, DPI scaling and fonts. Includes
// <windows.h>; never included beside the platform's headers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/Native.h"

namespace native {

// One window or control of ours.
struct Record {
    Kind kind = Kind::Label;
    bool form = false;
    Events* events = nullptr;
    int left = 0, top = 0, width = 0, height = 0;  // design pixels
    Font font;
    bool hasFont = false;
    HFONT hfont = nullptr;  // made for the window's DPI, shared (FontFor)
    UINT dpi = 96;  // a form's screen's, as last told
    bool destroying = false;  // a form whose controls go with it
    std::vector<HWND> items;  // a radio group's buttons
    int checked = -1;  // a radio group's checked item
    std::u16string caption;  // a radio group's caption
    const std::uint32_t* pixels = nullptr;  // a picture's
    int pixelWidth = 0, pixelHeight = 0;
    bool syncing = false;  // the program, not the player, changes a memo's text
    HWND lastFocus = nullptr;  // a form's focused control when it was last active
};

Record* RecordOf(HWND window);
Record& NewRecord(HWND window);
void ForgetRecord(HWND window);

// The window's dots per inch (a control's: its form's), and design pixels
// scaled to it.
UINT DpiOf(HWND window);
int Scaled(int designPixels, UINT dpi);

// A font for `font` at `dpi`, with the installed or the bundled face
// standing in for the Windows name; the caller deletes it.
HFONT MakeFont(const Font& font, UINT dpi);
// The same, made once for each font and DPI and kept until Stop.
HFONT FontFor(const Font& font, UINT dpi);
void ForgetFonts();
// A memory device context for measuring text, made once: measuring needs
// no window.
HDC MeasuringDc();
// The face that stands in for a Windows font name on this system.
std::wstring StandInFace(const Font& font);
// The font the boxes are lettered in, and the radio items' layout (Start).
const Font& BoxFont();
ItemLayout ItemLayoutRule();
// The height of a line of text in `font` (null: the system's), in device pixels.
int TextHeight(HFONT font);

// Gives the window the role a screen reader announces (ROLE_SYSTEM_...).
void AnnotateRole(HWND window, long role);

// Lays the group's items out: one column, the height below the caption
// shared evenly.
void ArrangeItems(HWND group);

inline std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string Utf16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

// Window classes of our own.
extern const wchar_t FormClass[];
extern const wchar_t PictureClass[];

}  // namespace native
