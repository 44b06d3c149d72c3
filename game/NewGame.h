// Starting a game: the reset, the naming box and the shuffled weather.
#pragma once

#include "platform/SysUtils.h"

// Resets the state, names the plant, writes the opening diary lines,
// shuffles the weather, offers the stage 0 care actions and draws the
// first picture.
void NewGame();
// Asks for the plant's name; at most NameMaxBytes bytes of valid code page
// 932 text.
AnsiString AskPlantName();
// 50 exchanges of two random days, on the order the last game left.
void ShuffleWeather();
