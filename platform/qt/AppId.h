// The desktop entry's name, which Wayland compositors match windows by, and
// the window class, which X11 desktops match them by. The build reads both
// from here to name and fill the installed desktop entry.
#pragma once

#define POTTERINKO_APP_ID "io.github.potterinko.Potterinko"
#define POTTERINKO_WM_CLASS "potterinko"
