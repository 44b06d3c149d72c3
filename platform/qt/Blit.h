// The pixel copies behind bitmaps and image lists, on 32-bit images.
#pragma once

#include <QImage>

// Copies a width by height block, clipped to both images. Source pixels
// outside the source image come out black rather than as stale memory.
void CopyBlock(QImage& dest, int dx, int dy, const QImage& source, int sx, int sy, int width, int height);

// A width by height copy of `source`'s top-left corner, opaque, with the
// pixels of `mask` (and any part `source` does not cover) fully transparent.
QImage MaskedCopy(const QImage& source, int width, int height, QRgb mask);

// Draws `masked` at (x, y), clipped to `dest`: pixels with alpha 0 leave
// `dest` as it is, all others replace it.
void DrawMasked(QImage& dest, int x, int y, const QImage& masked);
