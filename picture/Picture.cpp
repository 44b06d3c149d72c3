/*
 * Sets up the bitmaps and tile images, then repaints the plant's picture back to front on request.
 * InitPicture needs Form1 to exist and must run before ComposePicture, which uses both bitmaps
 * until FreePicture deletes them. DrawTile paints only off-screen, so its tiles reach the window
 * with ComposePicture's final copy.
 */
#include "picture/Picture.h"

#include "picture/PictureDescription.h"
#include "ui/Unit1.h"

TBitmap* PictureBuffer = nullptr;
TBitmap* BackBitmap = nullptr;

namespace {

constexpr int SheetColumns = 9;
constexpr int SheetRows = 3;

constexpr int WeatherTile[3] = {TileSunny, TileCloudy, TileRain};  // by TWeather

}  // namespace

void InitPicture()
{
    PictureBuffer = new TBitmap();
    PictureBuffer->Width = Form1->faceImg->Width;
    PictureBuffer->Height = Form1->faceImg->Height;
    BackBitmap = new TBitmap();
    BackBitmap->LoadFromFile("back.bmp");
    BuildTileSheet();
}

void BuildTileSheet()
{
    TBitmap sheet;
    sheet.LoadFromFile("pat.bmp");
    TBitmap tile;
    tile.Width = TileSize;
    tile.Height = TileSize;
    for (int row = 0; row < SheetRows; ++row) {
        for (int column = 0; column < SheetColumns; ++column) {
            tile.Canvas->CopyRect(
                Rect(0, 0, TileSize, TileSize), sheet.Canvas,
                Rect(TileSize * column, TileSize * row, TileSize * column + TileSize, TileSize * row + TileSize));
            // Images are numbered in the order added, so the tile constants hold only if the list
            // starts empty: row 2, column 4 becomes 2 * 9 + 4 = 22, TileSunny. Olive pixels become
            // transparent.
            Form1->ImageList1->AddMasked(&tile, clOlive);
        }
    }
}

void ComposePicture(const int layers[LayerCount], TWeather weather, int umbrellaOpen)
{
    PictureBuffer->Canvas->Draw(0, 0, BackBitmap);
    // Slots 3 to 5 share the cell at (64, 64), so a later layer covers an earlier one.
    for (int i = 0; i < LayerCount; ++i) DrawTile(LayerCells[i].x, LayerCells[i].y, layers[i]);
    const int weatherTile = WeatherTile[weather];
    const int umbrellaTile = umbrellaOpen != 0 ? TileUmbrellaUp : TileUmbrellaDown;
    DrawTile(0, 0, weatherTile);
    // Overlaps the weather tile from (16, 16) on, so it must be drawn after it.
    DrawTile(16, 16, umbrellaTile);
    Form1->faceImg->Canvas->Draw(0, 0, PictureBuffer);
    Form1->faceImg->AccessibleDescription = DescribePicture(layers, weatherTile, umbrellaTile);
}

void DrawTile(int x, int y, int index)
{
    if (index == NoTile) return;
    Form1->ImageList1->Draw(PictureBuffer->Canvas, x, y, index);
}

void FreePicture()
{
    delete PictureBuffer;
    // Null makes a repeated FreePicture harmless.
    PictureBuffer = nullptr;
    delete BackBitmap;
    BackBitmap = nullptr;
}
