// Colours, rectangles, fonts, bitmaps and their canvases.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Property.h"
#include "platform/SysUtils.h"

// 0x00BBGGRR, as the component library stores colours.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clOlive = 0x008080;  // red 128, green 128, blue 0
constexpr TColor clPurple = 0x800080;  // red 128, green 0, blue 128
constexpr TColor clWindowText = 0x80000008;  // the desktop's text colour

constexpr int GetRValue(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr TColor RGB(int r, int g, int b)
{
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

// Right and bottom edges are exclusive.
struct TRect {
    int Left, Top, Right, Bottom;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};
constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

enum TFontStyle : unsigned { fsRegular = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4 };
using TFontStyles = unsigned;

// Height is the character height in pixels at 96 dots per inch.
struct TFont {
    AnsiString Name;
    int Height = 12;
    TFontStyles Style = fsRegular;
    TColor Color = clWindowText;
    bool operator==(const TFont&) const = default;
};

class TBitmap;
struct TBitmapPixels;
struct TCoreAccess;

// Drawing surface of one bitmap. All copies are exact and unscaled.
class TCanvas {
public:
    // Draws the whole bitmap with its top-left corner at (x, y).
    void Draw(int x, int y, const TBitmap* graphic);
    // Copies `source` of `canvas` onto `dest` of this canvas, unscaled;
    // rectangles of unequal size copy the size of the smaller.
    void CopyRect(const TRect& dest, const TCanvas* canvas, const TRect& source);
    TColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

private:
    friend class TBitmap;
    friend struct TCoreAccess;
    explicit TCanvas(TBitmapPixels* pixels) : pixels_(pixels) {}
    TBitmapPixels* pixels_;
};

// An off-screen bitmap. A new or enlarged bitmap is white.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    Property<int> Width;
    Property<int> Height;
    TCanvas* const Canvas;

    // Reads a Windows bitmap file. EFOpenError when it cannot be opened,
    // EInvalidGraphic when it is not a whole, valid bitmap or its picture
    // is too large to take.
    void LoadFromFile(const AnsiString& fileName);

private:
    friend struct TCoreAccess;
    std::unique_ptr<TBitmapPixels> pixels_;
};
