// The plant's picture: the background and the 27 tiles cut from the tile
// sheet, composed off-screen in PictureBuffer and shown in Form1->faceImg.
#pragma once

#include "game/GameState.h"
#include "platform/Graphics.h"

// Size of one tile, and of the cells of the picture grid.
constexpr int TileSize = 64;
constexpr int TileCount = 27;
constexpr int NoTile = -1;

// Tiles the rules choose by the traits; StageLayers gives the others.
constexpr int TileModestFlower = 4;  // in lsTop at stage 4
constexpr int TileShowyFlowers = 5;
constexpr int TileShrivelledFruit = 10;  // in lsFruit from stage 7
constexpr int TileSmallFruit = 11;
constexpr int TileGoodFruit = 12;
constexpr int TileBigFruit = 13;
constexpr int TileGiantFruit = 14;
constexpr int TileContentEnding = 15;  // in lsEnding at stage 8
constexpr int TileToughEnding = 16;
constexpr int TileTearfulEnding = 17;
constexpr int TilePeacefulEnding = 18;
constexpr int TileDizzyEnding = 19;

// Tiles drawn by this module, whatever the stage.
constexpr int TileRain = 20;
constexpr int TileCloudy = 21;
constexpr int TileSunny = 22;
constexpr int TileUmbrellaUp = 23;
constexpr int TileUmbrellaDown = 24;

// Top-left corner of each slot of Layers in the picture, by TLayerSlot.
struct TCell {
    int x, y;
};
constexpr TCell LayerCells[LayerCount] = {{128, 64}, {128, 0}, {64, 0}, {64, 64}, {64, 64}, {64, 64}};

// Off-screen surface, faceImg's size (193 by 177); never cleared, so pixels
// no composition touches keep what the previous one left.
extern TBitmap* PictureBuffer;
// Read once from "back.bmp".
extern TBitmap* BackBitmap;

// Creates PictureBuffer and BackBitmap, reads "back.bmp", cuts the tiles.
// Throws EFOpenError or EInvalidGraphic when a file cannot be read.
void InitPicture();
// Reads "pat.bmp" and adds its 27 tiles to Form1->ImageList1, row by row.
void BuildTileSheet();
// Background, the six plant layers, the weather, the umbrella; then one
// draw of the result into faceImg.
void ComposePicture(const int layers[LayerCount], TWeather weather, int umbrellaOpen);
// Draws tile `index` into PictureBuffer at (x, y); NoTile draws nothing.
void DrawTile(int x, int y, int index);
void FreePicture();
