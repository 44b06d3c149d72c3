// The picture work that the benchmarks measure, in time and in
// instructions, and the bytes its memcpy floors copy.
#pragma once

#include <cstddef>

#include "game/GameState.h"
#include "platform/Controls.h"

// A stage 8 plant with its fruit and its ending: every plant layer is
// drawn, so the composition draws all eight tiles.
constexpr int AllLayers[LayerCount] = {2, 6, 7, 9, 12, 17};

inline std::size_t PixelBytes(int width, int height) { return static_cast<std::size_t>(width) * height * 4; }

// What one composition copies: the background (clipped to the buffer),
// eight 64 by 64 tiles, and the buffer (clipped to faceImg's bitmap).
// The program must be running.
std::size_t ComposedBytes();
// The tile sheet's 9 by 3 tiles.
std::size_t SheetBytes();

// The cutting of BuildTileSheet on a sheet already read: 27 copies of a
// square into the tile bitmap, each added to `list` with its mask.
void CutTileSheet(const TBitmap& sheet, TImageList& list);
