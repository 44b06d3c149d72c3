// Small helpers shared by the tests of the game rules.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/Controls.h"
#include "ui/Unit1.h"

// Every line of a memo or every item of a radio group, in order.
inline std::vector<AnsiString> AllStrings(const TStrings* strings)
{
    std::vector<AnsiString> result;
    for (int i = 0; i < strings->Count(); ++i) result.push_back(strings->Strings(i));
    return result;
}

inline std::vector<AnsiString> DiaryLines() { return AllStrings(Form1->Memo1->Lines); }
inline std::vector<AnsiString> OfferedItems() { return AllStrings(Form1->RadioGroup1->Items); }

inline std::array<TWeather, DayCount> CurrentSchedule()
{
    std::array<TWeather, DayCount> order;
    std::copy(std::begin(WeatherSchedule), std::end(WeatherSchedule), order.begin());
    return order;
}

inline void SetSchedule(const std::array<TWeather, DayCount>& order)
{
    std::copy(order.begin(), order.end(), std::begin(WeatherSchedule));
}

// The schedule lives for the whole run; a test that writes days of its own
// puts the order back, so later tests still see a reshuffle of 11/5/8.
class ScheduleGuard {
public:
    ScheduleGuard() : saved_(CurrentSchedule()) {}
    ~ScheduleGuard() { SetSchedule(saved_); }
    ScheduleGuard(const ScheduleGuard&) = delete;
    ScheduleGuard& operator=(const ScheduleGuard&) = delete;

private:
    std::array<TWeather, DayCount> saved_;
};

inline int CountOf(const std::array<TWeather, DayCount>& order, TWeather weather)
{
    return static_cast<int>(std::count(order.begin(), order.end(), weather));
}

// What faceImg shows, pixel by pixel.
inline std::vector<TColor> ShownPicture()
{
    TCanvas* canvas = Form1->faceImg->Canvas;
    std::vector<TColor> pixels;
    for (int y = 0; y < 176; ++y)
        for (int x = 0; x < 192; ++x) pixels.push_back(canvas->GetPixel(x, y));
    return pixels;
}

struct Stats {
    int Water, TraitA, TraitB, TraitC, TraitD;
    bool operator==(const Stats&) const = default;
};

inline Stats CurrentStats()
{
    return {GameState.Water, GameState.TraitA, GameState.TraitB, GameState.TraitC, GameState.TraitD};
}

inline void SetStats(const Stats& s)
{
    GameState.Water = s.Water;
    GameState.TraitA = s.TraitA;
    GameState.TraitB = s.TraitB;
    GameState.TraitC = s.TraitC;
    GameState.TraitD = s.TraitD;
}

inline Stats operator+(const Stats& s, const Stats& d)
{
    return {s.Water + d.Water, s.TraitA + d.TraitA, s.TraitB + d.TraitB, s.TraitC + d.TraitC, s.TraitD + d.TraitD};
}

inline std::ostream& operator<<(std::ostream& out, const Stats& s)
{
    return out << "{Water " << s.Water << ", A " << s.TraitA << ", B " << s.TraitB << ", C " << s.TraitC << ", D "
               << s.TraitD << "}";
}

inline std::vector<int> CurrentLayers()
{
    return std::vector<int>(std::begin(GameState.Layers), std::end(GameState.Layers));
}
