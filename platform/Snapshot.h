// What a snapshot of the running game keeps of the program's own. The
// platform keeps the rest itself: every window and control (texts, items,
// the chosen item, enabled, shown, pictures), the open box and the random
// source. The program defines ProgramParts, as it defines WinMain.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Graphics.h"

struct TKeptRecord {
    void* bytes;  // a plain record, kept and given back byte for byte
    std::size_t size;
    // Whether bytes read back from a snapshot are a record the program can
    // go on with; they are copied in only then.
    bool (*holds)(const void* bytes);
};

struct TProgramParts {
    std::vector<TKeptRecord> records;
    std::vector<TBitmap*> bitmaps;  // off-screen bitmaps, kept pixel for pixel
    // Every function a box of the program may go on in: an open box names
    // its place here.
    std::vector<TAnswered> askingPoints;
    // Once everything is back: whether the game holds together as one (a
    // snapshot that does not is undone).
    bool (*holds)();
};

TProgramParts ProgramParts();
