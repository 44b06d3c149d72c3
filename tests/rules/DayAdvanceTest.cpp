/*
 * Checks what one press of the next-day button does: the day's weather, the chosen care action and
 * a loss of 3 water change the five stats, two new diary lines replace the old ones, and the
 * stage, picture, offers and day count follow. Some tests set the global GameState and
 * WeatherSchedule by hand after StartProgram, press the button through PlayDay and compare globals
 * and forms; others call UpdateStage directly with a day index. That state is shared, so a loop
 * over cases sets again what its next case depends on. Tests that write to WeatherSchedule declare
 * a ScheduleGuard before StartProgram.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/DayAdvance.h"
#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "tests/support/Expected.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RulesSupport.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

class DayAdvanceTest : public GameFixture {
protected:
    // Presses the next-day button with item `item` selected.
    void PlayDay(int item)
    {
        // The item is a position in the current offers, not an action id, so the stage decides
        // what it means: item 0 prays at stage 0 but gives wine at stage 8. It must be selected
        // before the click, which plays the whole day before it returns.
        Form1->RadioGroup1->ItemIndex = item;
        Form1->Button3->Click();
    }
};

// The picture layers before anything has sprouted; -1 marks an empty layer.
const int NoPlant[6] = {-1, -1, -1, -1, -1, -1};

TEST_F(DayAdvanceTest, WorkedFirstDay)
{
    ScheduleGuard guard;
    StartProgram();
    WeatherSchedule[0] = wtSunny;
    PlayDay(1);  // "水をあげる"

    // From the starting stats 20, 20, 0, 0, 0: sun without the umbrella gives -1, -2, 0, +1, 0,
    // watering +8 and the day's loss -3 water, so Water is 20 - 1 + 8 - 3 = 24 and TraitA 18.
    EXPECT_EQ(CurrentStats(), (Stats{24, 18, 0, 1, 0}));
    EXPECT_EQ(DiaryLines(), (std::vector<AnsiString>{"ポカポカ日和に"_sj, "みずをどばどばあげた。"_sj}));
    EXPECT_EQ(GameState.Stage, 0);
    EXPECT_EQ(AnsiString(Form1->Label1->Caption), "1");
    EXPECT_EQ(GameState.Day, 1);
    EXPECT_EQ(TalkedToday, 0);
    EXPECT_EQ(TestSeam::ShownBoxes().size(), 1u);  // only the naming box
}

struct WeatherCase {
    TWeather weather;
    int umbrella;
    Stats effect;
};

// Effects are in the order Water, TraitA, TraitB, TraitC, TraitD. The umbrella matters in sun and
// rain only; the two cloudy rows are equal on purpose.
const WeatherCase WeatherCases[] = {
    {wtSunny, 1, {0, -1, -3, -1, 3}}, {wtSunny, 0, {-1, -2, 0, 1, 0}}, {wtCloudy, 1, {1, 1, 0, 0, 0}},
    {wtCloudy, 0, {1, 1, 0, 0, 0}},   {wtRain, 1, {0, 0, 1, 0, 0}},    {wtRain, 0, {3, 3, 3, 3, -3}},
};

TEST_F(DayAdvanceTest, WeatherOfTheDayAndTheUmbrellaChooseTheEffect)
{
    ScheduleGuard guard;
    StartProgram();
    for (const WeatherCase& c : WeatherCases) {
        SCOPED_TRACE("weather " + std::to_string(c.weather) + ", umbrella " + std::to_string(c.umbrella));
        // Day index 5: no stage change; every other day has another weather.
        for (TWeather& w : WeatherSchedule) w = c.weather == wtSunny ? wtRain : wtSunny;
        // Only this entry has the weather under test, so an advance that read a neighbouring day
        // would apply another effect and write another diary line.
        WeatherSchedule[5] = c.weather;
        GameState.Day = 5;
        GameState.UmbrellaOpen = c.umbrella;
        FillOfferedActions(0);
        const Stats base{20, 10, 10, 10, 10};
        SetStats(base);
        PlayDay(0);  // "いのる": 0, -1, -1, +1, 0
        // The last term joins the prayer with the daily loss of 3 water. For sun with the umbrella
        // up the sum is {20, 10, 10, 10, 10} + {0, -1, -3, -1, 3} + {-3, -1, -1, 1, 0} = {17, 8,
        // 6, 10, 13}.
        EXPECT_EQ(CurrentStats(), (base + c.effect + Stats{-3, -1, -1, 1, 0}));
        EXPECT_EQ(DiaryLines(), (std::vector<AnsiString>{WeatherLine(c.weather), "祈ってあげた。"_sj}));
        // The call takes the weather alone, so the umbrella has to come from GameState, which must
        // still hold this case's value after the advance.
        const TEffect e = WeatherEffectFor(c.weather);
        EXPECT_EQ((Stats{e.Water, e.TraitA, e.TraitB, e.TraitC, e.TraitD}), c.effect);
    }
}

struct CareCase {
    int id;
    int stage;
    int item;
    AnsiString caption;
    AnsiString logLine;
    Stats effect;
};

// Each action id appears once, with one stage and one position at which it is offered. The effect
// leaves out the weather and the daily loss, which the test adds itself.
const CareCase CareCases[] = {
    {0, 0, 0, "いのる"_sj, "祈ってあげた。"_sj, {0, -1, -1, 1, 0}},
    {1, 0, 1, "水をあげる"_sj, "みずをどばどばあげた。"_sj, {8, 0, 0, 0, 0}},
    {2, 0, 2, "ほったらかす"_sj, "無視してやった。"_sj, {0, 2, 1, 0, 1}},
    {3, 1, 0, "夢を語る"_sj, "壮大な夢をきかせた。"_sj, {0, 0, -3, 3, -1}},
    {4, 3, 1, "野望を語る"_sj, "秘めた野望を熱く語った。"_sj, {0, 0, 2, -1, 3}},
    {5, 2, 0, "ジュースをあげる"_sj, "ジュースをあげた。"_sj, {5, 1, 0, 1, 1}},
    {6, 2, 1, "ワインをあげる"_sj, "ワインで乾杯した。"_sj, {4, -1, -2, 4, -2}},
    {7, 2, 2, "ビールをあげる"_sj, "ビールで乾杯した。"_sj, {3, -2, 3, -1, 5}},
    {8, 4, 0, "ほめる"_sj, "あることないこと誉めた。"_sj, {0, -2, -1, 4, 2}},
    {9, 3, 2, "けなす"_sj, "けなしまくった。"_sj, {0, 3, 1, -3, 5}},
    {10, 1, 2, "あやしい薬"_sj, "ねっとりグチャグチャ色。"_sj, {20, 7, 0, 2, 2}},
};

TEST_F(DayAdvanceTest, SelectedCareActionIsAppliedAndWritten)
{
    ScheduleGuard guard;
    StartProgram();
    for (const CareCase& c : CareCases) {
        SCOPED_TRACE("care action " + std::to_string(c.id));
        WeatherSchedule[2] = wtCloudy;
        // Day index 2 changes no stage, so the stage set by hand on the next line survives the
        // advance whatever its number.
        GameState.Day = 2;
        GameState.Stage = c.stage;
        GameState.UmbrellaOpen = 0;
        FillOfferedActions(c.stage);
        // Stops the test if the row's stage and position do not lead to its action; otherwise a
        // changed offer list would show up only as puzzling stats.
        ASSERT_EQ(Form1->RadioGroup1->Items->Strings(c.item), c.caption);
        // Starting at 20 keeps the water inside 0 to 40 for every row, so no withering box opens.
        // The largest gain is the strange medicine: 20 + 1 + 20 - 3 = 38.
        const Stats base{20, 5, -5, 7, -7};
        SetStats(base);
        PlayDay(c.item);
        EXPECT_EQ(CurrentStats(), (base + Stats{1, 1, 0, 0, 0} + c.effect + Stats{-3, 0, 0, 0, 0}));
        EXPECT_EQ(DiaryLines(), (std::vector<AnsiString>{"もくもく曇りに。"_sj, c.logLine}));
    }
}

// Plays one game from start to shipping through the button alone, without setting the day or the
// stage, so that each day begins with what the day before left behind.
TEST_F(DayAdvanceTest, WholeGameFollowsTheStageSchedule)
{
    StartProgram();
    // Stage after the advance of each day index.
    const int StageAfter[DayCount] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 9};
    // With TraitB far above 20 the flower is 5 and the fruit 14; with TraitD
    // far above TraitC and no equality or band the ending is 16.
    const std::vector<std::vector<int>> LayersOfStage = {
        {-1, -1, -1, -1, -1, -1}, {0, -1, -1, -1, -1, -1}, {1, -1, -1, -1, -1, -1}, {2, 3, -1, -1, -1, -1},
        {2, 5, -1, -1, -1, -1},   {2, 6, 7, 8, -1, -1},    {2, 6, 7, 9, -1, -1},    {2, 6, 7, 9, 14, -1},
        {2, 6, 7, 9, 14, 16},     {2, 6, 7, 9, 14, 16},
    };

    for (int day = 0; day < DayCount; ++day) {
        SCOPED_TRACE("day index " + std::to_string(day));
        ASSERT_EQ(GameState.Day, day);
        const int stageBefore = GameState.Stage;
        // The water is topped up so that no choice withers the plant.
        SetStats({20, 100, 50, 0, 100});
        // Set to "already talked" each morning, since the reset checked below would prove nothing
        // if the flag were 0 beforehand.
        TalkedToday = 1;
        // The last offer is chosen so that a selection put back to the first one can be told from
        // a selection left alone.
        const int last = Form1->RadioGroup1->Items->Count() - 1;
        // Read before the button is pressed, because the advance moves the day on and the diary
        // must name the weather of the day just played.
        const TWeather weather = WeatherSchedule[day];
        PlayDay(last);

        const int stage = StageAfter[day];
        EXPECT_EQ(GameState.Stage, stage);
        EXPECT_EQ(AnsiString(Form1->Label1->Caption), std::to_string(day + 1));
        EXPECT_EQ(GameState.Day, day + 1);
        EXPECT_EQ(CurrentLayers(), LayersOfStage[stage]);
        // Shipping, stage 9, brings no offers of its own: those of stage 8 stay in the list.
        EXPECT_EQ(OfferedItems(), StageItems[stage == 9 ? 8 : stage]);
        // The selection returns to the first item only when a new list is filled in. On day 23 the
        // stage changes from 8 to 9 but the list does not, so the last item stays selected.
        const bool newStageOffers = stage != stageBefore && stage != 9;
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex, newStageOffers ? 0 : last);
        ASSERT_EQ(DiaryLines().size(), 2u);
        EXPECT_EQ(DiaryLines()[0], WeatherLine(weather));
        EXPECT_EQ(TalkedToday, 0);
        // The shipping window opens on the final advance only, and the main window is disabled at
        // the same moment.
        EXPECT_EQ(Form2->Visible, day == 23);
        EXPECT_EQ(Form1->Enabled, day != 23);
    }
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(TestSeam::ShownBoxes().size(), 1u);  // only the naming box
    EXPECT_EQ(AnsiString(Form2->Label1->Caption), "翌日出荷された、なすこは"_sj);

    // Day 24 is past the schedule: the last day's weather is drawn instead.
    const auto shown = ShownPicture();
    ComposePicture(GameState.Layers, WeatherSchedule[23], GameState.UmbrellaOpen);
    EXPECT_EQ(ShownPicture(), shown);
    // The counter-check: with another weather the picture must differ, or the equality above would
    // hold for any weather.
    ComposePicture(GameState.Layers, WeatherSchedule[23] == wtRain ? wtSunny : wtRain, GameState.UmbrellaOpen);
    EXPECT_NE(ShownPicture(), shown);
}

// Day 0 is played under clouds and day 1 is rainy. After the advance the picture must already show
// the rain of the coming day, although the diary and the stats used the clouds.
TEST_F(DayAdvanceTest, PictureShowsTheNewDaysWeather)
{
    ScheduleGuard guard;
    StartProgram();
    WeatherSchedule[0] = wtCloudy;
    WeatherSchedule[1] = wtRain;
    PlayDay(0);
    const auto shown = ShownPicture();
    ComposePicture(GameState.Layers, wtRain, 0);
    EXPECT_EQ(ShownPicture(), shown);
    ComposePicture(GameState.Layers, wtCloudy, 0);
    EXPECT_NE(ShownPicture(), shown);
}

// The flower is chosen on day index 10: tile 4 while TraitB is 0 or less, tile 5 from 1 upwards.
// UpdateStage is called directly, so no weather or care shifts the value under test.
TEST_F(DayAdvanceTest, FlowerFollowsTraitB)
{
    StartProgram();
    const std::pair<int, int> cases[] = {{-7, 4}, {-1, 4}, {0, 4}, {1, 5}, {9, 5}};
    for (auto [traitB, flower] : cases) {
        SCOPED_TRACE("TraitB " + std::to_string(traitB));
        GameState.Stage = 3;
        GameState.TraitB = traitB;
        UpdateStage(10);
        EXPECT_EQ(GameState.Stage, 4);
        EXPECT_EQ(CurrentLayers(), (std::vector<int>{2, flower, -1, -1, -1, -1}));
    }
}

TEST_F(DayAdvanceTest, FlowerSeesTraitBAfterTheDaysEffects)
{
    ScheduleGuard guard;
    StartProgram();
    // The case that matters is 0: clouds leave TraitB alone and the action lifts it to 1, which
    // gives flower 5. Choosing the flower before the effects would give 4. With -1 the day ends at
    // 0 and still gives 4.
    const std::pair<int, int> cases[] = {{-1, 4}, {0, 5}};
    for (auto [traitB, flower] : cases) {
        SCOPED_TRACE("TraitB before the day " + std::to_string(traitB));
        WeatherSchedule[10] = wtCloudy;
        GameState.Day = 10;
        GameState.Stage = 3;
        FillOfferedActions(3);
        SetStats({20, 20, traitB, 0, 0});
        PlayDay(2);  // "けなす" raises TraitB by 1
        EXPECT_EQ(GameState.Layers[1], flower);
    }
}

TEST_F(DayAdvanceTest, FruitFollowsTraitBBands)
{
    StartProgram();
    // The bands are -20 and below for 10, -19 to -5 for 11, -4 to 4 for 12, 5 to 19 for 13, and 20
    // and above for 14. Both sides of each edge are tried.
    const std::pair<int, int> cases[] = {
        {-25, 10}, {-20, 10}, {-19, 11}, {-10, 11}, {-6, 11}, {-5, 11}, {-4, 12}, {0, 12},
        {4, 12},   {5, 13},   {6, 13},   {12, 13},  {19, 13}, {20, 14}, {21, 14}, {25, 14},
    };
    for (auto [traitB, fruit] : cases) {
        SCOPED_TRACE("TraitB " + std::to_string(traitB));
        GameState.Stage = 6;
        GameState.TraitB = traitB;
        UpdateStage(20);
        EXPECT_EQ(GameState.Stage, 7);
        EXPECT_EQ(CurrentLayers(), (std::vector<int>{2, 6, 7, 9, fruit, -1}));
    }
}

struct EndingCase {
    const char* what;
    Stats stats;
    int ending;
};

// The tests run in this order: Water equal to TraitA, or TraitD equal to TraitC, gives 18; Water
// in 1 to 9 or 51 to 59 gives 17; TraitA in those bands gives 19; then TraitD above TraitC gives
// 16 and anything else 15. So Water 5 with TraitA 55 is 17, not 19. The values 0, 10, 50 and 60
// lie outside the bands.
const EndingCase EndingCases[] = {
    {"Water equals TraitA, whatever else", {20, 20, 0, 5, 0}, 18},
    {"Water equals TraitA beats the Water band", {5, 5, 0, 0, 9}, 18},
    {"TraitD equals TraitC", {20, 30, 0, 7, 7}, 18},
    {"Water 1 is in the low band", {1, 30, 0, 0, 5}, 17},
    {"Water 9 is in the low band", {9, 30, 0, 0, 5}, 17},
    {"Water 5 with C above D", {5, 30, 0, 5, 0}, 17},
    {"Water 51 is in the high band", {51, 30, 0, 0, 5}, 17},
    {"Water 59 is in the high band", {59, 30, 0, 0, 5}, 17},
    {"Water band beats TraitA band", {5, 55, 0, 0, 5}, 17},
    {"Water 20 and TraitA 55", {20, 55, 0, 0, 5}, 19},
    {"TraitA 1", {20, 1, 0, 0, 5}, 19},
    {"TraitA 9", {20, 9, 0, 5, 0}, 19},
    {"TraitA 51", {20, 51, 0, 0, 5}, 19},
    {"TraitA 59", {20, 59, 0, 0, 5}, 19},
    {"Water 0, TraitA 10, D above C", {0, 10, 0, 0, 5}, 16},
    {"Water 10, TraitA 0, D above C", {10, 0, 0, 0, 5}, 16},
    {"Water 50, TraitA 60, D above C", {50, 60, 0, 0, 5}, 16},
    {"Water 60, TraitA 50, D above C", {60, 50, 0, -3, -2}, 16},
    {"C above D", {20, 30, 0, 5, 0}, 15},
    {"Water 10, TraitA 50, C above D", {10, 50, 0, 1, 0}, 15},
};

TEST_F(DayAdvanceTest, EndingIsTheFirstTestThatHolds)
{
    StartProgram();
    for (const EndingCase& c : EndingCases) {
        SCOPED_TRACE(c.what);
        // Each row grows its fruit anew, with TraitB at 0 for tile 12, before the ending is
        // chosen. The row's stats go in only after that, so they affect the ending alone.
        GameState.Stage = 6;
        GameState.TraitB = 0;
        UpdateStage(20);
        ASSERT_EQ(GameState.Layers[4], 12);
        SetStats(c.stats);
        UpdateStage(22);
        EXPECT_EQ(GameState.Stage, 8);
        EXPECT_EQ(CurrentLayers(), (std::vector<int>{2, 6, 7, 9, 12, c.ending}));
    }
}

TEST_F(DayAdvanceTest, FruitOfStageSevenStaysAtStageEight)
{
    StartProgram();
    GameState.Stage = 6;
    GameState.TraitB = 25;
    UpdateStage(20);
    ASSERT_EQ(GameState.Layers[4], 14);
    // On this value a fruit chosen anew would be tile 10. Tile 14 must stay, because the fruit is
    // settled on day index 20 and the later stage adds only the ending.
    GameState.TraitB = -25;
    UpdateStage(22);
    EXPECT_EQ(GameState.Layers[4], 14);
}

TEST_F(DayAdvanceTest, StageChangesSelectTheFirstOfferedAction)
{
    StartProgram();
    // Day index and the stage it brings, in playing order. Day 23 is left out because shipping
    // keeps the offers and the selection, which has its own test.
    const std::pair<int, int> stageDays[] = {{1, 1}, {4, 2}, {8, 3}, {10, 4}, {14, 5}, {17, 6}, {20, 7}, {22, 8}};
    for (auto [day, stage] : stageDays) {
        SCOPED_TRACE("day index " + std::to_string(day));
        Form1->RadioGroup1->ItemIndex = Form1->RadioGroup1->Items->Count() - 1;
        UpdateStage(day);
        EXPECT_EQ(GameState.Stage, stage);
        EXPECT_EQ(OfferedItems(), StageItems[stage]);
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex, 0);
    }
}

TEST_F(DayAdvanceTest, ShippingStageKeepsThePictureAndTheOffers)
{
    StartProgram();
    GameState.Stage = 7;
    UpdateStage(22);
    // Any item but the first will do; a selection reset to 0 would otherwise go unnoticed.
    Form1->RadioGroup1->ItemIndex = 2;
    const std::vector<int> layers = CurrentLayers();
    UpdateStage(23);
    EXPECT_EQ(GameState.Stage, 9);
    EXPECT_EQ(CurrentLayers(), layers);
    EXPECT_EQ(OfferedItems(), StageItems[8]);
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex, 2);
}

TEST_F(DayAdvanceTest, OtherDaysChangeNoStage)
{
    StartProgram();
    GameState.Stage = 3;
    UpdateStage(10);
    Form1->RadioGroup1->ItemIndex = 3;
    const std::vector<int> layers = CurrentLayers();
    // None of these is a day that changes the stage, and some lie before or past the schedule;
    // UpdateStage must take them all without touching stage, layers, offers or selection.
    for (int day : {-24, -1, 0, 2, 3, 5, 9, 11, 21, 24, 25, 100}) {
        SCOPED_TRACE("day index " + std::to_string(day));
        UpdateStage(day);
        EXPECT_EQ(GameState.Stage, 4);
        EXPECT_EQ(CurrentLayers(), layers);
        EXPECT_EQ(OfferedItems(), StageItems[4]);
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex, 3);
    }
}

// The water is the value once the day's changes are done. The plant lives from 0 to 40 with both
// ends included, so -1 and 41 are the first values that wither it.
struct WitherCase {
    int waterAfter;
    int answer;  // 0: no box expected
};

const WitherCase WitherCases[] = {
    {0, 0}, {40, 0}, {-1, IDNO}, {41, IDNO}, {-1, IDYES}, {41, IDYES}, {-30, IDNO}, {77, IDYES},
};

TEST_F(DayAdvanceTest, WitheringAtTheBounds)
{
    ScheduleGuard guard;
    for (const WitherCase& c : WitherCases) {
        SCOPED_TRACE("water " + std::to_string(c.waterAfter) + ", answer " + std::to_string(c.answer));
        TestSeam::Reset();
        StartProgram(u"いちめ");
        // Drops the naming box from the program's start, so that the checks below count only the
        // boxes the day itself opens, with the withering box at index 0.
        TestSeam::ClearShownBoxes();
        WeatherSchedule[3] = wtCloudy;
        GameState.Day = 3;
        TalkedToday = 1;
        // The day takes 2 water in all, so the start lies 2 above the wanted end: for 41 it is 43,
        // then 44 after the clouds and 41 after the loss.
        SetStats({c.waterAfter + 2, 20, 0, 0, 0});  // cloudy +1, "いのる" 0, then -3
        // The answers are queued before the button is pressed because the boxes open and are
        // answered inside the click. A Yes needs a second answer, the new plant's name.
        if (c.answer != 0) TestSeam::AnswerMessageBox(c.answer);
        if (c.answer == IDYES) TestSeam::AnswerInputBox(u"にめ");
        PlayDay(0);

        // An answer left over would mean that an expected box never opened.
        EXPECT_EQ(TestSeam::PendingAnswers(), 0u);
        EXPECT_EQ(TalkedToday, 0);
        if (c.answer == 0) {
            EXPECT_TRUE(TestSeam::ShownBoxes().empty());
            EXPECT_EQ(DiaryLines(), (std::vector<AnsiString>{"もくもく曇りに。"_sj, "祈ってあげた。"_sj}));
            EXPECT_EQ(GameState.Water, c.waterAfter);
            EXPECT_EQ(GameState.Day, 4);
            EXPECT_EQ(AnsiString(Form1->Label1->Caption), "4");
            EXPECT_FALSE(Application->Terminated());
            continue;
        }
        ASSERT_GE(TestSeam::ShownBoxes().size(), 1u);
        const TestSeam::ShownBox& box = TestSeam::ShownBoxes()[0];
        EXPECT_EQ(box.kind, TestSeam::BoxKind::Message);
        EXPECT_EQ(box.caption, "悲しいお知らせです。"_sj);
        EXPECT_EQ(box.text, "枯れてしまいました・・・無念です。\nつづける？"_sj);
        EXPECT_EQ(box.flags, MB_YESNO);
        EXPECT_EQ(box.owner, static_cast<HWND>(Form1->Handle));

        // After No the program asks to close but the advance still runs to its end: the day is
        // counted, and the water and the name stay as they were.
        if (c.answer == IDNO) {
            EXPECT_EQ(TestSeam::ShownBoxes().size(), 1u);
            EXPECT_EQ(DiaryLines(), (std::vector<AnsiString>{"もくもく曇りに。"_sj, "祈ってあげた。"_sj, "枯れた"_sj}));
            EXPECT_TRUE(Application->Terminated());
            EXPECT_EQ(GameState.Water, c.waterAfter);
            EXPECT_EQ(GameState.Day, 4);
            EXPECT_EQ(AnsiString(Form1->Label1->Caption), "4");
            EXPECT_EQ(AnsiString(GameState.Name), "いちめ"_sj);
        } else {
            ASSERT_EQ(TestSeam::ShownBoxes().size(), 2u);
            EXPECT_EQ(TestSeam::ShownBoxes()[1].kind, TestSeam::BoxKind::Input);
            EXPECT_EQ(TestSeam::ShownBoxes()[1].caption, "命名ダイアログ"_sj);
            std::vector<AnsiString> diary = {"もくもく曇りに。"_sj, "祈ってあげた。"_sj, "枯れた"_sj};
            // The restart adds the opening lines below the withered day's three lines instead of
            // clearing the diary; it is the next advance that clears it.
            diary.insert(diary.end(), OpeningLines.begin(), OpeningLines.end());
            EXPECT_EQ(DiaryLines(), diary);
            EXPECT_FALSE(Application->Terminated());
            EXPECT_EQ(AnsiString(GameState.Name), "にめ"_sj);
            EXPECT_EQ(AnsiString(Form1->Label2->Caption), "にめ"_sj);
            EXPECT_EQ(CurrentStats(), (Stats{20, 20, 0, 0, 0}));
            EXPECT_EQ(GameState.Day, 0);
            EXPECT_EQ(GameState.Stage, 0);
            // A new game shows a full-width zero, while an advance writes plain digits such as
            // "4". The comparison is by bytes, so the two forms are not interchangeable.
            EXPECT_EQ(AnsiString(Form1->Label1->Caption), "０"_sj);
        }
    }
}

TEST_F(DayAdvanceTest, RestartedGameBeginsLikeAFreshOne)
{
    ScheduleGuard guard;
    StartProgram();
    Form1->Button2->Click();  // umbrella up; under clouds it changes nothing
    // The schedule is put into a known order before single entries are changed, so the later
    // checks on day indexes 0 and 1 do not depend on how the start arranged it.
    SetSchedule(StartingSchedule());
    WeatherSchedule[6] = wtCloudy;
    WeatherSchedule[11] = wtSunny;
    WeatherSchedule[0] = wtRain;
    WeatherSchedule[16] = wtSunny;
    GameState.Day = 6;
    GameState.Stage = 2;
    FillOfferedActions(2);
    // 56 is above the upper bound of 40, so this game withers from too much water.
    SetStats({50, 20, 0, 0, 0});
    TalkedToday = 1;
    TestSeam::AnswerMessageBox(IDYES);
    TestSeam::AnswerInputBox(u"ふたたび");
    TestSeam::ScriptRandom(std::vector<int>(100, 0));  // the order stays as set
    PlayDay(4);  // "水をあげる": 50 + 1 + 8 - 3 = 56

    EXPECT_EQ(GameState.Day, 0);
    EXPECT_EQ(GameState.Stage, 0);
    EXPECT_EQ(AnsiString(Form1->Label1->Caption), "０"_sj);
    EXPECT_EQ(TalkedToday, 0);
    // The umbrella was put up before the restart; the button offering to open it again shows that
    // the restart closed it.
    EXPECT_EQ(AnsiString(Form1->Button2->Caption), "傘をさす"_sj);
    EXPECT_EQ(OfferedItems(), StageItems[0]);
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex, 0);
    EXPECT_FALSE(Form2->Visible);
    std::vector<AnsiString> diary = {"もくもく曇りに。"_sj, "みずをどばどばあげた。"_sj, "枯れた"_sj};
    diary.insert(diary.end(), OpeningLines.begin(), OpeningLines.end());
    EXPECT_EQ(DiaryLines(), diary);

    // The picture is that of day index 0 of the new game.
    const auto shown = ShownPicture();
    ComposePicture(NoPlant, wtRain, 0);
    EXPECT_EQ(ShownPicture(), shown);
    // Shows that the new game draws entry 0 and not the next one. This needs entry 1 of the
    // schedule to be something other than rain.
    ComposePicture(NoPlant, WeatherSchedule[1], 0);
    EXPECT_NE(ShownPicture(), shown);

    // Its first advance plays day index 0, like any new game.
    TestSeam::UnscriptRandom();
    PlayDay(0);
    // Exactly two lines: the first advance of the new game has cleared the withered day and the
    // opening lines.
    EXPECT_EQ(DiaryLines(), (std::vector<AnsiString>{"ザーザー大雨、でも。"_sj, "祈ってあげた。"_sj}));
    EXPECT_EQ(AnsiString(Form1->Label1->Caption), "1");
    EXPECT_EQ(GameState.Stage, 0);
    EXPECT_EQ(GameState.Day, 1);
}

TEST_F(DayAdvanceTest, WitheringOnTheLastDay)
{
    ScheduleGuard guard;
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        TestSeam::Reset();
        StartProgram();
        WeatherSchedule[23] = wtCloudy;
        GameState.Day = 23;
        // Stepping from stage 7 through day index 22 brings stage 8 with its offers, of which item
        // 0 is the wine that the water sum below counts on.
        GameState.Stage = 7;
        UpdateStage(22);
        SetStats({-3, 20, 0, 0, 0});  // cloudy +1, "ワインをあげる" +4, then -3: -1
        TalkedToday = 1;
        TestSeam::AnswerMessageBox(answer);
        if (answer == IDYES) TestSeam::AnswerInputBox(u"さいご");
        PlayDay(0);

        EXPECT_EQ(TestSeam::PendingAnswers(), 0u);
        EXPECT_EQ(TalkedToday, 0);
        if (answer == IDNO) {
            // The close is only requested; the day still ships the plant.
            EXPECT_TRUE(Application->Terminated());
            EXPECT_EQ(GameState.Stage, 9);
            EXPECT_EQ(GameState.Day, 24);
            EXPECT_EQ(AnsiString(Form1->Label1->Caption), "24");
            EXPECT_TRUE(Form2->Visible);
            EXPECT_FALSE(Form1->Enabled);
        } else {
            // After Yes the restart wins over the shipping due on the same day: the new game
            // stands at day 0 and stage 0, and no shipping window covers it.
            EXPECT_FALSE(Application->Terminated());
            EXPECT_EQ(GameState.Stage, 0);
            EXPECT_EQ(GameState.Day, 0);
            EXPECT_EQ(AnsiString(Form1->Label1->Caption), "０"_sj);
            EXPECT_FALSE(Form2->Visible);
            EXPECT_TRUE(Form1->Enabled);
            EXPECT_EQ(OfferedItems(), StageItems[0]);
        }
    }
}

TEST_F(DayAdvanceTest, ChatIsAllowedAgainAfterEveryAdvance)
{
    StartProgram();
    for (int talked : {0, 1}) {
        TalkedToday = talked;
        // Prayer adds no water and the weather moves it by -1 to +3, so from 20 the day ends
        // between 16 and 20 whatever the schedule holds, and no box interrupts.
        GameState.Water = 20;
        PlayDay(0);
        EXPECT_EQ(TalkedToday, 0);
    }
}

}  // namespace
