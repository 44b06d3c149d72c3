#include "game/DayAdvance.h"

#include <algorithm>
#include <iterator>

#include "game/NewGame.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

constexpr int ShippingStage = 9;

// The fruit of stage 7. The bands meet at -20, -5, 5 and 20, and each of
// those values belongs to the more extreme band, as -20 does.
int FruitTile(int traitB)
{
    if (traitB <= -20) return TileShrivelledFruit;
    if (traitB <= -5) return TileSmallFruit;
    if (traitB < 5) return TileGoodFruit;
    if (traitB < 20) return TileBigFruit;
    return TileGiantFruit;
}

bool InBands(int value) { return (value > 0 && value < 10) || (value > 50 && value < 60); }

// The ending of stage 8; the first test that holds decides.
int EndingTile()
{
    const TGameState& s = GameState;
    if (s.Water == s.TraitA || s.TraitD == s.TraitC) return TilePeacefulEnding;
    if (InBands(s.Water)) return TileTearfulEnding;
    if (InBands(s.TraitA)) return TileDizzyEnding;
    if (s.TraitD > s.TraitC) return TileToughEnding;
    return TileContentEnding;
}

}  // namespace

void AdvanceDay()
{
    Form1->Memo1->Lines->Clear();

    const TWeather weather = WeatherSchedule[GameState.Day];
    ApplyEffect(WeatherEffectFor(weather));
    AddWeatherLine(weather);

    const TCareAction& action = CareActions[GameState.Offered[Form1->RadioGroup1->ItemIndex]];
    ApplyEffect(action.Effect);
    Form1->Memo1->Lines->Add(action.LogLine);

    GameState.Water -= 3;
    UpdateStage(GameState.Day);
    ShowDayNumber(GameState.Day);
    CheckWithered(GameState.Water);
}

void FinishDay(bool restarted)
{
    if (restarted) {
        // The new game starts on its first day, like a game started with the
        // program: nothing to ship, Day stays 0 and the label shows the
        // design caption again.
        Form1->Label1->Caption = AnsiString("０"_sj);
    } else {
        if (GameState.Stage == ShippingStage) ShipPlant();
        ++GameState.Day;
    }

    // After the last day Day is one past the schedule; the last day's
    // weather stands in, behind the shipping window.
    const int shown = std::min(GameState.Day, DayCount - 1);
    ComposePicture(GameState.Layers, WeatherSchedule[shown], GameState.UmbrellaOpen);
    TalkedToday = 0;
}

TEffect WeatherEffectFor(TWeather weather)
{
    // Under clouds the umbrella makes no difference.
    if (weather == wtCloudy) return WeatherEffects[2];
    const bool up = GameState.UmbrellaOpen == 1;
    if (weather == wtSunny) return WeatherEffects[up ? 0 : 1];
    return WeatherEffects[up ? 3 : 4];
}

void AddWeatherLine(TWeather weather)
{
    switch (weather) {
    case wtSunny: Form1->Memo1->Lines->Add("ポカポカ日和に"_sj); return;
    case wtCloudy: Form1->Memo1->Lines->Add("もくもく曇りに。"_sj); return;
    case wtRain: Form1->Memo1->Lines->Add("ザーザー大雨、でも。"_sj); return;
    }
}

void UpdateStage(int day)
{
    // The advance that plays day index StageDays[n] sets stage n + 1; every
    // other day, negative or past the last, leaves the stage alone.
    static constexpr int StageDays[] = {1, 4, 8, 10, 14, 17, 20, 22, 23};
    const int* found = std::find(std::begin(StageDays), std::end(StageDays), day);
    if (found == std::end(StageDays)) return;
    GameState.Stage = static_cast<int>(found - StageDays) + 1;
    // Shipping keeps the stage 8 picture and care actions.
    if (GameState.Stage != ShippingStage) UpdateAppearance();
}

void UpdateAppearance()
{
    const int stage = GameState.Stage;
    // The row copied below empties the fruit layer, but the fruit chosen at
    // stage 7 stays on into stage 8.
    const int fruit = GameState.Layers[lsFruit];
    std::copy(std::begin(StageLayers[stage - 1]), std::end(StageLayers[stage - 1]), GameState.Layers);

    if (stage == 4) GameState.Layers[lsTop] = GameState.TraitB > 0 ? TileShowyFlowers : TileModestFlower;
    if (stage == 7) GameState.Layers[lsFruit] = FruitTile(GameState.TraitB);
    if (stage == 8) {
        GameState.Layers[lsEnding] = EndingTile();
        GameState.Layers[lsFruit] = fruit;
    }

    FillOfferedActions(stage);
    Form1->RadioGroup1->ItemIndex = 0;
}

void ShowDayNumber(int day) { Form1->Label1->Caption = FloatToStrF(day + 1, ffGeneral, 2, 0); }

void CheckWithered(int water)
{
    if (water >= 0 && water <= 40) return FinishDay(false);

    Form1->Memo1->Lines->Add("枯れた"_sj);
    MessageBoxA(Form1->Handle, "枯れてしまいました・・・無念です。\nつづける？"_sj, "悲しいお知らせです。"_sj, MB_YESNO,
                WitheredAnswered);
}

void WitheredAnswered(const TBoxAnswer& answer, int)
{
    // The restart happens inside the water test: the new game's naming box
    // finishes the day.
    if (answer.Result == IDYES) return NewGame(anRestOfDay);
    // The window closes once this event is over; the day still ends, and
    // on the last day the plant is still shipped.
    Form1->Close();
    FinishDay(false);
}
