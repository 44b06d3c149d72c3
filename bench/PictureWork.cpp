/*
 * Sizes the memcpy floors and cuts the tile sheet; a composition's bytes come from the live
 * bitmaps, the sheet's from its fixed grid.
 */
#include "bench/PictureWork.h"

#include <algorithm>

#include "picture/Picture.h"
#include "ui/Unit1.h"

std::size_t ComposedBytes()
{
    // The smaller side counts, since pixels outside either bitmap are not copied.
    std::size_t background = PixelBytes(std::min<int>(BackBitmap->Width, PictureBuffer->Width),
                                        std::min<int>(BackBitmap->Height, PictureBuffer->Height));
    std::size_t tiles = 8 * PixelBytes(TileSize, TileSize);
    const TBitmap* shown = Form1->faceImg->Picture;
    std::size_t final = PixelBytes(std::min<int>(PictureBuffer->Width, shown->Width),
                                   std::min<int>(PictureBuffer->Height, shown->Height));
    return background + tiles + final;
}

// With 64-pixel tiles, 576 * 192 * 4 = 442368 bytes.
std::size_t SheetBytes() { return PixelBytes(9 * TileSize, 3 * TileSize); }

void CutTileSheet(const TBitmap& sheet, TImageList& list)
{
    TBitmap tile;
    tile.Width = TileSize;
    tile.Height = TileSize;
    // Row by row, so in an empty list row 1, column 2 becomes image 11.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column) {
            tile.Canvas->CopyRect(
                Rect(0, 0, TileSize, TileSize), sheet.Canvas,
                Rect(TileSize * column, TileSize * row, TileSize * column + TileSize, TileSize * row + TileSize));
            list.AddMasked(&tile, clOlive);
        }
}
