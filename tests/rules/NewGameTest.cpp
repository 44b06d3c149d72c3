/*
 * Checks what starting a game does to the global state, the form, the diary, the weather schedule
 * and the picture. A test first sets its inputs (the answer for the naming box, the clock,
 * sometimes the random draws), then starts the program or calls NewGame on the running one, and
 * compares what is left behind. A box with no answer waiting throws, and draws have to be scripted
 * before the shuffle takes them. The schedule carries over from game to game, so tests that depend
 * on its order set or save it themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "game/NewGame.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "platform/Random.h"
#include "tests/support/Expected.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RulesSupport.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

class NewGameTest : public GameFixture {};

// Draws for the given exchanges, padded with exchanges of day 0 with itself.
std::vector<int> ShuffleDraws(const std::vector<std::pair<int, int>>& swaps)
{
    std::vector<int> draws;
    for (auto [a, b] : swaps) {
        draws.push_back(a);
        draws.push_back(b);
    }
    // A new game takes 100 draws, two for each of 50 exchanges, and a script that runs out throws.
    // The zeros swap day 0 with itself, so two given pairs make 4 draws and 96 that change
    // nothing.
    draws.resize(100, 0);
    return draws;
}

struct NameCase {
    const char* what;
    // What the player enters, as UTF-16; nullopt is Cancel, which is not the same as OK on an
    // empty text.
    std::optional<std::u16string> typed;
    AnsiString name;
};

// The limit counts bytes of code page 932, not characters. aあいうえおか is 1 + 6 * 2 = 13 bytes, so a
// cut at 12 would keep half of か; that half goes too and 11 bytes remain. ソ (0x83 0x5C) and ぁ
// (0x82 0x9F) have trail bytes that pass for a backslash or a lead byte, which a cut that looks at
// the last byte alone would misjudge.
const NameCase NameCases[] = {
    {"cancel gives the default", std::nullopt, "れおなるど"_sj},
    {"OK on the unedited default", u"れおなるど", "れおなるど"_sj},
    {"empty name is taken", u"", ""},
    {"12 half-width characters stay whole", u"abcdefghijkl", "abcdefghijkl"},
    {"13 half-width characters lose the last", u"abcdefghijklm", "abcdefghijkl"},
    {"6 full-width characters stay whole", u"あいうえおか", "あいうえおか"_sj},
    {"7 full-width characters become the first 6", u"あいうえおかき", "あいうえおか"_sj},
    {"a cut through a double-byte character drops its lead byte", u"aあいうえおか", "aあいうえお"_sj},
    {"lead byte at byte 12 after 11 half-width", u"abcdefghijkソ", "abcdefghijk"},
    {"a trail byte that looks like a backslash ends the cut", u"ソソソソソソa", "ソソソソソソ"_sj},
    {"a trail byte in the lead byte range ends the cut", u"ぁぁぁぁぁぁa", "ぁぁぁぁぁぁ"_sj},
    {"half-width katakana count one byte each", u"ｱｲｳｴｵｶｷｸｹｺｻｼｽ", "ｱｲｳｴｵｶｷｸｹｺｻｼ"_sj},
    {"mixed widths filling 12 bytes exactly", u"ｱあｲいｳうｴえ", "ｱあｲいｳうｴえ"_sj},
    {"spaces stay", u" a b ", " a b "},
    {"characters code page 932 cannot hold become ?", u"한글\U0001F600", "???"},
};

TEST_F(NewGameTest, NameIsCutToTwelveBytesOfWholeCharacters)
{
    for (const NameCase& c : NameCases) {
        SCOPED_TRACE(c.what);
        // Starts the record of boxes anew; otherwise the second case would find two naming boxes.
        TestSeam::Reset();
        StartProgram(c.typed);
        // Reading the field as a string ends at the first zero byte, so leftovers behind the name
        // escape this check and need the loop below.
        EXPECT_EQ(AnsiString(GameState.Name), c.name);
        EXPECT_EQ(AnsiString(Form1->Label2->Caption), c.name);
        // The field holds nothing after the name but zero bytes.
        for (std::size_t i = c.name.size(); i < sizeof GameState.Name; ++i) EXPECT_EQ(GameState.Name[i], '\0');

        ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
        const TestSeam::ShownBox& box = TestSeam::ShownBoxes()[0];
        EXPECT_EQ(box.kind, TestSeam::BoxKind::Input);
        EXPECT_EQ(box.caption, "命名ダイアログ"_sj);
        EXPECT_EQ(box.text, "名前をつけてあげて。（半角１２文字以内）"_sj);
        EXPECT_EQ(box.defaultText, "れおなるど"_sj);
    }
}

TEST_F(NewGameTest, FirstScreenAfterNaming)
{
    StartProgram(u"なすこ");

    EXPECT_EQ(AnsiString(Form1->Label1->Caption), "０"_sj);
    EXPECT_EQ(AnsiString(Form1->Label2->Caption), "なすこ"_sj);
    EXPECT_EQ(AnsiString(Form1->Label3->Caption), "日め"_sj);
    EXPECT_EQ(AnsiString(Form1->Button1->Caption), "会話"_sj);
    EXPECT_EQ(AnsiString(Form1->Button2->Caption), "傘をさす"_sj);
    EXPECT_EQ(AnsiString(Form1->Button3->Caption), "次の日へ >>"_sj);
    EXPECT_EQ(AnsiString(Form1->RadioGroup1->Caption), "やること"_sj);
    EXPECT_EQ(OfferedItems(), (std::vector<AnsiString>{"いのる"_sj, "水をあげる"_sj, "ほったらかす"_sj}));
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex, 0);
    // The diary begins with one empty line ahead of the opening lines.
    std::vector<AnsiString> diary = {""};
    diary.insert(diary.end(), OpeningLines.begin(), OpeningLines.end());
    EXPECT_EQ(DiaryLines(), diary);
    EXPECT_TRUE(Form1->Enabled);
    EXPECT_FALSE(Form2->Visible);

    // The state is the starting image but for the name and the offers.
    TGameState expected = InitialState;
    // strcpy writes seven bytes for なすこ, and the comparison below is bytewise, so a longer
    // starting name would leave its tail behind unless the field is zeroed first.
    std::memset(expected.Name, 0, sizeof expected.Name);
    std::strcpy(expected.Name, "なすこ"_sj);
    expected.Offered[0] = 0;
    expected.Offered[1] = 1;
    expected.Offered[2] = 2;
    EXPECT_EQ(std::memcmp(&GameState, &expected, sizeof expected), 0);
    EXPECT_EQ(GameState.Stage, 0);
    EXPECT_EQ(GameState.Day, 0);
    EXPECT_EQ(CurrentStats(), (Stats{20, 20, 0, 0, 0}));
    EXPECT_EQ(CurrentLayers(), (std::vector<int>(6, -1)));
    EXPECT_EQ(GameState.UmbrellaOpen, 0);
    EXPECT_TRUE(GameStarted);
    EXPECT_EQ(TestSeam::RandomDraws(), 100u);
}

TEST_F(NewGameTest, ShuffleExchangesPairsOnTheCurrentOrder)
{
    ScheduleGuard guard;
    SetSchedule(StartingSchedule());
    // Draws are taken modulo 24, a before b: 47 → 23, 59 → 11, 36 → 12,
    // and 2147483647 → 7 with 31 → 7 exchanges nothing.
    TestSeam::ScriptRandom(ShuffleDraws({{0, 47}, {59, 0}, {23, 36}, {2147483647, 31}}));
    StartProgram();
    EXPECT_EQ(TestSeam::RandomDraws(), 100u);

    // Traced on the starting order (11 sunny days, 5 cloudy, 8 rainy): 0↔23 puts rain on day 0 and
    // sun on 23; 11↔0 moves that rain to 11 and brings cloud to 0; 23↔12 moves the sun to 12 and
    // cloud to 23.
    auto first = StartingSchedule();
    first[0] = wtCloudy;
    first[11] = wtRain;
    first[12] = wtSunny;
    first[23] = wtCloudy;
    EXPECT_EQ(CurrentSchedule(), first);

    // The second game goes on from the order the first left.
    TestSeam::ScriptRandom(ShuffleDraws({{0, 16}, {1, 0}}));
    TestSeam::AnswerInputBox(u"ふたつめ");
    NewGame();
    EXPECT_EQ(TestSeam::RandomDraws(), 200u);
    // Day 16 tells the two possibilities apart: 0↔16 moves day 0's cloud there, whereas a shuffle
    // begun from the starting order would have put sun on it. 1↔0 then brings the rain to day 1.
    auto second = first;
    second[0] = wtSunny;
    second[16] = wtCloudy;
    second[1] = wtRain;
    EXPECT_EQ(CurrentSchedule(), second);
    EXPECT_EQ(CountOf(second, wtSunny), 11);
}

TEST_F(NewGameTest, EveryGameKeepsElevenFiveAndEightDays)
{
    ScheduleGuard guard;
    StartProgram();
    auto previous = CurrentSchedule();
    for (int game = 0; game < 5; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        // The seed is the clock's second, so moving it by one gives each game its own seed.
        TestSeam::FixClock(1'700'000'000 + game);
        TestSeam::AnswerInputBox(std::nullopt);
        NewGame();
        const auto order = CurrentSchedule();
        EXPECT_EQ(CountOf(order, wtSunny), 11);
        EXPECT_EQ(CountOf(order, wtCloudy), 5);
        EXPECT_EQ(CountOf(order, wtRain), 8);
        EXPECT_NE(order, previous);
        previous = order;
    }
}

TEST_F(NewGameTest, SameClockSecondGivesTheSameDraws)
{
    ScheduleGuard guard;
    // The shuffle permutes whatever order it finds, so equal draws lead to equal schedules only
    // from an equal start. This order is put back before the second game.
    const auto start = CurrentSchedule();
    constexpr std::int64_t Second = 1'712'345'678;

    TestSeam::FixClock(Second);
    StartProgram();
    const auto firstOrder = CurrentSchedule();
    // Three draws beyond the shuffle show that the generator itself stands at the same point.
    const std::vector<int> firstNext = {RandomInt(), RandomInt(), RandomInt()};

    SetSchedule(start);
    TestSeam::AnswerInputBox(u"もういちど");
    NewGame();
    EXPECT_EQ(CurrentSchedule(), firstOrder);
    EXPECT_EQ((std::vector<int>{RandomInt(), RandomInt(), RandomInt()}), firstNext);
    EXPECT_EQ(TestSeam::Seeds(), (std::vector<std::uint32_t>{Second, Second}));

    // A second later the draws differ.
    TestSeam::FixClock(Second + 1);
    TestSeam::AnswerInputBox(u"つぎ");
    NewGame();
    EXPECT_NE((std::vector<int>{RandomInt(), RandomInt(), RandomInt()}), firstNext);
}

TEST_F(NewGameTest, SeedingHappensBeforeTheNamingBox)
{
    StartProgram();
    TestSeam::ClearShownBoxes();
    const std::size_t draws = TestSeam::RandomDraws();
    TestSeam::FixClock(1'234'567);
    // No answer for the box: the game stops inside it, after the reset and
    // the seeding and before anything that follows.
    EXPECT_THROW(NewGame(), TestSeam::Unanswered);
    EXPECT_EQ(TestSeam::Seeds().back(), 1'234'567u);
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
    EXPECT_EQ(TestSeam::ShownBoxes()[0].kind, TestSeam::BoxKind::Input);
    // No draw was taken before the box, so the shuffle comes after the answer.
    EXPECT_EQ(TestSeam::RandomDraws(), draws);
    // The reset's own name has four characters; the box's default れおなるど has five and would be here
    // had the box returned.
    EXPECT_EQ(AnsiString(GameState.Name), "れおなる"_sj);
}

TEST_F(NewGameTest, LaterGameAppendsToTheDiaryAndClosesTheUmbrella)
{
    StartProgram(u"いちばん");
    Form1->Button2->Click();
    ASSERT_EQ(GameState.UmbrellaOpen, 1);
    ASSERT_EQ(AnsiString(Form1->Button2->Caption), "傘を閉じる"_sj);
    SetStats({33, 1, 2, 3, 4});
    GameState.Stage = 5;
    GameState.Day = 15;
    Form1->Label1->Caption = AnsiString("15");
    TalkedToday = 1;
    // Taken with the umbrella up; the new game's picture has it down and must differ.
    const auto picture = ShownPicture();

    TestSeam::AnswerInputBox(u"にばん");
    NewGame();
    EXPECT_EQ(AnsiString(Form1->Button2->Caption), "傘をさす"_sj);
    EXPECT_EQ(GameState.UmbrellaOpen, 0);
    EXPECT_EQ(CurrentStats(), (Stats{20, 20, 0, 0, 0}));
    EXPECT_EQ(GameState.Stage, 0);
    EXPECT_EQ(GameState.Day, 0);
    EXPECT_EQ(AnsiString(Form1->Label2->Caption), "にばん"_sj);
    // The day label and the chat flag are the day advance's to set.
    EXPECT_EQ(AnsiString(Form1->Label1->Caption), "15");
    EXPECT_EQ(TalkedToday, 1);
    // One empty line still: the second game adds its opening lines with no empty line between the
    // two sets.
    std::vector<AnsiString> diary = {""};
    diary.insert(diary.end(), OpeningLines.begin(), OpeningLines.end());
    diary.insert(diary.end(), OpeningLines.begin(), OpeningLines.end());
    EXPECT_EQ(DiaryLines(), diary);
    EXPECT_NE(ShownPicture(), picture);
}

TEST_F(NewGameTest, FirstPictureShowsTheShuffledFirstDayAndNoPlant)
{
    ScheduleGuard guard;
    // The exchange with day 0 brings each weather to the first day.
    const std::pair<int, TWeather> cases[] = {{0, wtSunny}, {11, wtCloudy}, {16, wtRain}};
    for (auto [from, first] : cases) {
        SCOPED_TRACE("weather " + std::to_string(first));
        TestSeam::Reset();
        // The previous case left its shuffled order, and the day numbers in the cases hold for the
        // starting order.
        SetSchedule(StartingSchedule());
        TestSeam::ScriptRandom(ShuffleDraws({{0, from}}));
        StartProgram();
        ASSERT_EQ(WeatherSchedule[0], first);
        const auto shown = ShownPicture();
        const int noPlant[6] = {-1, -1, -1, -1, -1, -1};
        ComposePicture(noPlant, first, 0);
        EXPECT_EQ(ShownPicture(), shown);
        // The counter-check: another weather must change the picture, or the equality above would
        // prove little.
        ComposePicture(noPlant, first == wtSunny ? wtRain : wtSunny, 0);
        EXPECT_NE(ShownPicture(), shown);
    }
}

}  // namespace
