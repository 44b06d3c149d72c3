// The Win32 backend's peers, and what its parts share about them. Knows
// the platform's headers and the native layer's, never <windows.h>.
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/core/Backend.h"
#include "platform/win32/Native.h"

class Win32Peer : public TPeer {
public:
    explicit Win32Peer(native::Window window) : window_(window) {}
    ~Win32Peer() override;
    native::Window Window() const { return window_; }

protected:
    native::Window window_;
};

// The window showing a form or a control (null while it has no peer).
native::Window WindowOf(const TForm& form);
native::Window WindowOf(const TControl& control);

// Tab moves through the form's controls in their tab order.
void ApplyTabOrder(const TForm& form);

std::unique_ptr<TPeer> MakeWin32Peer(TForm& form);
std::unique_ptr<TPeer> MakeWin32Peer(TLabel& label);
std::unique_ptr<TPeer> MakeWin32Peer(TButton& button);
std::unique_ptr<TPeer> MakeWin32Peer(TRadioGroup& group);
std::unique_ptr<TPeer> MakeWin32Peer(TMemo& memo);
std::unique_ptr<TPeer> MakeWin32Peer(TImage& image);
