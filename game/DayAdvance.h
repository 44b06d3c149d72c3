// One day of the game: weather, care, growth, withering and shipping.
#pragma once

#include "game/GameState.h"

// Plays the day GameState.Day; the whole of the next-day button.
void AdvanceDay();
// The WeatherEffects row for `weather` under the current umbrella.
TEffect WeatherEffectFor(TWeather weather);
// Appends the weather's diary line.
void AddWeatherLine(TWeather weather);
// Moves Stage on when `day` is one of the stage days.
void UpdateStage(int day);
// Sets Layers for the new Stage (1 to 8) and offers its care actions.
void UpdateAppearance();
// Label1 numbers the days from 1 ("3日め" once the third is played); takes
// the index of the day just played, as GameState.Day holds it until the
// day ends.
void ShowDayNumber(int day);
// The wither test on `water`. Returns true when the player chose to start
// over and a new game has begun.
bool CheckWithered(int water);
