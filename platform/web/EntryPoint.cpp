// The program's entry point in the page: starts the core with the web
// backend and runs WinMain, which returns once Run has handed the game to
// the page's loop; the loop carries it on, and the backend ends it.
#include "platform/WinMain.h"
#include "platform/core/Platform.h"
#include "platform/web/Backend.h"

int main()
{
    StartWebBackend();
    WinMain();
    EndWithOpenBox();
    return 0;
}
