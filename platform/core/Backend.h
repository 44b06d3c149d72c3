// The one seam between the platform's core and a backend that shows its
// windows (Qt on Linux, Win32 on Windows). The core keeps every control's
// state; a backend makes one peer per window and control, which shows that
// state and is told of each change, and it reports what the player does
// through PlayerInput.h. With no backend the core runs windowless: every
// box is answered through the hooks (Hooks.h) and the message loop only
// runs what was posted to it.
//
// The rules below hold for every backend. The core keeps them; a backend
// only has to keep its side of each.
//
// Windows are made late, once, whole. A window's peer is made when the
// window is first shown or first needed as the owner of a box; its
// controls' peers when it is first shown (or, for a control added later,
// when the control is made on a window already shown). Each peer starts
// from the state it is given, all of it, and is told of changes from then
// on. A window that is never shown is never made.
//
// One box at a time. The core opens no box while another is open. While
// one is open it runs no task posted to the message loop and takes no
// input from the player (TakesInput is false): what was posted meanwhile
// runs once the box has closed. The backend calls BoxOpened() (Platform.h)
// once its box is on screen and modal.
//
// Boxes return their answer. A backend whose system can wait only through
// its own asynchronous loop (a browser) suspends inside its box functions
// by the means its toolchain gives (emscripten's Asyncify or JSPI). As only
// one box is ever open, only one suspension is ever in flight; whatever the
// core runs while it is (BoxOpened's notice) opens no box.
//
// The message loop need not block. RunMessageLoop either handles the
// system's events until Terminate, or returns at once to a system that
// runs its own loop. Terminate always reaches the backend once the program
// asks to end: a blocking loop then returns; a system with its own loop
// ends the program (StopCore) once the running handler has returned. The
// code after WinMain must not assume that the loop has ended.
//
// Texts cross as UTF-16. The core converts the boxes' texts; the naming
// box returns the edit line as typed, and the core keeps it to one line
// and converts it to code page 932, once, for every backend.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

enum class TChange : int {
    Bounds,  // Left, Top, Width, Height (forms: position and client size)
    Enabled,
    Visible,
    Font,
    TabOrder,
    Accessibility,  // AccessibleName, AccessibleDescription, or a label's ReadWith
    Caption,  // labels, buttons, radio groups, forms
    Alignment,  // labels: Alignment or AutoSize
    Appended,  // radio groups and memos: one item or line added at the end
    Cleared,  // radio groups and memos: every item or line removed
    ItemIndex,  // radio groups
    Picture,  // images: a new bitmap, or its pixels drawn on
    FrameStyle,  // forms: BorderStyle or FormStyle
    Shown,  // forms: Show, which also brings the window to the front
    Destroying,  // forms: the window goes next, with every control on it
};

class TPeer {
public:
    virtual ~TPeer() = default;
    // The control or window's state changed in `what`; the peer reads the
    // new state from it. Never called while the peer is being made.
    virtual void Changed(TChange what) = 0;
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // One peer per window and control, each made from the whole state it
    // is given. A control's peer is made after its window's; a window's
    // controls' peers go before its own.
    virtual std::unique_ptr<TPeer> MakePeer(TForm& form) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TLabel& label) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TButton& button) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TRadioGroup& group) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TMemo& memo) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TImage& image) = 0;

    // The boxes, modal to `owner` (which has a peer, or is null), in the
    // game's own words for the buttons. MB_OK gives IDOK; MB_YESNO gives
    // IDYES or IDNO and has no other way out.
    virtual int ShowMessageBox(TForm* owner, const std::u16string& text, const std::u16string& caption, UINT type) = 0;
    // The edit line as typed, on OK; nothing on cancel or close.
    virtual std::optional<std::u16string> ShowInputBox(TForm* owner, const std::u16string& caption,
                                                       const std::u16string& prompt,
                                                       const std::u16string& defaultText) = 0;
    // The error icon and OK.
    virtual void ShowErrorBox(TForm* owner, const std::u16string& caption, const std::u16string& message) = 0;

    // Handles the system's events until Terminate, or returns at once.
    virtual void RunMessageLoop() = 0;
    // The program asks to end (see above); called once a run.
    virtual void Terminate() = 0;
    // Runs `task` from the message loop, after the events already waiting.
    virtual void Post(std::function<void()> task) = 0;
};
