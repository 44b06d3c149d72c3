#include "game/GameState.h"
#include "platform/Cp932Literal.h"

#include "ui/Unit1.h"

TGameState GameState;

TWeather WeatherSchedule[DayCount] = {
    wtSunny,  wtSunny,  wtSunny,  wtSunny,  wtSunny, wtSunny, wtSunny, wtSunny, wtSunny, wtSunny, wtSunny, wtCloudy,
    wtCloudy, wtCloudy, wtCloudy, wtCloudy, wtRain,  wtRain,  wtRain,  wtRain,  wtRain,  wtRain,  wtRain,  wtRain,
};

int TalkedToday = 0;
bool GameStarted = false;

// The Name here is never shown: the naming box always replaces it.
constinit const TGameState InitialState = [] {
    TGameState state = {
        .Name = {},
        .Stage = 0,
        .Day = 0,
        .Water = 20,
        .TraitA = 20,
        .TraitB = 0,
        .TraitC = 0,
        .TraitD = 0,
        .Layers = {-1, -1, -1, -1, -1, -1},
        .UmbrellaOpen = 0,
        // The first three are refilled for stage 0 before anything reads them.
        .Offered = {1, 2, 3, -1, 0},
    };
    FillField(state.Name, "れおなる"_sj);
    return state;
}();

// Rows: sunny up, sunny down, cloudy, rain up, rain down.
const TEffect WeatherEffects[5] = {
    {0, -1, -3, -1, 3}, {-1, -2, 0, 1, 0}, {1, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {3, 3, 3, 3, -3},
};

constinit const TCareAction CareActions[12] = {
    {0, "いのる"_sj, "祈ってあげた。"_sj, {0, -1, -1, 1, 0}},
    {1, "水をあげる"_sj, "みずをどばどばあげた。"_sj, {8, 0, 0, 0, 0}},
    {2, "ほったらかす"_sj, "無視してやった。"_sj, {0, 2, 1, 0, 1}},
    {3, "夢を語る"_sj, "壮大な夢をきかせた。"_sj, {0, 0, -3, 3, -1}},
    {4, "野望を語る"_sj, "秘めた野望を熱く語った。"_sj, {0, 0, 2, -1, 3}},
    {5, "ジュースをあげる"_sj, "ジュースをあげた。"_sj, {5, 1, 0, 1, 1}},
    {6, "ワインをあげる"_sj, "ワインで乾杯した。"_sj, {4, -1, -2, 4, -2}},
    {7, "ビールをあげる"_sj, "ビールで乾杯した。"_sj, {3, -2, 3, -1, 5}},
    {8, "ほめる"_sj, "あることないこと誉めた。"_sj, {0, -2, -1, 4, 2}},
    {9, "けなす"_sj, "けなしまくった。"_sj, {0, 3, 1, -3, 5}},
    {10, "あやしい薬"_sj, "ねっとりグチャグチャ色。"_sj, {20, 7, 0, 2, 2}},
    // Offered at no stage.
    {11, "なだめる"_sj, "なだめてなだめて・・・。"_sj, {0, 0, 0, 0, 0}},
};

const int StageOffers[9][OfferCount] = {
    {0, 1, 2, -1, -1}, {3, 1, 10, 7, -1}, {5, 6, 7, 2, 1},   {3, 4, 9, 1, -1},   {8, 9, 3, 4, -1},
    {3, 4, 10, 1, -1}, {8, 9, 10, 1, -1}, {8, 9, 10, 1, -1}, {6, 7, 10, -1, -1},
};

// Row n is the picture of stage n + 1; the last row (stage 9) is never read,
// since reaching the shipping stage changes no picture.
const int StageLayers[9][LayerCount] = {
    {0, -1, -1, -1, -1, -1}, {1, -1, -1, -1, -1, -1}, {2, 3, -1, -1, -1, -1},
    {2, 3, -1, -1, -1, -1},  {2, 6, 7, 8, -1, -1},    {2, 6, 7, 9, -1, -1},
    {2, 6, 7, 9, -1, -1},    {2, 6, 7, 9, -1, -1},    {2, 6, 7, 9, -1, -1},
};

void ApplyEffect(const TEffect& effect)
{
    GameState.Water += effect.Water;
    GameState.TraitA += effect.TraitA;
    GameState.TraitB += effect.TraitB;
    GameState.TraitC += effect.TraitC;
    GameState.TraitD += effect.TraitD;
}

void FillOfferedActions(int stage)
{
    Form1->RadioGroup1->Items->Clear();
    for (int k = 0; k < OfferCount; ++k) {
        const int id = StageOffers[stage][k];
        // Empty places come last in every row, so skipping them keeps item k
        // in step with Offered[k]; entries past the last item are never read.
        if (id == -1) continue;
        GameState.Offered[k] = id;
        Form1->RadioGroup1->Items->Add(CareActions[id].Caption);
    }
}
