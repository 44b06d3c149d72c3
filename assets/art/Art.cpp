/*
 * Draws every picture of the game's art, encodes it and returns the bytes in memory.
 * RenderArtFiles drives the rest: RenderTiles passes one array through three drawing functions,
 * and RenderSheet stamps the result into a single image for encoding. The icons take a shorter
 * path, drawn per size and encoded with their names.
 */
#include "assets/art/Art.h"

#include "assets/art/Draw.h"

namespace art {

Tiles RenderTiles()
{
    Tiles tiles;
    DrawPlantTiles(tiles);
    DrawFruitTiles(tiles);
    DrawSkyTiles(tiles);
    return tiles;
}

Image RenderSheet(const Tiles& tiles)
{
    Image sheet(SheetColumns * TileSize, SheetRows * TileSize, Transparent);
    // Tile 13 lands at column 13 % 9 = 4 and row 13 / 9 = 1, so its corner is (256, 64).
    for (int n = 0; n < TileCount; ++n)
        sheet.Stamp(tiles[static_cast<std::size_t>(n)], n % SheetColumns * TileSize, n / SheetColumns * TileSize,
                    Transparent);
    return sheet;
}

std::string IconFileName(int size) { return "icons/icon-" + std::to_string(size) + ".png"; }

std::string MaskableIconFileName() { return "icons/maskable-" + std::to_string(MaskableIconSize) + ".png"; }

ArtFiles RenderArtFiles()
{
    // The initialisers follow the field order of ArtFiles; the two empty lists are themeIcons and
    // webAppIcons, filled below.
    ArtFiles files{EncodeBmp24(RenderBack()),
                   EncodeBmp24(RenderSheet(RenderTiles())),
                   EncodeIco4(RenderIcon(), IconPalette(), IconTransparent),
                   {},
                   {},
                   {MaskableIconFileName(), EncodePng(RenderMaskableIcon(), MaskableIconPalette(), IconTransparent)}};
    for (int size : IconThemeSizes)
        files.themeIcons.push_back({IconFileName(size), EncodePng(RenderIconAt(size), IconPalette(), IconTransparent)});
    for (int size : WebAppIconSizes)
        files.webAppIcons.push_back(
            {IconFileName(size), EncodePng(RenderIconAt(size), IconPalette(), IconTransparent)});
    return files;
}

}  // namespace art
