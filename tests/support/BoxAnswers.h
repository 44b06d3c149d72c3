// A box asked for as the program asks for it, and the answer it was given:
// a box returns none, the answer goes where the asking rule says; these
// keep it for the test, which reads it once the box has been answered.
#pragma once

#include "platform/Dialogs.h"

// The answer to a message box (IDOK, IDYES or IDNO); throws
// TestSeam::Unanswered when the box is still open.
int AnswerOf(HWND owner, const char* text, const char* caption, UINT type);
// The input box's text.
AnsiString AnswerOf(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText);
