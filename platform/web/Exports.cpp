// What the page calls in the program, each straight from its event handler
// (the page's one binding block in ui.js names them): the player's doing,
// the system's, the turns of the page's loop, and the game kept on the
// device. A widget that has gone meanwhile is ignored by the core. Texts
// come as UTF-16, a pointer and a length in units, in memory the page asked
// for (PotterinkoBuffer).
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Snapshot.h"
#include "platform/core/Cp932.h"
#include "platform/core/OneLine.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"
#include "platform/core/Snapshot.h"
#include "platform/web/Backend.h"

namespace {

std::u16string Text(const char16_t* text, int length) { return {text, static_cast<std::size_t>(length)}; }

}  // namespace

extern "C" {

// Room for `bytes` bytes the page writes a text into, kept until the next call.
EMSCRIPTEN_KEEPALIVE void* PotterinkoBuffer(int bytes)
{
    static std::vector<std::uint64_t> buffer;
    buffer.resize(static_cast<std::size_t>(bytes) / sizeof(std::uint64_t) + 1);
    return buffer.data();
}

EMSCRIPTEN_KEEPALIVE void PotterinkoClick(int button) { PlayerClick(button); }
EMSCRIPTEN_KEEPALIVE void PotterinkoChoose(int group, int index) { PlayerChoose(group, index); }
EMSCRIPTEN_KEEPALIVE void PotterinkoEdit(int memo, const char16_t* text, int length)
{
    PlayerEdit(memo, Text(text, length));
}
EMSCRIPTEN_KEEPALIVE void PotterinkoClose(int form) { PlayerClose(form); }

// `length` -1: the box has no edit line.
EMSCRIPTEN_KEEPALIVE void PotterinkoAnswerBox(int result, const char16_t* typed, int length)
{
    AnswerBox(result, length < 0 ? std::nullopt : std::optional<std::u16string>(Text(typed, length)));
}

// The naming box's edit line after an edit, kept to one line: rewritten in
// place (it never grows); returns the new length, the caret in `caret`.
EMSCRIPTEN_KEEPALIVE int PotterinkoOneLine(char16_t* text, int length, int* caret)
{
    const std::u16string kept = OneLine(Text(text, length), caret);
    kept.copy(text, kept.size());
    return static_cast<int>(kept.size());
}

EMSCRIPTEN_KEEPALIVE void PotterinkoScaleChanged(int form) { ScaleChanged(form); }
EMSCRIPTEN_KEEPALIVE void PotterinkoFontsChanged() { FontsChanged(); }

// The running game as bytes the page keeps on the device: where they stand,
// their count first (four bytes), then the bytes, kept until the next call;
// a count of 0 when the game cannot be kept now. Run as an event of the
// page, so a fault ends the program as one in any handler does.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* PotterinkoTakeSnapshot()
{
    static std::vector<std::uint32_t> kept;
    std::string bytes;
    RunHandler([&bytes] { bytes = TakeSnapshot(ProgramParts()); });
    kept.assign(1 + (bytes.size() + 3) / 4, 0);
    kept[0] = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(kept.data() + 1, bytes.data(), bytes.size());
    return kept.data();
}

// The game brought back from `length` bytes the page kept, at `bytes`
// (memory from PotterinkoBuffer), into the program just started; whether
// it was. Bytes it cannot read leave the program as it was.
EMSCRIPTEN_KEEPALIVE bool PotterinkoRestoreSnapshot(const char* bytes, int length)
{
    bool restored = false;
    RunHandler(
        [&] { restored = RestoreSnapshot(std::string(bytes, static_cast<std::size_t>(length)), ProgramParts()); });
    return restored;
}

// An entry of the page's side failed while the program called it (an error
// of the page's own, such as a canvas that cannot take the picture): thrown
// from here, through the page, into that call as a fault of the program's,
// so the event handler that made the call ends the program (RunHandler,
// TBackend::Fail) as on any other backend. The page's error would pass by
// the handler's catch (...), which catches the program's own exceptions
// alone, and leave the game half done. `what` says what failed.
EMSCRIPTEN_KEEPALIVE void PotterinkoPageFailed(const char16_t* what, int length)
{
    throw std::runtime_error("the page failed: " + Utf8FromCp932(Cp932FromUtf16(Text(what, length))));
}

EMSCRIPTEN_KEEPALIVE void PotterinkoRunPosted()
{
    if (auto* backend = static_cast<WebBackend*>(CurrentBackend())) backend->RunPosted();
}

}  // extern "C"
