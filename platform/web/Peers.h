// The web backend's peers: the core's windows and controls as elements of
// the page (Bridge.h), and what its parts share about them.
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/core/Backend.h"

class WebPeer : public TPeer {
public:
    explicit WebPeer(int id) : id_(id) {}
    int Id() const { return id_; }

protected:
    const int id_;
};

// The page's number for a window or a control, or 0 while it has no peer.
int IdOf(const TForm& form);
int IdOf(const TControl& control);

std::unique_ptr<TPeer> MakeWebPeer(TForm& form);
std::unique_ptr<TPeer> MakeWebPeer(TLabel& label);
std::unique_ptr<TPeer> MakeWebPeer(TButton& button);
std::unique_ptr<TPeer> MakeWebPeer(TRadioGroup& group);
std::unique_ptr<TPeer> MakeWebPeer(TMemo& memo);
std::unique_ptr<TPeer> MakeWebPeer(TImage& image);

// The control with the page's number `id`, among every window's; null
// when there is none (any more).
TControl* ControlWithId(int id);
TForm* FormWithId(int id);
// Measures every label again, once a face its text needed has loaded.
void RefitLabels();
