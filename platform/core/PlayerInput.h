// What the player does to the windows, as a backend (or the windowless
// robot) reports it. Each runs as an event from the message loop, and only
// where the player could have done it: on a shown, enabled control of a
// shown, enabled window.
#pragma once

#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"

// Whether the player can reach the control now.
bool TakesInput(const TControl& control);

// A press of the button: its OnClick.
void PlayerClick(TButton& button);
// The player chose item `index` of the group.
void PlayerChoose(TRadioGroup& group, int index);
// The player's own text in the memo, line by line; the memo's peer already
// shows it and is not told again.
void PlayerEdit(TMemo& memo, std::vector<AnsiString> lines);
// The window's close box.
void PlayerClose(TForm& form);
