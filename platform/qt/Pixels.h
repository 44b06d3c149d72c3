// What lies behind a TBitmap: a 32-bit image whose alpha byte is always
// 0xFF, and whom to tell when it changes (the picture control showing it).
#pragma once

#include <QImage>
#include <functional>

#include "platform/Graphics.h"

struct TBitmapPixels {
    QImage image;
    int width = 0;  // as set, even while the other side is still 0
    int height = 0;
    std::function<void()> changed;

    void NotifyChanged() const
    {
        if (changed) changed();
    }
};

inline QRgb ToQRgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline TColor FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// A white 32-bit image of the given size (empty for sizes of 0 or less).
QImage NewBitmapImage(int width, int height);
