// Chatting with the plant, once a day.
#pragma once

#include "platform/Dialogs.h"

// The chat button: the stage's chat once a day, a refusal after that.
void Chat();
// The stage's chat box answered: the stats change by what the answer
// earned (`earning` names its rows), and the plant has talked today.
void ChatAnswered(const TBoxAnswer& answer, int earning);
// Shows a refusal line chosen from `water`, `traitB` and one random draw.
void RefuseChat(int water, int traitB);
