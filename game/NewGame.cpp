#include "game/NewGame.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "game/DayAdvance.h"
#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "platform/Random.h"
#include "ui/Unit1.h"

void NewGame(TAfterNaming after)
{
    GameState = InitialState;
    // Seeded before the naming box, so games started within the same second
    // get the same weather.
    SeedRandomInt(static_cast<std::uint32_t>(CalendarTimeSeconds()));
    AskPlantName(after);
}

void AskPlantName(TAfterNaming after)
{
    InputBox("命名ダイアログ"_sj, "名前をつけてあげて。（半角１２文字以内）"_sj, "れおなるど"_sj, PlantNamed, after);
}

void PlantNamed(const TBoxAnswer& answer, int after)
{
    const AnsiString name = PlantNameFrom(answer.Text);
    std::fill(std::begin(GameState.Name), std::end(GameState.Name), '\0');
    name.copy(GameState.Name, name.size());

    Form1->Memo1->Lines->Add("なすびの種をうえてみた。"_sj);
    Form1->Memo1->Lines->Add("雨の日も風の日も"_sj);
    Form1->Memo1->Lines->Add("愛をもってそだてていこうね。"_sj);
    Form1->Label2->Caption = AnsiString(GameState.Name);
    ShuffleWeather();
    FillOfferedActions(0);
    ComposePicture(GameState.Layers, WeatherSchedule[GameState.Day], GameState.UmbrellaOpen);
    Form1->RadioGroup1->ItemIndex = 0;
    // The umbrella is down after the reset, whatever the button said before.
    Form1->Button2->Caption = AnsiString("傘をさす"_sj);
    GameStarted = true;
    if (after == anRestOfDay) FinishDay(true);
}

AnsiString PlantNameFrom(const AnsiString& typed)
{
    AnsiString name = typed;
    if (name.size() > NameMaxBytes) {
        std::size_t length = NameMaxBytes;
        // A cut through a double-byte character would leave a lone lead byte,
        // which swallows the next byte whenever the name is joined to other
        // text; the whole character goes instead.
        if (ByteType(name, length - 1) == mbLeadByte) --length;
        name.resize(length);
    }
    return name;
}

void ShuffleWeather()
{
    for (int i = 0; i < 50; ++i) {
        const int a = RandomInt() % DayCount;
        const int b = RandomInt() % DayCount;
        std::swap(WeatherSchedule[a], WeatherSchedule[b]);
    }
}
