// The game record, the run-long globals beside it and the constant tables
// that every rule works on. Texts are code page 932, zero-terminated.
#pragma once

#include <cstddef>

#include "platform/Cp932Literal.h"

constexpr int DayCount = 24;
constexpr int LayerCount = 6;
constexpr int OfferCount = 5;
constexpr int NameMaxBytes = 12;

struct TGameState {
    char Name[16];  // at most NameMaxBytes bytes of text
    int Stage;  // 0 to 9; 9 once shipped
    int Day;  // day index the next advance plays: 0 to 24
    int Water;  // withers outside 0 to 40; never clamped
    // The hidden traits, unbounded; each moved by the weather, the care
    // actions and the chat, and each read by the price.
    int TraitA;  // the ending (dizzy, or peaceful when equal to Water); lowers the price
    int TraitB;  // the flowers, the fruit's size, a refusal to chat
    int TraitC;  // with TraitD: the ending (peaceful when equal, tough when
    int TraitD;  // D is above C) and the price's balance
    int Layers[LayerCount];  // tile numbers, -1 = nothing drawn
    int UmbrellaOpen;  // 1 up, 0 down
    int Offered[OfferCount];  // care-action Id behind RadioGroup1 item k
};

enum TWeather : int { wtSunny = 0, wtCloudy = 1, wtRain = 2 };

// The slots of Layers, in drawing order; each has its own place in the
// picture. The branch, the fruit and the ending share the centre cell.
enum TLayerSlot : int { lsStem = 0, lsTop = 1, lsCrown = 2, lsBranch = 3, lsFruit = 4, lsEnding = 5 };

// Deltas, in stat order.
struct TEffect {
    int Water;
    int TraitA;
    int TraitB;
    int TraitC;
    int TraitD;
};

struct TCareAction {
    int Id;  // equal to its row in CareActions
    char Caption[25];
    char LogLine[43];
    TEffect Effect;

    // Filled while compiling: a text too long for its field fails to compile.
    template <std::size_t CaptionSize, std::size_t LogLineSize>
    constexpr TCareAction(int id, const char (&caption)[CaptionSize], const char (&logLine)[LogLineSize],
                          TEffect effect)
        : Id(id),
          Caption{},
          LogLine{},
          Effect(effect)
    {
        FillField(Caption, caption);
        FillField(LogLine, logLine);
    }
};

extern TGameState GameState;
extern TWeather WeatherSchedule[DayCount];  // 11 sunny, 5 cloudy, 8 rainy; only ever exchanged
extern int TalkedToday;  // 1 once the plant has chatted today
// False until the first game has started; the buttons do nothing before,
// since a failed start leaves no game to act on.
extern bool GameStarted;

extern const TGameState InitialState;
extern const TEffect WeatherEffects[5];
extern const TCareAction CareActions[12];
extern const int StageOffers[9][OfferCount];  // -1 = empty place, always last
extern const int StageLayers[9][LayerCount];  // tile numbers by TLayerSlot

// Adds the deltas to the five stats, unclamped.
void ApplyEffect(const TEffect& effect);
// Loads the care actions of `stage` (0 to 8) into RadioGroup1 and Offered.
void FillOfferedActions(int stage);
