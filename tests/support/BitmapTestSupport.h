// Pixel reading and comparison for the bitmap tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "tests/support/BmpFiles.h"
#include "tests/support/BmpVariants.h"

// Reads the top-left width by height pixels, row by row from the top, the same order in which
// MakePicture stores them.
inline RgbPicture CanvasPixels(const TCanvas* canvas, int width, int height)
{
    RgbPicture picture{width, height, {}};
    // Widening before the multiplication keeps the product from being computed in int.
    picture.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(canvas->GetPixel(x, y));
    return picture;
}

inline RgbPicture BitmapPixels(TBitmap& bitmap) { return CanvasPixels(bitmap.Canvas, bitmap.Width, bitmap.Height); }

inline std::string ColourText(TColor c)
{
    // The longest text for byte-sized channels, "(255, 255, 255)", takes 16 bytes with its
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Equal sizes and pixels; on a difference, names the first pixel that differs.
inline ::testing::AssertionResult SamePicture(const RgbPicture& actual, const RgbPicture& expected)
{
    // Sizes are compared first, so the loops below can use the same coordinates in both pictures.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    // Scans from the top row down and left to right, so the pixel reported is the leftmost
    // difference in the topmost differing row.
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.At(x, y) != expected.At(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << ColourText(actual.At(x, y)) << ", expected "
                       << ColourText(expected.At(x, y));
    return ::testing::AssertionSuccess();
}

// Builds a picture by calling pixel(x, y) once for each position. The template parameter hides the
// PixelFunction type that Bmp24 takes, so any callable returning a colour will do.
template <class PixelFunction>
RgbPicture MakePicture(int width, int height, PixelFunction pixel)
{
    RgbPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(pixel(x, y));
    return picture;
}

// The plain 24-bit file of the picture, by the tests' own writer.
inline std::vector<std::uint8_t> Bmp24Of(const RgbPicture& picture)
{
    // Capturing by reference is enough, because Bmp24 calls the function only while it runs.
    return Bmp24(picture.width, picture.height, [&](int x, int y) { return picture.At(x, y); });
}
