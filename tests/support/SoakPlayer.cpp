/*
 * Plays the game through its windows with seeded random input and checks each step against a small
 * model of the rules. PlayRandomRun drives a Player: Start first, then Do with the steps
 * RandomStep picks, then Finish once a plant has shipped. Do takes a Snapshot, sends the input
 * through Robot and compares the globals, the windows and TestSeam's logs with that snapshot. The
 * flags shipped_ and ended_ say what the program should look like by now, and the checks that
 * follow rely on them. The first failure is kept and stops further input.
 */
#include "tests/support/SoakPlayer.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <sstream>

#include "game/DayAdvance.h"
#include "game/ShippingPrice.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/core/Access.h"
#include "platform/seam/Robot.h"
#include "tests/support/Expected.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SoakText.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace soak {

namespace {

const char* const DefaultName = "れおなるど"_sj;
const char* const ChatCaption = "おしゃべり"_sj;
const char* const WitheredCaption = "悲しいお知らせです。"_sj;

// Widens byte by byte, which is right for ASCII alone; a byte of a CP932 character would come out
// as some other character. The callers pass numbers turned into text.
std::u16string Ascii16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Gives the bytes in hex beside the decoded text, so two strings that look the same in a failure
// message can still be told apart.
std::string Show(const AnsiString& text) { return "\"" + Utf8(FromCp932(text)) + "\" [" + Hex(text) + "]"; }
std::string Show(const std::u16string& text) { return "\"" + Utf8(text) + "\""; }

// Atoms the player types: plain and full-width text, half-width katakana,
// trail bytes that look like "\", characters code page 932 lacks (emoji,
// combining marks, Hangul, joiners, a lone surrogate), control characters
// and markup.
const std::vector<std::u16string>& NameAtoms()
{
    static const std::vector<std::u16string> atoms = {
        u"a",
        u"Z",
        u"7",
        u" ",
        u"<",
        u">",
        u"&",
        u"/",
        u"\\",
        u"~",
        u"?",
        u"<b>",
        u"<img src=x>",
        u"なす",
        u"び",
        u"こ",
        u"ソ",
        u"表",
        u"能",
        u"ナ",
        u"ﾅ",
        u"ｽ",
        u"ﾋﾞ",
        u"ｰ",
        u"０",
        u"Ａ",
        u"～",
        u"\u301C",
        u"\u2212",
        u"🍆",
        u"😀",
        u"\u0301",
        u"\u3099",
        u"e\u0301",
        u"é",
        u"한",
        u"Ω",
        u"𠮷",
        u"\u200D",
        u"\uFE0F",
        u"\uFEFF",
        u"\u202E",
        u"\t",
        u"\n",
        u"\r",
        std::u16string(1, u'\0'),
        u"\x7f",
        u"\x1b",
        std::u16string(1, char16_t(0xD800)),
        std::u16string(1, char16_t(0xDC00)),
    };
    return atoms;
}

// Among these is "枯れた", the line the game itself writes when a plant withers, so typed text can
// look like the game's own diary.
const std::vector<std::u16string>& DiaryAtoms()
{
    static const std::vector<std::u16string> atoms = {u"a",          u" ",     u"\n",     u"\n\n",   u"\t",
                                                      u"<b>x</b>",   u"&amp;", u"なすび", u"枯れた", u"ポカポカ日和に",
                                                      u"\U0001F346", u"ﾅｽ",    u"한",     u"\u0301"};
    return atoms;
}

// `count` is in atoms, not characters: one draw may add a whole "<img src=x>". Zero gives an empty
// text. Neighbouring atoms can combine, as when 0xD800 is followed by 0xDC00 and the two make a
// valid surrogate pair. `atoms` must not be empty, because its size is the divisor.
std::u16string RandomText(std::mt19937_64& rng, const std::vector<std::u16string>& atoms, int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i) text += atoms[rng() % atoms.size()];
    return text;
}

// Leaves out the stage, the day, the offers and the layers, which may rightly change when a day
// passes; CheckAdvance judges the stage and the day by rules of their own.
bool SameStats(const TGameState& a, const TGameState& b)
{
    return a.Water == b.Water && a.TraitA == b.TraitA && a.TraitB == b.TraitB && a.TraitC == b.TraitC &&
           a.TraitD == b.TraitD;
}

std::string Stats(const TGameState& s)
{
    return "{Water " + std::to_string(s.Water) + ", A " + std::to_string(s.TraitA) + ", B " + std::to_string(s.TraitB) +
           ", C " + std::to_string(s.TraitC) + ", D " + std::to_string(s.TraitD) + "}";
}

// The care actions a stage offers, from the program's own table.
std::vector<int> OffersOf(int stage)
{
    std::vector<int> ids;
    // Stage 9, the shipped plant, has no row of its own here and uses that of stage 8, so the last
    // offers are expected to stay on screen. An id of -1 is an empty place in the row and is
    // skipped.
    for (int id : StageOffers[std::min(stage, 8)])
        if (id != -1) ids.push_back(id);
    return ids;
}

std::vector<AnsiString> Lines(const TStrings* strings)
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < strings->Count(); ++i) lines.push_back(strings->Strings(i));
    return lines;
}

// A value outside the three still gets a text, so a damaged schedule can be named in a failure
// message.
const char* WeatherName(TWeather weather)
{
    switch (weather) {
    case wtSunny: return "sunny";
    case wtCloudy: return "cloudy";
    case wtRain: return "rain";
    }
    return "no weather";
}

// The weather effect for `weather` under the umbrella as it was.
TEffect WeatherEffectUnder(TWeather weather, int umbrellaOpen)
{
    // WeatherEffectFor reads the umbrella from the live record, so the old value is put there for
    // the call and the present one is restored after it. By the time of the check a restart may
    // have closed the umbrella; without the swap, a day spent under an open one would be worked
    // out as if it had been closed.
    const int now = GameState.UmbrellaOpen;
    GameState.UmbrellaOpen = umbrellaOpen;
    const TEffect effect = WeatherEffectFor(weather);
    GameState.UmbrellaOpen = now;
    return effect;
}

}  // namespace

const char* InputName(Input input)
{
    switch (input) {
    case Input::Chat: return "chat";
    case Input::Umbrella: return "umbrella";
    case Input::NextDay: return "next day";
    case Input::ChatKey: return "space on chat";
    case Input::UmbrellaKey: return "space on umbrella";
    case Input::NextDayKey: return "space on next day";
    case Input::Item: return "item";
    case Input::ItemUp: return "arrow up";
    case Input::ItemDown: return "arrow down";
    case Input::EditDiary: return "edit diary";
    case Input::CloseMain: return "close box";
    }
    return "?";
}

// Adds counter by counter, so a new counter needs a line here too, or its count is lost when
// tallies are summed.
Tally& Tally::operator+=(const Tally& o)
{
    runs += o.runs;
    games += o.games;
    restarts += o.restarts;
    shipped += o.shipped;
    declined += o.declined;
    closed += o.closed;
    advances += o.advances;
    chats += o.chats;
    refusals += o.refusals;
    questions += o.questions;
    edits += o.edits;
    ignoredAfterShipping += o.ignoredAfterShipping;
    return *this;
}

// Both answer functions capture `this` and draw from rng_, so a copied or moved Player would still
// answer from the old object. They share the generator with the choice of steps, which means one
// more or one fewer draw here changes the rest of the run for the same seed.
Player::Player(std::uint64_t seed) : rng_(seed)
{
    // Of 100 picks, 0 to 4 cancel the box, 5 to 7 give an empty name, 8 gives 10,000 two-byte
    // characters and 9 gives 10,000 one-byte ones. The other 90 build a name of 1 to 14 atoms,
    // often longer than the field can hold.
    Name = [this]() -> NameAnswer {
        unsigned pick = rng_() % 100;
        if (pick < 5) return std::nullopt;
        if (pick < 8) return u"";
        if (pick < 10) return std::u16string(10'000, pick == 8 ? u'あ' : u'x');
        return RandomText(rng_, NameAtoms(), 1 + static_cast<int>(rng_() % 14));
    };
    YesNo = [this](bool withered) {
        unsigned pick = rng_() % 100;
        // A Yes/No box has no other answer.
        return pick < (withered ? 55u : 45u) ? IDYES : IDNO;
    };
}

int Player::Items() const { return Form1->RadioGroup1->Items->Count(); }

// Returns a position in the radio group, not an action id, relying on item k standing for
// Offered[k], which CheckAlways verifies. The comparisons are strict, so the first of equals wins:
// with waters 3, 5, 5 the most is item 1 and the least item 0. With no items the result is 0.
int Player::ItemByWater(bool most) const
{
    int best = 0;
    for (int k = 1; k < Items(); ++k) {
        const int water = CareActions[GameState.Offered[k]].Effect.Water;
        const int bestWater = CareActions[GameState.Offered[best]].Effect.Water;
        if (most ? water > bestWater : water < bestWater) best = k;
    }
    return best;
}

std::string Player::Trail() const
{
    std::string out;
    for (const std::string& line : trail_) out += "  " + line + "\n";
    return out;
}

// Keeps the first message, because later faults tend to follow from the first one. It returns
// false so that a check can report and leave in one statement.
bool Player::Fail(const std::string& what)
{
    if (failure_.empty()) failure_ = what;
    return false;
}

// The boxes, draws and seeds are kept as counts, because TestSeam's logs go on growing through the
// run. What an input caused is the difference afterwards, and the count of boxes is also the index
// of the first new one.
Player::Before Player::Snapshot() const
{
    Before b{};
    b.state = GameState;
    b.talked = TalkedToday;
    std::copy(std::begin(WeatherSchedule), std::end(WeatherSchedule), b.schedule);
    b.itemIndex = Form1->RadioGroup1->ItemIndex();
    b.diary = Robot::ShownText(Form1->Memo1);
    b.label1 = Robot::ShownText(Form1->Label1);
    b.boxes = TestSeam::ShownBoxes().size();
    b.draws = TestSeam::RandomDraws();
    b.seeds = TestSeam::Seeds().size();
    return b;
}

// Sets up the clock, the random source and the box answers before StartProgram, since start-up
// already seeds, draws and asks for a name. Any of them scripted later would miss the first game.
bool Player::Start()
{
    started_ = true;
    ++tally_.runs;
    ++tally_.games;
    // A fresh process: the starting weather order and no chat yet.
    RestoreStartingWeather();
    TalkedToday = 0;
    // Between 1,000,000,000 and 1,999,999,999, so the value fits in 32 bits and the casts that
    // compare it with a logged seed lose nothing.
    clock_ = 1'000'000'000 + static_cast<std::int64_t>(rng_() % 1'000'000'000);
    TestSeam::FixClock(clock_);
    // Now and then the ends of the range, where a sign or overflow slip would show.
    TestSeam::ScriptRandomFrom([this] {
        const unsigned pick = rng_() % 20;
        // Dropping 33 of the 64 bits leaves 31, which gives a value from 0 to 2147483647 and no
        // negative number.
        return pick == 0 ? 0 : pick == 1 ? 2147483647 : static_cast<int>(rng_() >> 33);
    });
    TestSeam::AnswerBoxesAsTheyOpen(
        [this](const TestSeam::ShownBox& box) {
            // The withered box is a Yes/No box too, so it has to be picked out by its caption
            // first; otherwise it would be counted as a chat question and answered with the odds
            // of one.
            if (box.caption == WitheredCaption) return YesNo(true);
            if (box.flags != MB_YESNO) return IDOK;
            ++tally_.questions;
            return YesNo(false);
        },
        [this](const TestSeam::ShownBox&) {
            // The answer is drawn once and stored, and the stored one is returned, so that
            // CheckAlways can compare the name on screen with what was really typed.
            typedNames_.push_back(Name());
            return typedNames_.back();
        });
    trail_.push_back("start-up");
    try {
        if (TestSeam::StartProgram() != 0) return Fail("start-up returned other than 0");
    } catch (const std::exception& e) {
        return Fail(std::string("start-up threw: ") + e.what());
    }
    // These checks look at totals, not at differences from a snapshot, so TestSeam's logs must be
    // empty when Start is called.
    const auto& boxes = TestSeam::ShownBoxes();
    if (boxes.size() != 1 || boxes[0].kind != TestSeam::BoxKind::Input)
        return Fail("start-up showed " + std::to_string(boxes.size()) + " boxes, not the naming box alone");
    if (TestSeam::RandomDraws() != 100)
        return Fail("start-up drew " + std::to_string(TestSeam::RandomDraws()) + " values");
    if (TestSeam::Seeds() != std::vector<std::uint32_t>{static_cast<std::uint32_t>(clock_)})
        return Fail("start-up did not seed once with the clock");
    std::vector<AnsiString> diary = {""};  // the diary's design-time empty line
    diary.insert(diary.end(), OpeningLines.begin(), OpeningLines.end());
    if (Lines(Form1->Memo1->Lines) != diary) return Fail("the first diary is not the opening lines");
    return CheckNewGame("start-up", 0) && CheckAlways("start-up");
}

// The step goes into the trail before it is carried out, so a step that throws is the last line of
// the trail. After a failure no more input is sent, which leaves the game as it was when the fault
// was found.
bool Player::Do(const Step& step)
{
    if (!failure_.empty()) return false;
    std::ostringstream note;
    note << "day " << GameState.Day << " stage " << GameState.Stage << " water " << GameState.Water << ": "
         << InputName(step.input);
    if (step.input == Input::Item) note << ' ' << step.arg;
    if (step.input == Input::EditDiary) note << ' ' << Show(step.text.substr(0, 40));
    trail_.push_back(note.str());
    if (trail_.size() > 40) trail_.pop_front();

    const Before before = Snapshot();
    try {
        switch (step.input) {
        case Input::Chat: Robot::Click(Form1->Button1); break;
        case Input::Umbrella: Robot::Click(Form1->Button2); break;
        case Input::NextDay: Robot::Click(Form1->Button3); break;
        case Input::ChatKey: Robot::PressKey(Form1->Button1, Robot::Key::Space); break;
        case Input::UmbrellaKey: Robot::PressKey(Form1->Button2, Robot::Key::Space); break;
        case Input::NextDayKey: Robot::PressKey(Form1->Button3, Robot::Key::Space); break;
        case Input::Item: Robot::ClickItem(Form1->RadioGroup1, step.arg); break;
        case Input::ItemUp: Robot::PressKey(Form1->RadioGroup1, Robot::Key::Up); break;
        case Input::ItemDown: Robot::PressKey(Form1->RadioGroup1, Robot::Key::Down); break;
        case Input::EditDiary: Robot::EditMemo(Form1->Memo1, step.text); break;
        case Input::CloseMain: Robot::CloseWindow(Form1); break;
        }
    } catch (const std::exception& e) {
        return Fail(std::string(InputName(step.input)) + " threw: " + e.what());
    }
    // shipped_ is still false here for the very step that ships the plant, because CheckAdvance
    // sets it further down. That step gets the full checks, and CheckAfterShipping takes over from
    // the next one.
    if (shipped_) return CheckAfterShipping(before);
    return CheckInput(step, before) && CheckAlways(InputName(step.input));
}

// Holds what a single kind of input may do. What must be true whatever the input was is left to
// CheckAlways, which Do calls next if this passes.
bool Player::CheckInput(const Step& step, const Before& before)
{
    const std::string at = std::string("after ") + InputName(step.input) + ": ";
    auto fail = [&](const std::string& what) { return Fail(at + what); };
    const auto& boxes = TestSeam::ShownBoxes();
    const std::size_t newBoxes = boxes.size() - before.boxes;
    const std::size_t draws = TestSeam::RandomDraws() - before.draws;
    const TGameState& s = GameState;
    // Everything but the input's own effect stays as it was.
    auto unchangedBut = [&](const char* what, auto&& allowed) {
        // Starts from the old record, lets `allowed` apply the permitted change, then compares
        // whole records byte by byte. A field nobody thought of is therefore caught as well. A
        // caller can also exempt a field by copying its present value into the expected record.
        TGameState expected = before.state;
        allowed(expected);
        if (std::memcmp(&s, &expected, sizeof s) != 0) return fail(std::string("the game record changed ") + what);
        return true;
    };
    auto quiet = [&] {
        if (newBoxes != 0) return fail("a box showed");
        if (draws != 0) return fail("a random value was drawn");
        return true;
    };

    switch (step.input) {
    case Input::Chat:
    case Input::ChatKey: {
        ++tally_.chats;
        if (newBoxes != 1 || boxes.back().caption != ChatCaption)
            return fail(std::to_string(newBoxes) + " boxes showed, not one chat box");
        const TestSeam::ShownBox& box = boxes.back();
        if (box.owner != static_cast<HWND>(Form1->Handle)) return fail("the chat's box is not the main window's");
        // A second chat on the same day is refused: one plain box, one draw and no change to the
        // record. The flag comes from the snapshot, because the chat itself sets TalkedToday.
        if (before.talked) {
            ++tally_.refusals;
            if (box.flags != MB_OK) return fail("a refusal asked a question");
            if (draws != 1) return fail("a refusal drew " + std::to_string(draws) + " random values, not one");
            if (std::memcmp(&s, &before.state, sizeof s) != 0) return fail("a refusal changed the game record");
        } else {
            if (box.flags != MB_OK && box.flags != MB_YESNO)
                return fail("a chat box with flags " + std::to_string(box.flags));
            // At stages 0 and 8 a chat is expected to draw nothing, at the others one value. The
            // stage is the one from before the chat.
            const bool drawsNone = before.state.Stage == 0 || before.state.Stage == 8;
            if (draws != (drawsNone ? 0u : 1u))
                return fail("the stage " + std::to_string(before.state.Stage) + " chat drew " + std::to_string(draws));
            // Only an answered question changes the traits; no chat moves the water.
            const bool question = box.flags == MB_YESNO;
            if (!unchangedBut("by a chat", [&](TGameState& e) {
                    if (!question) return;
                    // Copies the traits as they are now, so their new values go unjudged after a
                    // question, while a change to the water, the day or the name still fails.
                    e.TraitA = s.TraitA, e.TraitB = s.TraitB, e.TraitC = s.TraitC, e.TraitD = s.TraitD;
                }))
                return false;
        }
        if (TalkedToday != 1) return fail("TalkedToday is not set after a chat");
        if (Robot::ShownText(Form1->Memo1) != before.diary) return fail("the chat wrote to the diary");
        return true;
    }
    case Input::Umbrella:
    case Input::UmbrellaKey:
        if (!quiet()) return false;
        if (TalkedToday != before.talked) return fail("the umbrella changed TalkedToday");
        return unchangedBut("beyond the umbrella", [](TGameState& e) { e.UmbrellaOpen = e.UmbrellaOpen == 1 ? 0 : 1; });
    case Input::Item:
    case Input::ItemUp:
    case Input::ItemDown: {
        if (!quiet() || !unchangedBut("by choosing a care action", [](TGameState&) {})) return false;
        const int now = Form1->RadioGroup1->ItemIndex();
        if (step.input == Input::Item && now != step.arg)
            return fail("clicking item " + std::to_string(step.arg) + " selected " + std::to_string(now));
        // The arrows move the selection by one item or leave it at an end.
        const int towards = step.input == Input::ItemUp ? -1 : 1;
        // With item 2 selected, the up arrow may leave 1 or 2; a jump to 0 or a move to 3 fails.
        if (step.input != Input::Item && now != before.itemIndex && now != before.itemIndex + towards)
            return fail("the arrow moved the selection from " + std::to_string(before.itemIndex) + " to " +
                        std::to_string(now));
        return true;
    }
    case Input::EditDiary:
        ++tally_.edits;
        // From here on CheckAlways expects the memo to show this text in place of the diary's
        // lines, until the next day rewrites the diary and CheckAdvance clears it.
        edited_ = step.text;
        return quiet() && unchangedBut("by typing in the diary", [](TGameState&) {});
    case Input::CloseMain:
        ++tally_.closed;
        // Set before CheckAlways runs, which then demands that the program has ended.
        ended_ = true;
        return quiet() && unchangedBut("by closing the window", [](TGameState&) {});
    case Input::NextDay:
    case Input::NextDayKey: return CheckAdvance(before, before.boxes);
    }
    return true;
}

// Works the day out again from the snapshot and compares the result with the game. There are three
// ways through: a healthy day, a withered plant with a new game, which returns early because the
// record is already a fresh one, and a withered plant with the offer declined, which goes on to
// the same checks as a healthy day.
bool Player::CheckAdvance(const Before& before, std::size_t firstBox)
{
    ++tally_.advances;
    edited_.reset();
    auto fail = [&](const std::string& what) { return Fail("after next day: " + what); };
    const auto& boxes = TestSeam::ShownBoxes();
    const std::size_t draws = TestSeam::RandomDraws() - before.draws;
    const TGameState& s = GameState;
    const TGameState& b = before.state;

    // The day's weather and the chosen care, added up, less the day's water.
    const TWeather weather = before.schedule[b.Day];
    // The offers and the selection also come from the snapshot: a new stage replaces the offers
    // and selects the first, which would point to an action the player didn't choose.
    const TCareAction& care = CareActions[b.Offered[before.itemIndex]];
    const TEffect w = WeatherEffectUnder(weather, b.UmbrellaOpen);
    TGameState day = b;
    // Were the weather to give 2 and the care 5, a plant with water 20 would end the day with 20 +
    // 2 + 5 - 3 = 24. The traits lose nothing overnight.
    day.Water += w.Water + care.Effect.Water - 3;
    day.TraitA += w.TraitA + care.Effect.TraitA;
    day.TraitB += w.TraitB + care.Effect.TraitB;
    day.TraitC += w.TraitC + care.Effect.TraitC;
    day.TraitD += w.TraitD + care.Effect.TraitD;
    // The day starts the diary afresh, with the weather line first and the care line second;
    // yesterday's lines and anything typed must be gone.
    std::vector<AnsiString> diary = {WeatherLine(weather), care.LogLine};
    // What the model worked from, for a failure to name.
    const std::string inputs = std::string(" (") + WeatherName(weather) + ", umbrella " +
                               (b.UmbrellaOpen == 1 ? "up" : "down") + ", care " + Show(AnsiString(care.Caption)) +
                               ", from " + Stats(b) + ")";

    // Both ends are alive: 0 and 40 pass, while -1 and 41 wither. The test is on the water after
    // all of the day's effects, so a dip that the care makes up for does no harm.
    const bool withered = day.Water < 0 || day.Water > 40;
    const std::size_t shown = boxes.size() - firstBox;
    if (!withered) {
        if (shown != 0) return fail("a box showed, with water " + std::to_string(day.Water) + inputs);
    } else {
        // The count is tested first, because with no new box boxes[firstBox] would lie past the
        // end of the log.
        if (shown == 0 || boxes[firstBox].caption != WitheredCaption || boxes[firstBox].flags != MB_YESNO ||
            boxes[firstBox].text != "枯れてしまいました・・・無念です。\nつづける？"_sj ||
            boxes[firstBox].owner != static_cast<HWND>(Form1->Handle))
            return fail("no withered box for water " + std::to_string(day.Water) + inputs);
        diary.push_back("枯れた"_sj);
        // A naming box straight after the withered box is the sign that the player said yes; with
        // no second box the offer was declined.
        const bool restarted = shown == 2 && boxes[firstBox + 1].kind == TestSeam::BoxKind::Input;
        if (restarted) {
            ++tally_.restarts;
            ++tally_.games;
            // The opening lines follow the three lines of the day that withered the plant and
            // don't replace them, so the diary of a restart still tells how the last game ended.
            diary.insert(diary.end(), OpeningLines.begin(), OpeningLines.end());
            if (draws != 100) return fail("the new game drew " + std::to_string(draws) + " values, not 100");
            if (TestSeam::Seeds().size() != before.seeds + 1 ||
                TestSeam::Seeds().back() != static_cast<std::uint32_t>(clock_))
                return fail("the new game was not seeded once with the clock");
            if (Lines(Form1->Memo1->Lines) != diary)
                return fail("the diary of the restart is " + Show(Robot::ShownText(Form1->Memo1)));
            if (TalkedToday != 0) return fail("TalkedToday is set in the new game");
            return CheckNewGame("the restart", firstBox + 1);
        }
        if (shown != 1) return fail(std::to_string(shown) + " boxes after withering, declined");
        ++tally_.declined;
        // Declining ends the program, but the day still counts, so the checks below apply to it as
        // well.
        ended_ = true;
    }
    if (draws != 0) return fail("the day drew " + std::to_string(draws) + " random values");
    if (TestSeam::Seeds().size() != before.seeds) return fail("the day reseeded the random source");
    // After a declined restart this also requires the fatal water to stay as computed: 41 must
    // read 41 and not be clamped to 40.
    if (!SameStats(s, day))
        return fail("the stats are " + Stats(s) + ", the day's effects give " + Stats(day) + inputs);
    if (s.Day != b.Day + 1) return fail("Day went from " + std::to_string(b.Day) + " to " + std::to_string(s.Day));
    if (Lines(Form1->Memo1->Lines) != diary) return fail("the diary shows " + Show(Robot::ShownText(Form1->Memo1)));
    if (TalkedToday != 0) return fail("TalkedToday is still set");
    if (s.UmbrellaOpen != b.UmbrellaOpen || std::memcmp(s.Name, b.Name, sizeof s.Name) != 0)
        return fail("the umbrella or the name changed");
    // The stage only grows, one step at a time; a new stage offers its
    // actions with the first selected; the last one ships the plant.
    if (s.Stage < b.Stage || s.Stage > b.Stage + 1)
        return fail("Stage went from " + std::to_string(b.Stage) + " to " + std::to_string(s.Stage));
    // Stage 9 is left out, because shipping brings no new actions and so no new selection.
    if (s.Stage != b.Stage && s.Stage != 9 && Form1->RadioGroup1->ItemIndex() != 0)
        return fail("the new stage's first action is not selected");
    if (s.Stage == b.Stage && Form1->RadioGroup1->ItemIndex() != before.itemIndex)
        return fail("the selection moved without a new stage");
    // Both must come together: a plant at stage 9 before day DayCount fails, and so does one that
    // gets to that day at stage 8.
    if ((s.Stage == 9) != (s.Day == DayCount)) return fail("shipping and the last day do not meet");
    if (s.Stage == 9) {
        // Set in time for the CheckAlways of this same step, which then expects the shipping
        // window and a disabled main window. If the plant withers on the last day and the offer is
        // declined, ended_ is set as well.
        shipped_ = true;
        ++tally_.shipped;
    }
    return true;
}

// Serves both start-up and a restart. `nameBox` is the index of the naming box in the log: 0 at
// start-up, and the box after the withered one in a restart. The stats are fixed numbers and owe
// nothing to the old game, so anything carried over from it shows up here.
bool Player::CheckNewGame(const char* when, std::size_t nameBox)
{
    const std::string at = std::string("after ") + when + ": ";
    auto fail = [&](const std::string& what) { return Fail(at + what); };
    const TestSeam::ShownBox& box = TestSeam::ShownBoxes().at(nameBox);
    if (box.caption != "命名ダイアログ"_sj || box.text != "名前をつけてあげて。（半角１２文字以内）"_sj ||
        box.defaultText != DefaultName)
        return fail("the naming box is " + Show(box.caption) + " " + Show(box.text) + " " + Show(box.defaultText));
    const TGameState& s = GameState;
    if (s.Stage != 0 || s.Day != 0 || s.UmbrellaOpen != 0) return fail("the new game is not on its first day");
    if (s.Water != 20 || s.TraitA != 20 || s.TraitB != 0 || s.TraitC != 0 || s.TraitD != 0)
        return fail("the new game's stats are " + Stats(s));
    if (std::any_of(std::begin(s.Layers), std::end(s.Layers), [](int tile) { return tile != -1; }))
        return fail("the new game shows a plant");
    if (Form1->RadioGroup1->ItemIndex() != 0) return fail("the first care action is not selected");
    return true;
}

// Checks what must hold after start-up and after each step up to and including the one that ships
// the plant. It compares the program with the player's own flags and the windows with the record,
// so a record that is right but badly displayed fails too.
bool Player::CheckAlways(const char* when)
{
    const std::string at = std::string("after ") + when + ": ";
    auto fail = [&](const std::string& what) { return Fail(at + what); };
    const TGameState& s = GameState;

    // How the run stands.
    if (Application->Terminated() != ended_) return fail(ended_ ? "the program did not end" : "the program ended");
    // Enabled must be the opposite of shipped_, so equality is the fault: the main window is
    // disabled exactly when the plant has shipped.
    if (Form1->Enabled() == shipped_)
        return fail(shipped_ ? "the main window is still enabled" : "the main window is disabled");
    if (Form2->Visible() != shipped_) return fail(shipped_ ? "no shipping window" : "the shipping window showed");
    for (const TestSeam::ShownBox& box : TestSeam::ShownBoxes())
        if (box.kind == TestSeam::BoxKind::Error) return fail("an error box: " + Show(box.text));

    // The record's ranges, and the weather's 11 sunny, 5 cloudy and 8 rainy days.
    if (s.Stage < 0 || s.Stage > 9 || s.Day < 0 || s.Day > DayCount) return fail("Stage or Day out of range");
    if ((s.UmbrellaOpen != 0 && s.UmbrellaOpen != 1) || (TalkedToday != 0 && TalkedToday != 1))
        return fail("a flag that is neither 0 nor 1");
    int counts[3] = {0, 0, 0};
    for (TWeather weather : WeatherSchedule) {
        // The range is tested before the value is used as an index; a stray value would otherwise
        // write outside `counts`.
        if (weather < wtSunny || weather > wtRain) return fail("a day with no weather");
        ++counts[weather];
    }
    if (counts[0] != 11 || counts[1] != 5 || counts[2] != 8) return fail("the weather lost its 11/5/8 days");

    // The care actions: those of the stage, item k showing the caption of Offered[k].
    const std::vector<int> offers = OffersOf(s.Stage);
    // The lengths must agree before the items are compared, because the loop below indexes
    // `offers` by the radio group's count.
    if (Items() != static_cast<int>(offers.size())) return fail("the care actions are not the stage's");
    for (int k = 0; k < Items(); ++k)
        if (s.Offered[k] != offers[static_cast<std::size_t>(k)] ||
            Form1->RadioGroup1->Items->Strings(k) != CareActions[s.Offered[k]].Caption)
            return fail("item " + std::to_string(k) + " shows " + Show(Form1->RadioGroup1->Items->Strings(k)));
    if (Form1->RadioGroup1->ItemIndex() < 0 || Form1->RadioGroup1->ItemIndex() >= Items())
        return fail("no care action is selected");

    // The picture's layers, and the picture itself: composing the state
    // again changes nothing on screen, so it shows the state.
    for (int tile : s.Layers)
        if (tile < -1 || tile > 19) return fail("a layer with tile " + std::to_string(tile));
    // The stem is missing at stage 0 and present at all later stages; either mismatch fails.
    if ((s.Stage == 0) != (s.Layers[lsStem] == -1)) return fail("the plant's stem does not match its stage");
    // A copy, not a reference: composing again draws into the shown picture, and a reference would
    // then compare the new pixels with themselves.
    const TPixels picture = TCoreAccess::Pixels(*Form1->faceImg->Picture()).image.pixels;
    const AnsiString description = Form1->faceImg->AccessibleDescription();
    // On the shipping day Day equals DayCount, one past the end of the schedule, so the picture is
    // expected to keep the last day's weather.
    ComposePicture(s.Layers, WeatherSchedule[std::min(s.Day, DayCount - 1)], s.UmbrellaOpen);
    if (TCoreAccess::Pixels(*Form1->faceImg->Picture()).image.pixels != picture)
        return fail("the picture does not show the day's state");
    if (Form1->faceImg->AccessibleDescription() != description) return fail("the picture's description is stale");

    // The day number, the name, the umbrella: what the state says, as shown.
    const std::u16string day = s.Day == 0 ? u"０" : Ascii16(std::to_string(s.Day));
    if (Robot::ShownText(Form1->Label1) != day) return fail("Label1 shows " + Show(Robot::ShownText(Form1->Label1)));
    AnsiString name;
    // Fills `name` with the text held in the record's field and returns an empty string when the
    // field is well formed.
    const std::string nameFault = NameFieldFault(s.Name, name);
    if (!nameFault.empty()) return fail("Name " + Show(name) + ": " + nameFault);
    const std::u16string shownName = FromCp932(name);
    if (Form1->Label2->Caption() != name || Robot::ShownText(Form1->Label2) != shownName)
        return fail("Label2 shows " + Show(Robot::ShownText(Form1->Label2)) + " for the name " + Show(name));
    if (!typedNames_.empty()) {
        // The last answer belongs to the game in play, because a restart asks for a name again and
        // adds its answer to the list.
        const NameAnswer& typed = typedNames_.back();
        // Cancelling and typing nothing are different: a cancelled box gives the default name,
        // while an empty answer must leave the name empty.
        if (!typed) {
            if (name != DefaultName) return fail("cancelling the naming box gave " + Show(name));
        } else {
            // Each character kept as typed, or as the "?" of one the code
            // page lacks, or as the code page's own form of a JIS
            // character; and nothing dropped that would have fit, of the
            // one line kept.
            const std::u32string wanted = CodePoints(OneLine(*typed));
            const std::u32string kept = CodePoints(shownName);
            if (kept.size() > wanted.size()) return fail("the name " + Show(name) + " is longer than what was typed");
            for (std::size_t i = 0; i < kept.size(); ++i) {
                const char32_t t = wanted[i], k = kept[i];
                if (!(k == t || k == U'?' || (t == 0x301C && k == 0xFF5E) || (t == 0x2212 && k == 0xFF0D)))
                    return fail("the name " + Show(name) + " changed character " + std::to_string(i) + " of " +
                                Show(*typed));
            }
            // The box allows 12 half-width characters, and a character takes at most two bytes in
            // CP932. With 10 bytes or fewer there was room for one more, so a dropped one is a
            // fault; with 11, a two-byte character would rightly be left out. "なすび" is 6 bytes, so
            // a fourth typed character must be there.
            if (name.size() <= 10 && kept.size() != wanted.size())
                return fail("the name " + Show(name) + " dropped characters that fit, typed " + Show(*typed));
        }
    }
    // The caption names what the next click will do, so it is the opposite of the state: an open
    // umbrella offers to be closed.
    const std::u16string umbrella = s.UmbrellaOpen == 1 ? u"傘を閉じる" : u"傘をさす";
    if (Robot::ShownText(Form1->Button2) != umbrella)
        return fail("Button2 shows " + Show(Robot::ShownText(Form1->Button2)));

    // The diary shows its lines, or what the player typed over them.
    AnsiString joined;
    // The break goes between lines and not after the last. An empty first line, as the first diary
    // has, gives a text that begins with "\n".
    for (int i = 0; i < Form1->Memo1->Lines->Count(); ++i) joined += (i ? "\n" : "") + Form1->Memo1->Lines->Strings(i);
    const std::u16string diary = Robot::ShownText(Form1->Memo1);
    if (diary != (edited_ ? *edited_ : FromCp932(joined))) return fail("the diary shows " + Show(diary));

    // The shipping window: the plant's name and its price.
    if (shipped_) {
        if (Robot::ShownText(Form2->Label1) != u"翌日出荷された、" + shownName + u"は")
            return fail("the shipping window says " + Show(Robot::ShownText(Form2->Label1)));
        // The price comes from the program's own function, so this shows that the window displays
        // the price of this record, not that the formula is right.
        const int price = ShippingPrice(s.Water, s.TraitA, s.TraitB, s.TraitC, s.TraitD);
        if (Robot::ShownText(Form2->Label2) != Ascii16(std::to_string(price)) + u" 円でうれました。")
            return fail("the price line says " + Show(Robot::ShownText(Form2->Label2)));
    }
    return true;
}

// With the plant shipped, input to the main window must have no effect at all, so all that
// Snapshot kept is compared for equality, apart from the count of seeds. The message takes its
// step from the trail's last line, which Do has just added.
bool Player::CheckAfterShipping(const Before& before)
{
    ++tally_.ignoredAfterShipping;
    const std::string at = std::string("after shipping, ") + trail_.back() + ": ";
    auto fail = [&](const std::string& what) { return Fail(at + what); };
    if (TestSeam::ShownBoxes().size() != before.boxes) return fail("a box showed");
    if (TestSeam::RandomDraws() != before.draws) return fail("a random value was drawn");
    // The close box is among the inputs sent here, and it too must do nothing while the shipping
    // window is up.
    if (Application->Terminated()) return fail("the program ended from the disabled main window");
    if (Form1->Enabled()) return fail("the main window was enabled again");
    if (!Form2->Visible()) return fail("the shipping window went away");
    if (std::memcmp(&GameState, &before.state, sizeof GameState) != 0) return fail("the game record changed");
    if (TalkedToday != before.talked) return fail("TalkedToday changed");
    if (!std::equal(std::begin(WeatherSchedule), std::end(WeatherSchedule), before.schedule))
        return fail("the weather changed");
    if (Form1->RadioGroup1->ItemIndex() != before.itemIndex) return fail("the selection changed");
    if (Robot::ShownText(Form1->Memo1) != before.diary) return fail("the diary changed");
    if (Robot::ShownText(Form1->Label1) != before.label1) return fail("the day number changed");
    return true;
}

// Needs a shipped plant and a program that hasn't ended. The button and the close box must lead to
// the same end: no box, no draw, the program terminated, the main window enabled again and the
// shipping window hidden.
bool Player::Finish(bool useButton)
{
    if (!shipped_ || ended_) return Fail("Finish called without a shipped plant in a running program");
    trail_.push_back(useButton ? "おしまい"_sj : "the shipping window's close box");
    const Before before = Snapshot();
    try {
        if (useButton) Robot::Click(Form2->Button1);
        else Robot::CloseWindow(Form2);
    } catch (const std::exception& e) {
        return Fail(std::string("closing the shipping window threw: ") + e.what());
    }
    ended_ = true;
    if (TestSeam::ShownBoxes().size() != before.boxes || TestSeam::RandomDraws() != before.draws)
        return Fail("closing the shipping window showed a box or drew a value");
    if (!Application->Terminated()) return Fail("closing the shipping window did not end the program");
    if (!Form1->Enabled()) return Fail("the main window was not enabled again to be closed");
    if (Form2->Visible()) return Fail("the shipping window is still shown");
    return true;
}

// Picks an input by weight, then fills in its argument. The weights add up to 901, or to 861 after
// shipping, when typing in the diary is left out.
Step Player::RandomStep(bool afterShipping)
{
    struct Weighted {
        Input input;
        int weight;
    };
    static const Weighted weights[] = {
        {Input::NextDay, 300},  {Input::NextDayKey, 40},  {Input::Chat, 120},    {Input::ChatKey, 30},
        {Input::Umbrella, 100}, {Input::UmbrellaKey, 20}, {Input::Item, 150},    {Input::ItemUp, 50},
        {Input::ItemDown, 50},  {Input::EditDiary, 40},   {Input::CloseMain, 1},
    };
    int total = 0;
    for (const Weighted& w : weights)
        if (!(afterShipping && w.input == Input::EditDiary)) total += w.weight;
    // A pick of 345 passes NextDay (345 - 300 = 45) and NextDayKey (45 - 40 = 5) and lands on
    // Chat, as 5 is below 120. The loop below must skip the same entries as the sum above, or the
    // odds would shift.
    int pick = static_cast<int>(rng_() % static_cast<unsigned>(total));
    Step step{Input::NextDay, 0, {}};
    for (const Weighted& w : weights) {
        if (afterShipping && w.input == Input::EditDiary) continue;
        if (pick < w.weight) {
            step.input = w.input;
            break;
        }
        pick -= w.weight;
    }
    // Before shipping, three of four picks of the close box become an umbrella click, which leaves
    // about one close in 3,604 steps, so that few games are cut short. After shipping the pick
    // stands, because closing is then expected to be ignored.
    if (step.input == Input::CloseMain && !afterShipping && rng_() % 4 != 0) step.input = Input::Umbrella;
    // The max keeps the divisor from being zero when there are no items.
    if (step.input == Input::Item) step.arg = static_cast<int>(rng_() % static_cast<unsigned>(std::max(1, Items())));
    if (step.input == Input::EditDiary) {
        // One edit in fifty is 2,000 atoms long; the others have 0 to 11, where 0 empties the
        // diary.
        unsigned size = rng_() % 50 == 0 ? 2'000 : static_cast<unsigned>(rng_() % 12);
        step.text = RandomText(rng_, DiaryAtoms(), static_cast<int>(size));
    }
    return step;
}

// Plays one run from start-up to its end and returns false at the first failed step. Running out
// of `maxSteps` is not a failure: the run then stops in mid-game and the result is true. The limit
// counts rounds of the loop, and a round with careful watering sends two inputs.
bool PlayRandomRun(Player& player, int maxSteps)
{
    auto& rng = player.Rng();
    if (!player.Start()) return false;
    // Some players water when the plant is dry, so that games also reach
    // the shipping day; others pick at random.
    const unsigned care = static_cast<unsigned>(rng() % 3);
    for (int steps = 0; player.Running() && !player.Shipped() && steps < maxSteps; ++steps) {
        Step step = player.RandomStep(false);
        const bool advancing = step.input == Input::NextDay || step.input == Input::NextDayKey;
        if (advancing && (care == 1 || (care == 2 && rng() % 5 != 0)))
            if (!player.Do(Make(Input::Item, player.CarefulItem()))) return false;
        if (!player.Do(step)) return false;
    }
    // Both can be true when the plant withered on the last day and the restart was declined; the
    // program has then ended already, and Finish would report a failure.
    if (player.Shipped() && !player.Ended()) {
        // Sends 0 to 5 inputs to the disabled main window before the shipping window is closed.
        for (int n = static_cast<int>(rng() % 6); n > 0; --n)
            if (!player.Do(player.RandomStep(true))) return false;
        if (!player.Finish(rng() % 2 == 0)) return false;
    }
    return true;
}

}  // namespace soak
