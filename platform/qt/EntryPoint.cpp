/*
 * Brackets the program's WinMain between platform start and stop, and returns its result.
 */
#include "platform/Forms.h"
#include "platform/WinMain.h"
#include "platform/core/Platform.h"
#include "platform/qt/Startup.h"

int main(int argc, char** argv)
{
    StartPlatform(argc, argv);
    int result = WinMain();
    EndWithOpenBox();
    StopPlatform();
    return result;
}
