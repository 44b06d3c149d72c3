// What the player does, as a backend reports it: the one way in from the
// windows. Each runs as an event of the message loop, and only where the
// player could have done it: on a shown, enabled control of a shown,
// enabled window, with no box open. A widget that has gone is ignored.
// Plain C++ with nothing of the platform's own, for the backends' sake.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Backend.h"

// A press of the button.
void PlayerClick(TWidget button);
// The player chose item `index` of the radio group. The group shows the
// item the core then checks (CheckItem), which may be another.
void PlayerChoose(TWidget group, int index);
// The player's own text in the memo, which shows it already.
void PlayerEdit(TWidget memo, const std::u16string& text);
// The window's close box.
void PlayerClose(TWidget form);
// The player answered the open box: `result` is one of its buttons' (or
// its escape answer); `typed` the edit line as typed, on OK. The box
// closes (CloseBox), then the program goes on where its asking rule said.
void AnswerBox(int result, const std::optional<std::u16string>& typed = std::nullopt);

// Not the player's doing, but the system's: the window moved to a screen
// of another scale, or fonts arrived that measure the texts anew.
void ScaleChanged(TWidget form);
void FontsChanged();
