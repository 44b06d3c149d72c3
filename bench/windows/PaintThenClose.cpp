/*
 * Forces out pending painting, flushes GDI's batched drawing, and only then queues the close.
 */
#include "bench/windows/PaintThenClose.h"

#include <windows.h>

void PaintThenClose(void* window)
{
    HWND handle = static_cast<HWND>(window);
    RedrawWindow(handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}
