// The program's entry point on Windows (a GUI program: MinGW's start-up
// calls main for it as well): starts Windows' side and the core, calls the
// program's WinMain, answers a box it left open, returns its result.
#include "platform/WinMain.h"
#include "platform/core/Platform.h"
#include "platform/win32/Backend.h"

int main()
{
    StartPlatform();
    int result = WinMain();
    EndWithOpenBox();
    StopPlatform();
    return result;
}
