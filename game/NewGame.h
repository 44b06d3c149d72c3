// Starting a game: the reset, the naming box and the shuffled weather.
#pragma once

#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

// What follows once the plant of a new game is named: nothing more (the
// game starts with the program), or the rest of the day on which the
// last plant withered.
enum TAfterNaming : int { anNothing = 0, anRestOfDay = 1 };

// Resets the state, seeds the random source and asks for the plant's
// name; PlantNamed goes on with the answer.
void NewGame(TAfterNaming after = anNothing);
// The naming box, whose answer goes to PlantNamed with `after`.
void AskPlantName(TAfterNaming after);
// The rest of a new game once the player has answered the naming box:
// the name, the opening diary lines, the shuffled weather, the stage 0
// care actions and the first picture; then what `after` says.
void PlantNamed(const TBoxAnswer& answer, int after);
// What the naming box gave, as a name: at most NameMaxBytes bytes of
// valid code page 932 text.
AnsiString PlantNameFrom(const AnsiString& typed);
// 50 exchanges of two random days, on the order the last game left.
void ShuffleWeather();
