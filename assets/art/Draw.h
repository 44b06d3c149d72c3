// Shared pieces of the art: canvases in picture coordinates and the paint
// recipes that several tiles use. Internal to the art library.
#pragma once

#include "assets/art/Art.h"
#include "assets/art/Canvas.h"
#include "assets/art/Palette.h"

namespace art {

// Where each kind of tile lies in the composed picture, so that tiles can
// be drawn in picture coordinates and pieces meant to join are drawn
// together and then cut apart.
constexpr Pt CellBottomRight{128, 64};  // the sprout, the seedling, the stem
constexpr Pt CellTopRight{128, 0};  // upper stem, flowers, the grown top
constexpr Pt CellTopMiddle{64, 0};  // the branch reaching left
constexpr Pt CellCentre{64, 64};  // branch end, fruit, endings

// A picture-sized canvas of see-through olive.
Canvas ClearPicture();
// The 64 by 64 square of `c` with its top-left at `corner`.
Image CutTile(const Canvas& c, Pt corner);

// A leaf in two tones split along its midrib, lit half uppermost.
void PaintLeaf(Canvas& c, const Canvas::Leaf& leaf, const Tones& t);
// An eggplant flower facing out: pointed lilac petals round a yellow heart.
void PaintFlower(Canvas& c, Pt centre, int radius, const Tones& petals, int turn);
// A simple five-pointed twinkle.
void PaintSparkle(Canvas& c, Pt centre, int radius, Rgb colour);

void DrawPlantTiles(Tiles& tiles);  // 0 to 9
void DrawFruitTiles(Tiles& tiles);  // 10 to 19
void DrawSkyTiles(Tiles& tiles);  // 20 to 26

}  // namespace art
