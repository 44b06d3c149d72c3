// One day of the game: weather, care, growth, withering and shipping.
#pragma once

#include "game/GameState.h"
#include "platform/Dialogs.h"

// Plays the day GameState.Day; the whole of the next-day button. A plant
// that withers asks first whether to go on (WitheredAnswered), and the day
// ends once that is settled (FinishDay).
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
// The wither test on `water`: the day goes on (FinishDay), or the plant
// has withered and the player is asked whether to go on.
void CheckWithered(int water);
// The answer to the withered question: a new game, whose naming box then
// finishes the day; or the main window is asked to close and the day
// finishes now.
void WitheredAnswered(const TBoxAnswer& answer, int data);
// The day's last steps, after the water test: shipping on the last day,
// the next day, its picture and the chat allowed again. `restarted`: a
// new game began inside the water test.
void FinishDay(bool restarted);
