// A snapshot of the whole running game as one byte string, and the game
// brought back from one: the program's parts (platform/Snapshot.h), every
// window and control, the open box with the place its answer goes to, and
// the random source. The bytes are versioned and checked; a browser keeps
// them on the device so that a game survives the page's reload.
#pragma once

#include <string>

#include "platform/Snapshot.h"

// Empty when the game cannot be kept now (a box whose answer goes
// somewhere the program does not name). `parts` are the program's
// (ProgramParts), which its caller names, as an entry point names WinMain.
std::string TakeSnapshot(const TProgramParts& parts);
// Brings the game back, replacing whatever the started program shows: all
// of it, or, for bytes of another version, cut short, damaged or naming a
// game that does not hold together, nothing at all (false).
bool RestoreSnapshot(const std::string& bytes, const TProgramParts& parts);
