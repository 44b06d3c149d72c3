// The program's entry point in the page: starts the core with the web
// backend and runs WinMain, which returns once the main window is shown;
// the page's loop carries the game on, and the backend ends it.
#include "platform/WinMain.h"
#include "platform/web/Backend.h"

int main()
{
    StartPlatform();
    return WinMain();
}
