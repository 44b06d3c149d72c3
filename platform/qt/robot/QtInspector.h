// What only the Qt backend has to show: the desktop entry's name that
// Wayland matches windows by, the icon's sizes as Qt holds them, the
// fonts as Qt is asked for them, and the screens.
#pragma once

#include <string>
#include <vector>

#include "platform/seam/Inspector.h"

namespace QtInspector {

// The desktop entry's name (the Wayland application id).
std::string DesktopFileName();
// The widths of the square images the window's icon holds, smallest first.
std::vector<int> IconSizes(TForm* form);
// Where the window's icon differs from the icon files read by Qt at once:
// in which sizes it holds, or in any size's pixels; empty if nowhere.
std::string IconDifference(TForm* form);
// The family that the control asks Qt for, before any substitution.
std::string RequestedFontFamily(TControl* control);

// The desktop's screens, in Qt's order: where each stands (design
// pixels) and its scale.
struct Screen {
    int left, top, width, height;
    double scale;
};
std::vector<Screen> Screens();
// The scale of the screen the window stands on, as Qt places it.
double ScaleOfScreenUnder(TForm* form);
}  // namespace QtInspector
