// What the player does, on the controls themselves: where each report of
// PlayerInput.h lands, and what the windowless robot calls, having no
// widgets. Each acts only where the player could have acted.
#pragma once

#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"

// Whether the player can reach the control now.
bool TakesInput(const TControl& control);

void PlayerClick(TButton& button);
void PlayerChoose(TRadioGroup& group, int index);
// The memo's shown text is the player's, line by line.
void PlayerEdit(TMemo& memo, std::vector<AnsiString> lines);
void PlayerClose(TForm& form);
