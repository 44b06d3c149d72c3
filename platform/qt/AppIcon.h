// The application's window icon: the 32 pixel MAINICON and the other sizes
// that let docks and task switchers show it crisp instead of scaled.
#pragma once

#include <QIcon>
#include <QString>

struct IconFile {
    const char16_t* path;
    int size;  // the file's one square image, this many pixels wide
};

// In the order the window system receives them.
inline constexpr IconFile AppIconFiles[] = {
    {u":/MAINICON.ico", 32},        {u":/icons/icon-16.png", 16}, {u":/icons/icon-24.png", 24},
    {u":/icons/icon-48.png", 48},   {u":/icons/icon-64.png", 64}, {u":/icons/icon-128.png", 128},
    {u":/icons/icon-256.png", 256},
};

// The icon as Qt builds it from the files, every image read at once.
QIcon ReadAppIcon();

// The same icon, its files read only when a window system first asks for
// its pixels. X11 asks for every size as soon as a window is shown; the
// offscreen platform and Qt's Wayland windows never ask, and a start-up
// there need not decode seven images.
QIcon AppIcon();
