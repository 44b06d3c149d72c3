// The one seam between the platform's core and a backend that shows its
// windows (Qt on Linux, Win32 on Windows). The core keeps every control's
// state; a backend makes one peer per window and control, which shows that
// state and is told of each change, and it reports what the player does
// through PlayerInput.h. With no backend the core runs windowless: every
// box is answered through the hooks (Hooks.h) and the message loop only
// runs what was posted to it.
//
// The boxes are modal and return their answer, as the program's code
// expects of them. A backend whose system can only wait for an answer
// through its own asynchronous loop (a browser) waits inside these calls by
// the means its toolchain offers; nothing in the core assumes a nested loop.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

enum class TChange : int {
    Bounds,         // Left, Top, Width, Height (forms: position and client size)
    Enabled,
    Visible,
    Font,
    TabOrder,
    Accessibility,  // AccessibleName, AccessibleDescription, or a label's ReadWith
    Caption,        // labels, buttons, radio groups, forms
    Alignment,      // labels: Alignment or AutoSize
    Appended,       // radio groups and memos: one item or line added at the end
    Cleared,        // radio groups and memos: every item or line removed
    ItemIndex,      // radio groups
    Picture,        // images: a new bitmap, or its pixels drawn on
    FrameStyle,     // forms: BorderStyle or FormStyle
    Shown,          // forms: Show, which also brings the window to the front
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

    // One peer per window and control, made once the window or control is
    // whole; each reads the state it starts from.
    virtual std::unique_ptr<TPeer> MakePeer(TForm& form) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TLabel& label) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TButton& button) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TRadioGroup& group) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TMemo& memo) = 0;
    virtual std::unique_ptr<TPeer> MakePeer(TImage& image) = 0;

    // The boxes, modal to `owner` (which may still be hidden, or null).
    // MB_OK gives IDOK; MB_YESNO gives IDYES or IDNO and has no other way out.
    virtual int ShowMessageBox(TForm* owner, const AnsiString& text, const AnsiString& caption, UINT type) = 0;
    // The edit line on OK, nothing on cancel or close.
    virtual std::optional<AnsiString> ShowInputBox(TForm* owner, const AnsiString& caption, const AnsiString& prompt,
                                                   const AnsiString& defaultText) = 0;
    // The error icon and OK.
    virtual void ShowErrorBox(TForm* owner, const AnsiString& caption, const AnsiString& message) = 0;

    // Handles the system's events until QuitMessageLoop.
    virtual void RunMessageLoop() = 0;
    virtual void QuitMessageLoop() = 0;
    // Runs `task` from the message loop, after the events already waiting.
    virtual void Post(std::function<void()> task) = 0;
};
