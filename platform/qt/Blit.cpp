#include "platform/qt/Blit.h"

#include <algorithm>
#include <cstring>

// Row pointers come from each image's bits() and bytesPerLine(), taken once
// per call, not from scanLine() per row: for a 64-pixel row the calls would
// cost as much as the row itself.

namespace {

// Rows go in blocks of a fixed width, which the compiler turns into vector
// operations; what is left of a row goes pixel by pixel. The row functions
// stay out of line so that their unaliased pointers are known to the
// vectoriser, which would otherwise leave the loops scalar.
constexpr int PixelBlock = 16;

// Opaque copies of `in`, with the pixels of `mask` made fully transparent.
[[gnu::noinline]] void MaskRow(const QRgb* __restrict in, QRgb* __restrict out, int count, QRgb mask)
{
    auto one = [&](int i) {
        const QRgb pixel = in[i] | 0xFF000000u;
        out[i] = pixel == mask ? 0u : pixel;
    };
    int i = 0;
    for (; i + PixelBlock <= count; i += PixelBlock)
        for (int k = 0; k < PixelBlock; ++k) one(i + k);
    for (; i < count; ++i) one(i);
}

// Pixels of `in` with alpha 0 leave `out` as it is; all others replace it.
// A select rather than a branch: the mask's edges are unpredictable.
[[gnu::noinline]] void DrawMaskedRow(const QRgb* __restrict in, QRgb* __restrict out, int count)
{
    auto one = [&](int i) {
        const QRgb pixel = in[i];
        const QRgb below = out[i];
        out[i] = pixel >> 24 ? pixel : below;
    };
    int i = 0;
    for (; i + PixelBlock <= count; i += PixelBlock)
        for (int k = 0; k < PixelBlock; ++k) one(i + k);
    for (; i < count; ++i) one(i);
}

}  // namespace

void CopyBlock(QImage& dest, int dx, int dy, const QImage& source, int sx, int sy, int width, int height)
{
    const int destWidth = dest.width(), destHeight = dest.height();
    const int sourceWidth = source.width(), sourceHeight = source.height();
    int from = std::max(0, -dx), to = std::min(width, destWidth - dx);
    if (destHeight == 0 || from >= to) return;
    // The destination first, since its detach may copy a source sharing it.
    uchar* destBits = dest.bits();
    const qsizetype destStride = dest.bytesPerLine();
    const uchar* sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    for (int row = 0; row < height; ++row) {
        int ty = dy + row, fy = sy + row;
        if (ty < 0 || ty >= destHeight) continue;
        auto* out = reinterpret_cast<QRgb*>(destBits + ty * destStride);
        const auto* in = fy >= 0 && fy < sourceHeight ? reinterpret_cast<const QRgb*>(sourceBits + fy * sourceStride) : nullptr;
        if (in && sx + from >= 0 && sx + to <= sourceWidth) {
            std::memcpy(out + dx + from, in + sx + from, sizeof(QRgb) * static_cast<std::size_t>(to - from));
            continue;
        }
        for (int col = from; col < to; ++col) {
            int fx = sx + col;
            out[dx + col] = in && fx >= 0 && fx < sourceWidth ? in[fx] : qRgb(0, 0, 0);
        }
    }
}

QImage MaskedCopy(const QImage& source, int width, int height, QRgb mask)
{
    QImage masked(width, height, QImage::Format_ARGB32);
    const int rows = std::min(height, source.height());
    const int columns = std::min(width, source.width());
    // Only a part that the source does not cover needs clearing first.
    if (rows < height || columns < width) masked.fill(Qt::transparent);
    if (rows > 0 && columns > 0) {
        uchar* outBits = masked.bits();
        const uchar* inBits = source.constBits();
        const qsizetype outStride = masked.bytesPerLine(), inStride = source.bytesPerLine();
        for (int y = 0; y < rows; ++y)
            MaskRow(reinterpret_cast<const QRgb*>(inBits + y * inStride), reinterpret_cast<QRgb*>(outBits + y * outStride),
                    columns, mask);
    }
    return masked;
}

void DrawMasked(QImage& dest, int x, int y, const QImage& masked)
{
    const int width = masked.width(), height = masked.height();
    // Clipped once, in 64 bits so that no position overflows.
    auto clip = [](long long from, long long to) { return static_cast<int>(std::clamp(from, 0LL, to)); };
    const int firstRow = clip(-static_cast<long long>(y), height);
    const int endRow = clip(static_cast<long long>(dest.height()) - y, height);
    const int firstCol = clip(-static_cast<long long>(x), width);
    const int endCol = clip(static_cast<long long>(dest.width()) - x, width);
    if (firstRow >= endRow || firstCol >= endCol) return;
    uchar* outBits = dest.bits();
    const uchar* inBits = masked.constBits();
    const qsizetype outStride = dest.bytesPerLine(), inStride = masked.bytesPerLine();
    for (int row = firstRow; row < endRow; ++row)
        DrawMaskedRow(reinterpret_cast<const QRgb*>(inBits + row * inStride) + firstCol,
                      reinterpret_cast<QRgb*>(outBits + (y + row) * outStride) + x + firstCol, endCol - firstCol);
}
