// What a snapshot keeps of the game: the record, the globals beside it, the
// picture's buffer, the functions its boxes go on in; and what a game read
// back must hold for the rules to go on with it. The windows and the boxes
// the platform keeps itself.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/Chat.h"
#include "game/DayAdvance.h"
#include "game/GameState.h"
#include "game/NewGame.h"
#include "picture/Picture.h"
#include "platform/Snapshot.h"
#include "ui/Unit1.h"

namespace {

// No stat moves by more than a few hundred in a game; a value this far
// out could overflow as the days add to it.
constexpr int StatLimit = 1'000'000;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

template <class T>
T Read(const void* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

bool GameStateHolds(const void* bytes)
{
    const auto s = Read<TGameState>(bytes);
    const char* end = std::find(std::begin(s.Name), std::end(s.Name), '\0');
    const std::size_t length = static_cast<std::size_t>(end - s.Name);
    if (end == std::end(s.Name) || length > NameMaxBytes) return false;
    // A name ends on a whole character.
    if (length > 0 && ByteType(AnsiString(s.Name, length), length - 1) == mbLeadByte) return false;
    const int stats[] = {s.Water, s.TraitA, s.TraitB, s.TraitC, s.TraitD};
    return Within(s.Stage, 0, 9) && Within(s.Day, 0, DayCount) &&
           std::all_of(std::begin(stats), std::end(stats), [](int v) { return Within(v, -StatLimit, StatLimit); }) &&
           std::all_of(std::begin(s.Layers), std::end(s.Layers),
                       [](int t) { return Within(t, NoTile, TileCount - 1); }) &&
           Within(s.UmbrellaOpen, 0, 1) &&
           std::all_of(std::begin(s.Offered), std::end(s.Offered), [](int id) { return Within(id, -1, 11); });
}

bool ScheduleHolds(const void* bytes)
{
    const int* days = static_cast<const int*>(bytes);
    int counts[3] = {};
    for (int d = 0; d < DayCount; ++d) {
        const int weather = Read<int>(days + d);
        if (!Within(weather, wtSunny, wtRain)) return false;
        ++counts[weather];
    }
    return counts[wtSunny] == 11 && counts[wtCloudy] == 5 && counts[wtRain] == 8;
}

bool FlagHolds(const void* bytes) { return Within(Read<int>(bytes), 0, 1); }

bool StartedHolds(const void* bytes)
{
    const auto byte = Read<unsigned char>(bytes);
    return byte <= 1;
}

// The offered care actions stand first in Offered, each with its item in
// RadioGroup1, one of them chosen (the entries past the last item are
// never read).
bool OfferHolds()
{
    const TStrings* items = Form1->RadioGroup1->Items;
    const int count = items->Count();
    if (count < 1 || count > OfferCount || !Within(Form1->RadioGroup1->ItemIndex(), 0, count - 1)) return false;
    for (int k = 0; k < count; ++k) {
        const int id = GameState.Offered[k];
        if (id < 0 || items->Strings(k) != CareActions[id].Caption) return false;
    }
    return true;
}

bool GameHolds()
{
    if (!GameStarted) return true;
    // A day can only be played on the schedule's days; after the last the
    // main window stays disabled behind the shipping window.
    const bool shipped = GameState.Stage == 9;
    return Form1->ImageList1->Count() == TileCount && shipped == (GameState.Day == DayCount) &&
           !(shipped && Form1->Enabled()) && OfferHolds();
}

}  // namespace

TProgramParts ProgramParts()
{
    TProgramParts parts;
    parts.records = {
        {&GameState, sizeof GameState, GameStateHolds},
        {WeatherSchedule, sizeof WeatherSchedule, ScheduleHolds},
        {&TalkedToday, sizeof TalkedToday, FlagHolds},
        {&GameStarted, sizeof GameStarted, StartedHolds},
    };
    if (PictureBuffer) parts.bitmaps.push_back(PictureBuffer);
    parts.askingPoints = {PlantNamed, WitheredAnswered, ChatAnswered};
    parts.holds = GameHolds;
    return parts;
}
