// The care action a careful player picks, shared by the whole-game test and
// the game benchmark so that both play the same games.
#pragma once

#include "game/GameState.h"
#include "ui/Unit1.h"

// Water when the plant is getting dry, otherwise whatever leaves the water
// alone where possible; returns the item's position in RadioGroup1.
inline int CarefulChoice()
{
    int items = Form1->RadioGroup1->Items->Count();
    int best = 0;
    for (int k = 0; k < items; ++k) {
        int water = CareActions[GameState.Offered[k]].Effect.Water;
        int bestWater = CareActions[GameState.Offered[best]].Effect.Water;
        bool dry = GameState.Water <= 14;
        if (dry ? water > bestWater : water < bestWater) best = k;
    }
    return best;
}
