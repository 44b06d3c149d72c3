// The modal boxes: the text-input box and the Win32 message box. A box
// never waits for its answer: asking returns at once, and once the player
// has answered, the message loop runs the function the asking rule named,
// with the answer and the little the rule carries on with. Until then the
// box is modal: nothing else of the program takes input or runs.
#pragma once

#include "platform/Forms.h"
#include "platform/SysUtils.h"

using UINT = unsigned int;

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;  // the error box's icon, as the test seam records that box

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// How the player answered: the button (IDOK, IDCANCEL, IDYES or IDNO) and,
// for the input box, its text: the edit line on OK, the default text on
// cancel or close.
struct TBoxAnswer {
    int Result = IDOK;
    AnsiString Text;
};

// Where the program goes on once a box is answered: one of its own plain
// functions (never a closure), so that an open box is plain data.
using TAnswered = void (*)(const TBoxAnswer& answer, int data);

// Modal to `owner`. MB_OK answers IDOK; MB_YESNO answers IDYES or IDNO and
// has no other way out. `then` (none: nothing follows) gets the answer and
// `data`.
void MessageBoxA(HWND owner, const char* text, const char* caption, UINT type, TAnswered then = nullptr, int data = 0);

// Modal to the main window. Answers IDOK with the edit line, or IDCANCEL
// with `defaultText` on cancel or close.
void InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText, TAnswered then,
              int data = 0);
