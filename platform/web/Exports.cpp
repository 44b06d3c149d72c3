// What the page calls in the program: the player's doing, and the turns of
// the page's loop. What the player does is posted, to run as an event of
// its own from the page's loop: a handler may open a box, which suspends
// the program, and a suspension can only unwind to the page's loop, never
// through a script that called the program from inside it.
#include <emscripten.h>

#include <string>

#include "platform/core/Backend.h"
#include "platform/core/OneLine.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"
#include "platform/core/Presentation.h"
#include "platform/web/Backend.h"
#include "platform/web/Bridge.h"
#include "platform/web/Peers.h"

extern "C" {

// The control is looked up when the event runs: by then it may be gone.

EMSCRIPTEN_KEEPALIVE void PotterinkoClick(int id)
{
    PostToMessageLoop([id] {
        if (auto* button = dynamic_cast<TButton*>(ControlWithId(id))) PlayerClick(*button);
    });
}

// The page shows the item the group checks, once it has.
EMSCRIPTEN_KEEPALIVE void PotterinkoChoose(int id, int index)
{
    PostToMessageLoop([id, index] {
        if (auto* group = dynamic_cast<TRadioGroup*>(ControlWithId(id))) PlayerChoose(*group, index);
    });
}

// The player's own text in the memo, `length` UTF-16 units.
EMSCRIPTEN_KEEPALIVE void PotterinkoEdit(int id, const char16_t* text, int length)
{
    PostToMessageLoop([id, lines = MemoLines(std::u16string(text, static_cast<std::size_t>(length)))] {
        if (auto* memo = dynamic_cast<TMemo*>(ControlWithId(id))) PlayerEdit(*memo, lines);
    });
}

EMSCRIPTEN_KEEPALIVE void PotterinkoClose(int id)
{
    PostToMessageLoop([id] {
        if (TForm* form = FormWithId(id)) PlayerClose(*form);
    });
}

// The naming box's edit line after an edit, kept to one line: rewritten in
// place (it never grows); returns the new length, the caret in `caret`.
EMSCRIPTEN_KEEPALIVE int PotterinkoOneLine(char16_t* text, int length, int* caret)
{
    const std::u16string kept = OneLine(std::u16string(text, static_cast<std::size_t>(length)), caret);
    kept.copy(text, kept.size());
    return static_cast<int>(kept.size());
}

EMSCRIPTEN_KEEPALIVE void PotterinkoBoxOpened() { BoxOpened(); }

// The core's rule for the picture at `ratio` (in thousandths) device pixels
// to a design pixel: the block size times two, plus one where the blocks
// are then smoothed down.
EMSCRIPTEN_KEEPALIVE int PotterinkoSharpScaling(int ratio)
{
    const TSharpScaling scaling = SharpScalingFor(ratio / 1000.0);
    return scaling.blocks * 2 + (scaling.smoothDown ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void PotterinkoRunPosted() { static_cast<WebBackend*>(CurrentBackend())->RunPosted(); }

EMSCRIPTEN_KEEPALIVE void PotterinkoFontsLoaded() { RefitLabels(); }

// The program has ended: the windows go, their OnDestroy running, and the
// page says the game is over.
EMSCRIPTEN_KEEPALIVE void PotterinkoEnd()
{
    if (!CurrentBackend()) return;
    StopCore();
    web::ShowEnded();
}

}  // extern "C"
