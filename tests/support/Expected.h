// What the game writes and starts with, as the tests expect it, written
// down once for every test that compares against it.
#pragma once

#include <array>
#include <vector>

#include "game/GameState.h"
#include "platform/SysUtils.h"

// The diary line of each day's weather.
inline const char* WeatherLine(TWeather weather)
{
    switch (weather) {
    case wtSunny: return "ポカポカ日和に";
    case wtCloudy: return "もくもく曇りに。";
    case wtRain: return "ザーザー大雨、でも。";
    }
    return "?";
}

// The diary of every new game, before its first day.
inline const std::vector<AnsiString> OpeningLines = {
    "なすびの種をうえてみた。",
    "雨の日も風の日も",
    "愛をもってそだてていこうね。",
};

// The care actions offered at each stage (0 to 8), in item order.
inline const std::vector<std::vector<AnsiString>> StageItems = {
    {"いのる", "水をあげる", "ほったらかす"},
    {"夢を語る", "水をあげる", "あやしい薬", "ビールをあげる"},
    {"ジュースをあげる", "ワインをあげる", "ビールをあげる", "ほったらかす", "水をあげる"},
    {"夢を語る", "野望を語る", "けなす", "水をあげる"},
    {"ほめる", "けなす", "夢を語る", "野望を語る"},
    {"夢を語る", "野望を語る", "あやしい薬", "水をあげる"},
    {"ほめる", "けなす", "あやしい薬", "水をあげる"},
    {"ほめる", "けなす", "あやしい薬", "水をあげる"},
    {"ワインをあげる", "ビールをあげる", "あやしい薬"},
};

// The weather order the run starts with: 11 sunny, 5 cloudy, 8 rainy.
inline std::array<TWeather, DayCount> StartingSchedule()
{
    std::array<TWeather, DayCount> order;
    for (int d = 0; d < DayCount; ++d) order[d] = d < 11 ? wtSunny : d < 16 ? wtCloudy : wtRain;
    return order;
}
