// The core's peers: one for each window and control the backend shows,
// which turns every change of the control's state into the backend's
// calls (Backend.h), applying the rules of Presentation.h on the way.
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/core/Backend.h"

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
    // The window's screen has another scale, or fonts came that measure
    // the texts anew.
    virtual void Rescaled() {}
    TWidget Widget() const { return widget_; }

protected:
    TWidget widget_ = 0;
};

// The backend's widget for the window, made now with its whole state.
std::unique_ptr<TPeer> MakePeer(TForm& form);
// The control's, on its window, made already.
std::unique_ptr<TPeer> MakePeer(TControl& control);

// The window or control a widget shows, while it lives.
TForm* FormOfWidget(TWidget widget);
TControl* ControlOfWidget(TWidget widget);
