// The platform's own way into the controls and bitmaps, for the core's
// code, the backends and the test seam; the program never uses it.
#pragma once

#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/core/Peers.h"
#include "platform/core/Pixels.h"

struct TCoreAccess {
    static TPeer* Peer(const TControl& control) { return control.peer_.get(); }
    static TPeer* Peer(const TForm& form) { return form.peer_.get(); }
    // The backend's widget showing the window or control; 0 while it has none.
    static TWidget Widget(const TControl& control) { return control.peer_ ? control.peer_->Widget() : 0; }
    static TWidget Widget(const TForm& form) { return form.peer_ ? form.peer_->Widget() : 0; }
    static TForm* Form(const TControl& control) { return control.form_; }
    // The window's controls, in creation order.
    static const std::vector<TControl*>& Controls(const TForm& form) { return form.controls_; }
    // The application's windows, in creation order.
    static const std::vector<TForm*>& Forms(const TApplication& application) { return application.forms_; }
    // Whether Run went on to the message loop, which then answers the boxes.
    static bool LoopEntered(const TApplication& application) { return application.loopEntered_; }
    static TBitmapPixels& Pixels(const TBitmap& bitmap) { return *bitmap.pixels_; }
    static TBitmapPixels& Pixels(const TCanvas& canvas) { return *canvas.pixels_; }
    // The label whose caption a screen reader hears first, before this one's.
    static TLabel* ReadBy(const TLabel& label) { return label.readBy_; }
    // Bounds that a backend worked out itself (an auto-sized label fitted to
    // its text): kept without telling the peer again.
    static void SetFittedBounds(TControl& control, int left, int top, int width, int height);

    // Windows are made late (Backend.h). The window's own peer, where it
    // has none yet: when shown, or as the owner of a box.
    static void MakeWindow(TForm& form);
    // The window's peer and its controls' peers: when it is first shown.
    static void MakeControls(TForm& form);
    // One control's peer, where its window's controls are made.
    static void MakeControl(TControl& control);
};

// The window's tab stops in the order the player moves through them: by
// TabOrder, then creation; controls with no tab order are left out.
std::vector<TControl*> TabOrdered(const TForm& form);
