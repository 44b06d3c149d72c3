// The game's art, drawn by code: the background "back.bmp", the tile sheet
// "pat.bmp", the application icon "MAINICON.ico" and the icon at the desktop
// icon theme's sizes and the web app's, and the web app's maskable icon. `make_art` writes the files; the
// test checks that the committed ones match.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/art/Canvas.h"

namespace art {

constexpr int TileSize = 64;
constexpr int SheetColumns = 9;
constexpr int SheetRows = 3;
constexpr int TileCount = SheetColumns * SheetRows;
constexpr int PictureWidth = 192;
constexpr int PictureHeight = 176;
constexpr int IconSize = 32;

// Tiles are drawn on olive; it is the colour the game treats as see-through.
constexpr Rgb Transparent{128, 128, 0};

using Tiles = std::array<Image, TileCount>;

// The background, PictureWidth by PictureHeight.
Image RenderBack();
// Tile n is a TileSize square, olive where see-through.
Tiles RenderTiles();
// The tiles laid out in sheet order: tile n at column n % 9, row n / 9.
Image RenderSheet(const Tiles& tiles);
// IconSize square; `IconTransparent` pixels are left out by the icon's mask.
Image RenderIcon();
constexpr Rgb IconTransparent = Transparent;
// The icon's sixteen colours or fewer; the first is black, the colour its
// see-through pixels hold under the mask.
std::vector<Rgb> IconPalette();

// The sizes of the icon theme's square icons. Up to IconSize each is drawn
// for its size; larger ones are a smaller one scaled by a whole factor, so
// the pixels stay crisp squares.
constexpr std::array<int, 7> IconThemeSizes{16, 24, 32, 48, 64, 128, 256};
// The sizes the web app's manifest names: a browser installs it only with
// both. Scaled up as the theme's large ones are.
constexpr std::array<int, 2> WebAppIconSizes{192, 512};
// The icon at one of IconThemeSizes or WebAppIconSizes, in IconPalette's
// colours.
Image RenderIconAt(int size);
// "icons/icon-<size>.png", where the icon of that size lies in assets/.
std::string IconFileName(int size);

// The web app's maskable icon, which a phone's launcher cuts to its own
// shape: the icon scaled by a whole factor on a backdrop that fills the
// square, every pixel of the eggplant inside the circle that any such cut
// leaves (its diameter four fifths of the side).
constexpr int MaskableIconSize = 512;
Image RenderMaskableIcon();
// IconPalette's colours and the backdrop's.
std::vector<Rgb> MaskableIconPalette();
// "icons/maskable-<size>.png", where it lies in assets/.
std::string MaskableIconFileName();

struct NamedFile {
    std::string name;  // relative to assets/
    std::vector<std::uint8_t> bytes;
};

struct ArtFiles {
    std::vector<std::uint8_t> back;  // back.bmp
    std::vector<std::uint8_t> pat;  // pat.bmp
    std::vector<std::uint8_t> icon;  // MAINICON.ico
    std::vector<NamedFile> themeIcons;  // one PNG per IconThemeSizes
    std::vector<NamedFile> webAppIcons;  // one PNG per WebAppIconSizes
    NamedFile maskableIcon;  // the web app's maskable icon, a PNG
};
ArtFiles RenderArtFiles();

// A 24-bit, bottom-up, uncompressed Windows bitmap file.
std::vector<std::uint8_t> EncodeBmp24(const Image& image);
// An icon file holding one image with 4 bits per pixel over `palette` (at
// most 16 colours) and its transparency mask. Every pixel other than
// `transparent` must be a palette colour.
std::vector<std::uint8_t> EncodeIco4(const Image& image, const std::vector<Rgb>& palette, Rgb transparent);
// A PNG file with 8-bit indices: `transparent` is index 0 and fully
// see-through, `palette` (at most 255 colours) follows it. Every other
// pixel must be a palette colour.
std::vector<std::uint8_t> EncodePng(const Image& image, const std::vector<Rgb>& palette, Rgb transparent);

}  // namespace art
