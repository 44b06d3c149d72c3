// The program's entry point in the page: starts the core with the web
// backend and runs WinMain, which returns once Run has handed the game to
// the page's loop; the loop carries it on, and the backend ends it.
#include "platform/WinMain.h"
#include "platform/core/Platform.h"
#include "platform/web/Backend.h"

int main()
{
    const WebBackend& backend = StartWebBackend();
    WinMain();
    // A box still open once Run has returned is the page's loop's to
    // answer, as any other event (the error box of a bitmap that cannot be
    // read, after which the game goes on). Only a WinMain that never got
    // to Run leaves its box with no loop: its answer ends the program.
    if (!backend.LoopEntered()) EndWithOpenBox();
    return 0;
}
