// What the plant's picture shows, in words, for screen readers.
#pragma once

#include "game/GameState.h"
#include "platform/SysUtils.h"

// Describes the picture that ComposePicture draws from the same tiles: the
// plant as its six layers show it, then the weather, then the umbrella.
AnsiString DescribePicture(const int layers[LayerCount], int weatherTile, int umbrellaTile);
