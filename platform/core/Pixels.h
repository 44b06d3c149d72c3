// What lies behind a TBitmap: plain 32-bit pixels, and whom to tell when
// they change (the picture control showing them).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Graphics.h"
#include "platform/core/NoFill.h"

// 0xAARRGGBB, top row first, `width` pixels a row with no padding: the
// layout of a 32-bit Windows bitmap read bottom-up, and of Qt's RGB32.
struct TPixelImage {
    int width = 0;
    int height = 0;
    TPixels pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    const std::uint32_t* Row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

// A bitmap's pixels are always opaque.
constexpr std::uint32_t OpaqueAlpha = 0xFF000000u;

struct TBitmapPixels {
    TPixelImage image;
    int width = 0;  // as set, even while the other side is still 0
    int height = 0;
    std::function<void()> changed;

    void NotifyChanged() const
    {
        if (changed) changed();
    }
};

constexpr std::uint32_t ToArgb(TColor c)
{
    return OpaqueAlpha | static_cast<std::uint32_t>(GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(GetGValue(c)) << 8 | static_cast<std::uint32_t>(GetBValue(c));
}
constexpr TColor FromArgb(std::uint32_t c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// A white image of the given size (empty for sizes of 0 or less).
TPixelImage NewBitmapImage(int width, int height);
