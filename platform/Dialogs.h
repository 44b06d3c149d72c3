// The modal boxes: the text-input box and the Win32 message box.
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

// Modal to `owner`. MB_OK gives IDOK; MB_YESNO gives IDYES or IDNO and has
// no other way out.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// The edit line on OK; `defaultText` on cancel or close.
AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText);
