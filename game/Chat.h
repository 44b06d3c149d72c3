// Chatting with the plant, once a day.
#pragma once

// The chat button: the stage's chat once a day, a refusal after that.
void Chat();
// Shows a refusal line chosen from `water`, `traitB` and one random draw.
void RefuseChat(int water, int traitB);
