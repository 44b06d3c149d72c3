// Chatting with the plant, once a day.
#pragma once

#include "game/GameState.h"

// One stage's chat: shows one box and returns the stat change it earned.
using TStageChat = TEffect (*)();

// Indexed by Stage 0 to 8.
extern const TStageChat StageChats[9];
extern const char* const RefusalLines[7];
extern const TEffect ChatOutcomes[15];

// The chat button: the stage's chat once a day, a refusal after that.
void Chat();
// Shows a refusal line chosen from `water`, `traitB` and one random draw.
void RefuseChat(int water, int traitB);
