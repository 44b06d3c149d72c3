// The start-up probe's last step, apart from the platform's headers,
// whose names <windows.h> would clash with.
#pragma once

// Paints what of the window and its controls is still unpainted, now,
// then asks the window to close as its close box does (posted: the
// program closes it from its own loop).
void PaintThenClose(void* window);
