// The pixel copies behind bitmaps and image lists.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Pixels.h"

// Copies a width by height block, clipped to both images. Source pixels
// outside the source image come out black rather than as stale memory.
void CopyBlock(TPixelImage& dest, int dx, int dy, const TPixelImage& source, int sx, int sy, int width, int height);

// An image with a mask: masked pixels have alpha 0, all others alpha 0xFF.
// Its pixels are written once, by MaskedCopy, so they need no clearing first.
struct TMaskedImage {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;
    // Each row's first opaque pixel and the one past its last, once drawn.
    mutable std::vector<std::pair<int, int>> spans;
    const std::uint32_t* Row(int y) const
    {
        return pixels.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

// A width by height copy of `source`'s top-left corner, opaque, with the
// pixels of `mask` (and any part `source` does not cover) fully transparent.
TMaskedImage MaskedCopy(const TPixelImage& source, int width, int height, std::uint32_t mask);

// Draws `masked` at (x, y), clipped to `dest`: pixels with alpha 0 leave
// `dest` as it is, all others replace it.
void DrawMasked(TPixelImage& dest, int x, int y, const TMaskedImage& masked);
