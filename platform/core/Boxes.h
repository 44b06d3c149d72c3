// The one box that may be open, as the core keeps it: plain data (what it
// shows and where the program goes on once it is answered), so that it
// could be shown again from that data alone.
#pragma once

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/core/BoxLook.h"

struct TOpenBox {
    TBoxKind kind = TBoxKind::Ok;
    TForm* owner = nullptr;  // the window it is modal to, or none
    AnsiString caption;
    AnsiString text;  // the message, or the input box's prompt
    AnsiString defaultText;  // the input box's
    TAnswered then = nullptr;
    int data = 0;
};

// Opens `box`: it is shown (or, through the hooks, answered in its place),
// and the call returns. One box at a time: a second is a logic error.
void OpenBox(const TOpenBox& box);
// The open box, or null.
const TOpenBox* OpenBoxNow();
// Closes the open box unanswered, as the end of the program does.
void DropOpenBox();
