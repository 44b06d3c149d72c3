// What the game writes and starts with, as the tests expect it, written
// down once for every test that compares against it.
#pragma once

#include <array>
#include <vector>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/SysUtils.h"

// The diary line of each day's weather.
inline const char* WeatherLine(TWeather weather)
{
    switch (weather) {
    case wtSunny: return "ポカポカ日和に"_sj;
    case wtCloudy: return "もくもく曇りに。"_sj;
    case wtRain: return "ザーザー大雨、でも。"_sj;
    }
    return "?";
}

// The diary of every new game, before its first day.
inline const std::vector<AnsiString> OpeningLines = {
    "なすびの種をうえてみた。"_sj,
    "雨の日も風の日も"_sj,
    "愛をもってそだてていこうね。"_sj,
};

// The care actions offered at each stage (0 to 8), in item order.
inline const std::vector<std::vector<AnsiString>> StageItems = {
    {"いのる"_sj, "水をあげる"_sj, "ほったらかす"_sj},
    {"夢を語る"_sj, "水をあげる"_sj, "あやしい薬"_sj, "ビールをあげる"_sj},
    {"ジュースをあげる"_sj, "ワインをあげる"_sj, "ビールをあげる"_sj, "ほったらかす"_sj, "水をあげる"_sj},
    {"夢を語る"_sj, "野望を語る"_sj, "けなす"_sj, "水をあげる"_sj},
    {"ほめる"_sj, "けなす"_sj, "夢を語る"_sj, "野望を語る"_sj},
    {"夢を語る"_sj, "野望を語る"_sj, "あやしい薬"_sj, "水をあげる"_sj},
    {"ほめる"_sj, "けなす"_sj, "あやしい薬"_sj, "水をあげる"_sj},
    {"ほめる"_sj, "けなす"_sj, "あやしい薬"_sj, "水をあげる"_sj},
    {"ワインをあげる"_sj, "ビールをあげる"_sj, "あやしい薬"_sj},
};

// The weather order the run starts with: 11 sunny, 5 cloudy, 8 rainy.
inline std::array<TWeather, DayCount> StartingSchedule()
{
    std::array<TWeather, DayCount> order;
    for (int d = 0; d < DayCount; ++d) order[d] = d < 11 ? wtSunny : d < 16 ? wtCloudy : wtRain;
    return order;
}
