/*
 * Drives the game's forms with random input and checks each result against a second account of the
 * rules, kept in a model. Start resets the shared game globals, queues the naming answer, the
 * clock and the random values, creates the forms and checks them. Do works a step out on the model
 * first, queuing the answers its boxes need, then sends the real input and lets Check compare
 * boxes, draws, seeds, game record and shown text. Once the plant has shipped, CheckAfterShipping
 * takes the place of Check, and Finish closes the program. The first failure is kept and makes Do
 * refuse further steps.
 */
#include "tests/SoakPlayer.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <sstream>

#include "game/ShippingPrice.h"
#include "platform/Dialogs.h"
#include "tests/Expected.h"
#include "tests/SoakText.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace soak {

namespace {

// The value Qt gives the space bar; the key steps send it to a button in place of a mouse click.
constexpr int QtKeySpace = 0x20;

// Check expects this text twice over: as the default offered in the naming box, and as the name
// when that box is cancelled.
const char* const DefaultName = "れおなるど";

// The stage each advance sets, by the day index it plays; -1: none.
int StageSetOnDay(int day)
{
    switch (day) {
    case 1: return 1;
    case 4: return 2;
    case 8: return 3;
    case 10: return 4;
    case 14: return 5;
    case 17: return 6;
    case 20: return 7;
    case 22: return 8;
    case 23: return 9;
    default: return -1;
    }
}

// Picks the row of WeatherEffects: sun gives 0 under an open umbrella and 1 without, cloud gives 2
// either way, and rain gives 3 under the umbrella and 4 without. Any value that is neither cloudy
// nor sunny counts as rain.
int WeatherRow(TWeather weather, int umbrella)
{
    if (weather == wtCloudy) return 2;
    if (weather == wtSunny) return umbrella == 1 ? 0 : 1;
    return umbrella == 1 ? 3 : 4;
}

// Amounts added to the model's five values, in this order, so {0, 0, 3, 0, 0} raises b by 3. An
// empty {} leaves all five at zero change.
struct Change {
    int water, a, b, c, d;
};

// ExpectChat applies yes unless the line is a question answered with something other than IDYES,
// so a plain line needs an empty yes.
struct ChatLine {
    const char* text;
    bool question;
    Change yes;  // for a plain line: its change, which is none
    Change no;
};

// A modulus other than 0 must equal the number of lines, because the draw modulo it is used
// directly as the index. With 0 the first line is shown and no random value is used up, which the
// draw count in Check depends on.
struct StageChat {
    int modulus;  // 0: no draw
    std::vector<ChatLine> lines;
};

// Indexed by the model's stage, so the order of the rows matters: nine rows for stages 0 to 8.
// Stage 9 needs none, since Do stops predicting chats once the plant has shipped.
const std::vector<StageChat>& StageChats()
{
    // The texts are compared with the message box as they stand, so a changed character here fails
    // the run. Question rows carry the yes change first and the no change second.
    static const std::vector<StageChat> chats = {
        {0, {{"グゥグゥ・・・", false, {}, {}}}},
        {2, {{"早くおっきくなりたいなー。", false, {}, {}}, {"夢はひろがるぅ～♪", false, {}, {}}}},
        {3,
         {{"きれいな花になりたいなぁ。", false, {}, {}},
          {"心を閉ざす時期なんだよね、オレら", false, {}, {}},
          {"きれいな華になれるかな？", true, {0, 0, 3, 0, 0}, {0, 0, -3, 0, 0}}}},
        {3,
         {{"蜜蜂こないかな、こわいよ。", false, {}, {}},
          {"蜜蜂こないかな、来たら食べるのにぃ。", false, {}, {}},
          {"きれいな花には棘があるって本当？", true, {0, 0, 0, 0, 3}, {0, 0, 0, 3, 0}}}},
        {2,
         {{"ヨーグルト味の納豆すき？", true, {0, 0, 0, 3, 0}, {0, 0, 0, 0, 3}},
          {"パスタよりみそしるだよな？", true, {0, 0, 0, 0, 0}, {0, -10, 0, 0, 0}}}},
        {2,
         {{"流行に躍らされるナス生なんてまっぴらだ！", false, {}, {}},
          {"なすは食べ物じゃないよね？", true, {0, -5, 0, 3, 0}, {0, 5, 0, 0, 5}}}},
        {2,
         {{"フグ刺し？毎日くってるよ。", false, {}, {}},
          {"塩水につけるとナスは金色になるんだよね？？", true, {0, 0, 0, -3, 3}, {0, 0, 0, 3, -3}}}},
        {3,
         {{"そろそろお別れかと思うと・・・。", false, {}, {}},
          {"ナスの価値は売り上げじゃないよね。", false, {}, {}},
          {"将来は宇宙飛行士になりたいなぁ。", false, {}, {}}}},
        {0, {{"ありがとう！そしてさよおなら！！", false, {}, {}}}},
    };
    return chats;
}

// ExpectChat picks the index: 0 or 1 when the draw modulo 5 is 0, by the sign of b; 2 when water
// is below 6; 3 to 6 for remainders 1 to 4.
const char* const Refusals[7] = {
    "話しかけんな！", "話しことなどないですワ！", "喉がカラカラで話したくないよ。", "疲れた。",
    "なんだかねーダラーとしたい。", "アロハー・・・はぁ。", "ぷぅぷぅ。",
};

// Both bands leave out their ends: 1 to 9 and 51 to 59 pass, while 0, 10, 50 and 60 do not.
bool InBands(int value) { return (value > 0 && value < 10) || (value > 50 && value < 60); }

// Widens byte by byte, which is right for ASCII alone; the callers pass decimal numbers.
std::u16string Ascii16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Adds the bytes in hex, so that two names which look alike once converted can still be told apart
// in a failure message.
std::string Show(const AnsiString& text) { return "\"" + Utf8(FromCp932(text)) + "\" [" + Hex(text) + "]"; }
std::string Show(const std::u16string& text) { return "\"" + Utf8(text) + "\""; }

// Atoms the player types: plain and full-width text, half-width katakana,
// trail bytes that look like "\", characters code page 932 lacks (emoji,
// combining marks, Hangul, joiners, a lone surrogate), control characters
// and markup.
const std::vector<std::u16string>& NameAtoms()
{
    static const std::vector<std::u16string> atoms = {
        u"a", u"Z", u"7", u" ", u"<", u">", u"&", u"/", u"\\", u"~", u"?", u"<b>", u"<img src=x>",
        u"なす", u"び", u"こ", u"ソ", u"表", u"能", u"ナ", u"ﾅ", u"ｽ", u"ﾋﾞ", u"ｰ", u"０", u"Ａ", u"～",
        u"\u301C", u"\u2212", u"🍆", u"😀", u"\u0301", u"\u3099", u"e\u0301", u"é", u"한", u"Ω", u"𠮷",
        u"\u200D", u"\uFE0F", u"\uFEFF", u"\u202E", u"\t", u"\n", u"\r", std::u16string(1, u'\0'), u"\x7f",
        u"\x1b", std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),
    };
    return atoms;
}

const std::vector<std::u16string>& DiaryAtoms()
{
    static const std::vector<std::u16string> atoms = {
        u"a", u" ", u"\n", u"\n\n", u"\t", u"<b>x</b>", u"&amp;", u"なすび", u"枯れた", u"ポカポカ日和に",
        u"🍆", u"ﾅｽ", u"한", u"\u0301",
    };
    return atoms;
}

// Joins count atoms picked with repeats, so the result can be longer than count characters; a
// count of 0 gives an empty text. The atom list must not be empty, as its size is the divisor.
std::u16string RandomText(std::mt19937_64& rng, const std::vector<std::u16string>& atoms, int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i) text += atoms[rng() % atoms.size()];
    return text;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new Input lacks a name; a value outside
// the enumeration falls through to "?".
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

// Adds field by field, so a counter added to Tally must be added here too or it drops out of the
// sums.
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

// Sets up the two sources of answers, both fed by rng_, so one seed gives the same answers as long
// as the calls come in the same order. The lambdas hold this, so they depend on the Player staying
// where it was built.
Player::Player(std::uint64_t seed) : rng_(seed)
{
    Name = [this]() -> NameAnswer {
        // Of 100 picks, 5 cancel the box, 3 leave it empty, 2 give a name of 10,000 characters
        // (one full-width, one plain), and 90 join 1 to 14 atoms.
        unsigned pick = rng_() % 100;
        if (pick < 5) return std::nullopt;
        if (pick < 8) return u"";
        if (pick < 10) return std::u16string(10'000, pick == 8 ? u'あ' : u'x');
        return RandomText(rng_, NameAtoms(), 1 + static_cast<int>(rng_() % 14));
    };
    // The withering question gets yes 55, no 40 and cancel 5 times in 100. Chat questions also get
    // IDOK now and then, an answer that is neither yes nor no and that ExpectChat treats as no.
    YesNo = [this](bool withered) {
        unsigned pick = rng_() % 100;
        if (withered) return pick < 55 ? IDYES : pick < 95 ? IDNO : IDCANCEL;
        return pick < 45 ? IDYES : pick < 90 ? IDNO : pick < 95 ? IDOK : IDCANCEL;
    };
}

// Hands the model the same values, in the same order, that Script gave the game. Running past the
// end is recorded as a failure, and the 0 returned just lets the caller finish its sum.
int Player::Draw()
{
    if (scriptUsed_ >= scripted_.size()) {
        Fail("the account of the rules used more random values than it scripted");
        return 0;
    }
    return scripted_[scriptUsed_++];
}

// Replaces whatever was scripted before and restarts the model's reading position. The count must
// be the exact number of draws the rules make, because Check fails on unused values too; a step
// without randomness calls Script(0).
void Player::Script(int count)
{
    scripted_.clear();
    scriptUsed_ = 0;
    for (int i = 0; i < count; ++i) {
        unsigned pick = rng_() % 20;
        // Now and then the ends of the range, where a sign or overflow slip would show.
        scripted_.push_back(pick == 0 ? 0 : pick == 1 ? 2147483647 : static_cast<int>(rng_() >> 33));
    }
    TestSeam::ScriptRandom(scripted_);
}

// Copies the stage's care actions and counts them, skipping -1. An id keeps its column k while
// readers use slots 0 to items - 1, so -1 entries have to come last in a row. Slots past items
// keep older ids.
void Player::FillOffers(int stage)
{
    m_.items = 0;
    for (int k = 0; k < OfferCount; ++k) {
        int id = StageOffers[stage][k];
        if (id == -1) continue;
        m_.offered[k] = id;
        ++m_.items;
    }
}

// Works out the plant's layers from the stage and the values already updated for the day, so
// ExpectAdvance calls it after adding the effects. It needs a stage from 1 to 8, as the row read
// is stage - 1.
void Player::UpdateAppearance()
{
    // Saved before the row is copied over it: stage 8 puts back the layer that stage 7 chose from
    // b.
    const int fruit = m_.layers[4];
    std::copy(std::begin(StageLayers[m_.stage - 1]), std::end(StageLayers[m_.stage - 1]), m_.layers);
    if (m_.stage == 4) m_.layers[1] = m_.b > 0 ? 5 : 4;
    if (m_.stage == 7) {
        // -20, -5, 5 and 20 belong to the more extreme band.
        m_.layers[4] = m_.b <= -20 ? 10 : m_.b <= -5 ? 11 : m_.b < 5 ? 12 : m_.b < 20 ? 13 : 14;
    }
    if (m_.stage == 8) {
        // The order decides when several conditions hold. With water 5, a 5 and d above c, the
        // equality comes first and gives 18; with a 30 instead, the band test on water gives 17
        // before d and c are compared.
        m_.layers[5] = (m_.water == m_.a || m_.d == m_.c) ? 18
                     : InBands(m_.water)                  ? 17
                     : InBands(m_.a)                      ? 19
                     : m_.d > m_.c                        ? 16
                                                          : 15;
        m_.layers[4] = fruit;
    }
    FillOffers(m_.stage);
    // New offers put the selection back on the first item, so an index chosen for the old list is
    // not carried over.
    m_.selected = 0;
}

// Takes 100 draws, so the caller must have called Script(100) just before. The schedule is not put
// back to its starting order: a restarted game shuffles the order the last game left.
void Player::NewGameInModel(const NameAnswer& name, std::int64_t clock)
{
    m_.stage = 0;
    m_.day = 0;
    m_.water = 20;
    m_.a = 20;
    m_.b = m_.c = m_.d = 0;
    std::fill(std::begin(m_.layers), std::end(m_.layers), -1);
    m_.umbrella = 0;
    m_.typedName = name;
    expectedBoxes_.push_back({TestSeam::BoxKind::Input, "命名ダイアログ", "名前をつけてあげて。（半角１２文字以内）", 0, false});
    // Appends instead of replacing: after a withered plant the opening lines follow that day's
    // entries, and at start-up they follow the empty line.
    m_.diary.insert(m_.diary.end(), OpeningLines.begin(), OpeningLines.end());
    m_.edited.reset();
    // Fifty swaps of two drawn positions. The draws are separate statements so that a is taken
    // before b, and a swap of a day with itself still uses up two values.
    for (int i = 0; i < 50; ++i) {
        int a = Draw() % DayCount;
        int b = Draw() % DayCount;
        std::swap(m_.schedule[a], m_.schedule[b]);
    }
    FillOffers(0);
    m_.selected = 0;
    m_.labelIsDesign = true;
    // Tells Check to expect exactly one reseeding with this clock value; Do clears it before each
    // step.
    newGameClock_ = clock;
    ++tally_.games;
}

// Resets the model and the game's globals, but not shipped_, ended_, failure_ or the trail, so
// each run wants a fresh Player.
bool Player::Start()
{
    started_ = true;
    ++tally_.runs;
    // A fresh process: the starting weather order and no chat yet.
    const auto order = StartingSchedule();
    std::copy(order.begin(), order.end(), std::begin(WeatherSchedule));
    TalkedToday = 0;
    m_ = Model{};
    m_.schedule = order;
    m_.diary = {""};  // the diary's design-time empty line

    // Check compares against the seam's running totals from here on, so these marks must be taken
    // before the forms are created.
    boxesBefore_ = TestSeam::ShownBoxes().size();
    drawsBefore_ = TestSeam::RandomDraws();
    seedsBefore_ = TestSeam::Seeds().size();
    expectedBoxes_.clear();
    // From 1,000,000,000 to 1,999,999,999, which fits in 32 bits, so the cast in Check's seed
    // comparison loses nothing.
    const std::int64_t clock = 1'000'000'000 + static_cast<std::int64_t>(rng_() % 1'000'000'000);
    TestSeam::FixClock(clock);
    NameAnswer name = Name();
    TestSeam::AnswerInputBox(name);
    Script(100);
    NewGameInModel(name, clock);
    // The name is cut to 40 units so that one of 10,000 does not swamp the trail.
    trail_.push_back("start-up, name " + (name ? Show(name->substr(0, 40)) : std::string("cancelled")));
    try {
        Application->Title = std::string("ぽてりんこ");
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Form1->Show();  // as the message loop shows the main form
    } catch (const std::exception& e) {
        return Fail(std::string("start-up threw: ") + e.what());
    }
    return Check("start-up");
}

// Predicts one press of the chat button: which box shows, how it is answered and what the answer
// changes. The first chat of a day may change the values; later ones that day get a refusal and
// change nothing.
void Player::ExpectChat()
{
    ++tally_.chats;
    if (m_.talked) {
        ++tally_.refusals;
        Script(1);
        // Drawn before water is looked at, so a dry plant uses up a value as well. With water 5
        // the line is 2 whatever r is; with water 6 and r 3 it is 5.
        const int r = Draw() % 5;
        const int line = m_.water < 6 ? 2 : r != 0 ? r + 2 : m_.b > 0 ? 0 : 1;
        expectedBoxes_.push_back({TestSeam::BoxKind::Message, "おしゃべり", Refusals[line], MB_OK, true});
        TestSeam::AnswerMessageBox(IDOK);
        return;
    }
    const StageChat& chat = StageChats().at(static_cast<std::size_t>(m_.stage));
    Script(chat.modulus ? 1 : 0);
    const ChatLine& line = chat.lines[chat.modulus ? static_cast<std::size_t>(Draw() % chat.modulus) : 0];
    Change change = line.yes;
    if (line.question) {
        ++tally_.questions;
        const int answer = YesNo(false);
        TestSeam::AnswerMessageBox(answer);
        if (answer != IDYES) change = line.no;
    } else {
        TestSeam::AnswerMessageBox(IDOK);
    }
    expectedBoxes_.push_back({TestSeam::BoxKind::Message, "おしゃべり", line.text, line.question ? MB_YESNO : MB_OK, true});
    m_.water += change.water;
    m_.a += change.a;
    m_.b += change.b;
    m_.c += change.c;
    m_.d += change.d;
    m_.talked = 1;
}

// Predicts one day's advance in the order the results depend on: effects, diary, stage and
// appearance, withering, then shipping. The day index is raised last because the weather and the
// stage are both looked up by the day being played.
void Player::ExpectAdvance()
{
    ++tally_.advances;
    const TWeather weather = m_.schedule[static_cast<std::size_t>(m_.day)];
    const TEffect& w = WeatherEffects[WeatherRow(weather, m_.umbrella)];
    const TCareAction& care = CareActions[m_.offered[m_.selected]];
    const TEffect& e = care.Effect;
    // Each day costs 3 water on top of the two effects: with effects of +5 and -2, water 20 stays
    // at 20.
    m_.water += w.Water + e.Water - 3;
    m_.a += w.TraitA + e.TraitA;
    m_.b += w.TraitB + e.TraitB;
    m_.c += w.TraitC + e.TraitC;
    m_.d += w.TraitD + e.TraitD;
    // Replaces the whole diary, and the reset below drops the player's own edits along with it.
    m_.diary = {WeatherLine(weather), care.LogLine};
    m_.edited.reset();

    const int stage = StageSetOnDay(m_.day);
    if (stage != -1) {
        m_.stage = stage;
        // Stage 9 has no appearance of its own: layers, offers and selection stay as stage 8 left
        // them.
        if (stage <= 8) UpdateAppearance();
    }
    m_.labelIsDesign = false;

    // Both ends survive: water 0 and 40 live on, -1 and 41 wither. The test comes after the stage
    // change, so a plant can wither on the very day it would ship.
    if (m_.water < 0 || m_.water > 40) {
        m_.diary.push_back("枯れた");
        expectedBoxes_.push_back({TestSeam::BoxKind::Message, "悲しいお知らせです。",
                                  "枯れてしまいました・・・無念です。\nつづける？", MB_YESNO, true});
        const int answer = YesNo(true);
        TestSeam::AnswerMessageBox(answer);
        if (answer == IDYES) {
            // Sometimes within the same second as the game before.
            const std::int64_t clock = 1'000'000'000 + static_cast<std::int64_t>(rng_() % 1'000'000'000);
            TestSeam::FixClock(clock);
            NameAnswer name = Name();
            TestSeam::AnswerInputBox(name);
            // The restart's 100 draws stand in for the advance's usual none, which is why
            // Script(0) comes after this branch.
            Script(100);
            ++tally_.restarts;
            // The restarted game begins like a game started with the program.
            NewGameInModel(name, clock);
            m_.talked = 0;
            // Leaves before the day is raised, so the new game begins at day 0.
            return;
        }
        ++tally_.declined;
        // Declining does not return: the day still goes up, and at stage 9 the plant counts as
        // shipped in a program that has ended.
        ended_ = true;
    }
    Script(0);
    if (m_.stage == 9) {
        shipped_ = true;
        ++tally_.shipped;
    }
    ++m_.day;
    m_.talked = 0;
}

// Returns false once a failure is on record, so a caller can stop at the first false and read the
// trail.
bool Player::Do(const Step& step)
{
    if (!failure_.empty()) return false;
    std::ostringstream note;
    note << "day " << m_.day << " stage " << m_.stage << " water " << m_.water << ": " << InputName(step.input);
    if (step.input == Input::Item) note << ' ' << step.arg;
    if (step.input == Input::EditDiary) note << ' ' << Show(step.text.substr(0, 40));
    trail_.push_back(note.str());
    // Trimmed after each step, so a failure shows the last 40 entries and long runs do not pile up
    // text.
    if (trail_.size() > 40) trail_.pop_front();

    boxesBefore_ = TestSeam::ShownBoxes().size();
    drawsBefore_ = TestSeam::RandomDraws();
    seedsBefore_ = TestSeam::Seeds().size();
    expectedBoxes_.clear();
    newGameClock_.reset();

    // Taken before the model moves, because ExpectAdvance may set shipped_. The step that ships
    // still gets the full Check; steps after it go to CheckAfterShipping.
    const bool wasShipped = shipped_;
    const int indexBefore = Form1->RadioGroup1->ItemIndex();
    if (wasShipped) {
        ++tally_.ignoredAfterShipping;
        Script(0);
    } else {
        // The model must go first: answers and random values have to be waiting before the real
        // input opens a box.
        switch (step.input) {
        case Input::Chat:
        case Input::ChatKey: ExpectChat(); break;
        case Input::NextDay:
        case Input::NextDayKey: ExpectAdvance(); break;
        case Input::Umbrella:
        case Input::UmbrellaKey:
            Script(0);
            m_.umbrella = m_.umbrella == 1 ? 0 : 1;
            break;
        case Input::Item:
            Script(0);
            m_.selected = step.arg;
            break;
        case Input::ItemUp:
        // The model cannot foretell whether the column's end was reached, so the selection is read
        // back from the form after the key.
        case Input::ItemDown: Script(0); break;
        case Input::EditDiary:
            Script(0);
            ++tally_.edits;
            m_.edited = step.text;
            break;
        case Input::CloseMain:
            Script(0);
            ++tally_.closed;
            ended_ = true;
            break;
        }
    }
    // A prediction that went wrong, such as too many draws, stops here before the form is touched.
    if (!failure_.empty()) return false;

    try {
        switch (step.input) {
        case Input::Chat: TestSeam::UserClick(Form1->Button1); break;
        case Input::Umbrella: TestSeam::UserClick(Form1->Button2); break;
        case Input::NextDay: TestSeam::UserClick(Form1->Button3); break;
        case Input::ChatKey: TestSeam::UserKey(Form1->Button1, QtKeySpace); break;
        case Input::UmbrellaKey: TestSeam::UserKey(Form1->Button2, QtKeySpace); break;
        case Input::NextDayKey: TestSeam::UserKey(Form1->Button3, QtKeySpace); break;
        case Input::Item: TestSeam::UserClickItem(Form1->RadioGroup1, step.arg); break;
        case Input::ItemUp: TestSeam::UserKey(Form1->RadioGroup1, TestSeam::KeyUp); break;
        case Input::ItemDown: TestSeam::UserKey(Form1->RadioGroup1, TestSeam::KeyDown); break;
        case Input::EditDiary: TestSeam::UserEditMemo(Form1->Memo1, step.text); break;
        case Input::CloseMain: TestSeam::UserCloseWindow(Form1); break;
        }
    } catch (const std::exception& e) {
        return Fail(std::string(InputName(step.input)) + " threw: " + e.what());
    }

    if (wasShipped) return CheckAfterShipping();

    if (step.input == Input::ItemUp || step.input == Input::ItemDown) {
        // The arrow keys move the selection by one item or leave it at the
        // end of the column; either way some item stays selected.
        const int now = Form1->RadioGroup1->ItemIndex();
        const int step1 = step.input == Input::ItemUp ? -1 : 1;
        if (now != indexBefore && now != indexBefore + step1)
            return Fail(std::string(InputName(step.input)) + " moved the selection from " + std::to_string(indexBefore) +
                        " to " + std::to_string(now));
        m_.selected = now;
    }
    if (!Check(InputName(step.input))) return false;
    // Reached just once, on the step that ships, since later steps return earlier. The state has
    // passed Check by now, so it can serve as the reference for CheckAfterShipping.
    if (shipped_) {
        shippedState_ = GameState;
        shippedDiary_ = TestSeam::ShownText(Form1->Memo1);
        shippedLabel1_ = TestSeam::ShownText(Form1->Label1);
    }
    return true;
}

// Keeps the first message, because later mismatches tend to follow from it, and returns false so
// callers can write "return Fail(...)".
bool Player::Fail(const std::string& what)
{
    if (failure_.empty()) failure_ = what;
    return false;
}

// Compares everything a step could have touched with the model. Boxes, draws and seeds come first,
// so a wrong sequence of events is reported before the differences it causes in the record.
bool Player::Check(const char* when)
{
    const std::string at = std::string("after ") + when + ": ";
    auto fail = [&](const std::string& what) { return Fail(at + what); };

    // The boxes, the answers, the random values and the seed.
    const auto& boxes = TestSeam::ShownBoxes();
    if (boxes.size() - boxesBefore_ != expectedBoxes_.size()) {
        std::string shown;
        for (std::size_t i = boxesBefore_; i < boxes.size(); ++i) shown += " " + Show(boxes[i].text);
        return fail("boxes shown:" + (shown.empty() ? std::string(" none") : shown) + "; the rules call for " +
                    std::to_string(expectedBoxes_.size()));
    }
    for (std::size_t i = 0; i < expectedBoxes_.size(); ++i) {
        const TestSeam::ShownBox& got = boxes[boxesBefore_ + i];
        const Box& want = expectedBoxes_[i];
        // The naming box is expected to have no owner, the message boxes to belong to the main
        // window.
        const HWND owner = want.ownedByMain ? static_cast<HWND>(Form1->Handle) : nullptr;
        if (got.kind != want.kind || got.caption != want.caption || got.text != want.text || got.flags != want.flags ||
            got.owner != owner)
            return fail("box " + std::to_string(i) + " was " + Show(got.caption) + " " + Show(got.text) + " flags " +
                        std::to_string(got.flags) + ", expected " + Show(want.caption) + " " + Show(want.text) +
                        " flags " + std::to_string(want.flags));
        if (want.kind == TestSeam::BoxKind::Input && got.defaultText != DefaultName)
            return fail("naming box default " + Show(got.defaultText));
    }
    if (TestSeam::PendingAnswers() != 0) return fail("an answer was left over: a box the rules call for never showed");
    // Three counts must agree: values the game drew, values the model used and values scripted.
    if (TestSeam::RandomDraws() - drawsBefore_ != scriptUsed_ || scriptUsed_ != scripted_.size())
        return fail(std::to_string(TestSeam::RandomDraws() - drawsBefore_) + " random values drawn, the rules draw " +
                    std::to_string(scriptUsed_));
    const auto seeds = TestSeam::Seeds();
    if (newGameClock_) {
        if (seeds.size() != seedsBefore_ + 1 || seeds.back() != static_cast<std::uint32_t>(*newGameClock_))
            return fail("the new game was not seeded once with the clock");
    } else if (seeds.size() != seedsBefore_) {
        return fail("the random source was reseeded without a new game");
    }

    // How the run stands.
    if (Application->Terminated() != ended_)
        return fail(ended_ ? "the program did not end" : "the program ended");
    // The main window must be enabled exactly while the plant has not shipped, so equal flags mean
    // a mismatch.
    if (Form1->Enabled() == shipped_) return fail(shipped_ ? "the main window is still enabled" : "the main window is disabled");
    if (Form2->Visible() != shipped_) return fail(shipped_ ? "no shipping window" : "the shipping window showed");

    // The game record.
    const TGameState& s = GameState;
    // Records the mismatch and also returns the outcome, so a chain joined with || stops at the
    // first field that differs.
    auto same = [&](const char* what, int got, int want) {
        if (got != want) fail(std::string(what) + " is " + std::to_string(got) + ", the rules give " + std::to_string(want));
        return got == want;
    };
    if (!same("Stage", s.Stage, m_.stage) || !same("Day", s.Day, m_.day) || !same("Water", s.Water, m_.water) ||
        !same("TraitA", s.TraitA, m_.a) || !same("TraitB", s.TraitB, m_.b) || !same("TraitC", s.TraitC, m_.c) ||
        !same("TraitD", s.TraitD, m_.d) || !same("UmbrellaOpen", s.UmbrellaOpen, m_.umbrella) ||
        !same("TalkedToday", TalkedToday, m_.talked))
        return false;
    for (int k = 0; k < LayerCount; ++k)
        if (!same(("Layers[" + std::to_string(k) + "]").c_str(), s.Layers[k], m_.layers[k])) return false;

    // The weather: the predicted order, 11 sunny, 5 cloudy and 8 rainy days.
    int counts[3] = {0, 0, 0};
    for (int d = 0; d < DayCount; ++d) {
        // Checked before the value is used as an index into counts, which has three slots.
        if (WeatherSchedule[d] < wtSunny || WeatherSchedule[d] > wtRain) return fail("a day with no weather");
        ++counts[WeatherSchedule[d]];
        if (WeatherSchedule[d] != m_.schedule[static_cast<std::size_t>(d)])
            return fail("the weather of day " + std::to_string(d) + " differs from the shuffle");
    }
    // Swapping days cannot alter how many there are of each kind, so these totals hold through any
    // number of restarts.
    if (counts[0] != 11 || counts[1] != 5 || counts[2] != 8) return fail("the weather lost its 11/5/8 days");

    // The care actions: item k shows the caption of Offered[k].
    TStrings* items = Form1->RadioGroup1->Items;
    if (!same("the number of care actions", items->Count(), m_.items)) return false;
    for (int k = 0; k < m_.items; ++k) {
        if (!same(("Offered[" + std::to_string(k) + "]").c_str(), s.Offered[k], m_.offered[k])) return false;
        if (items->Strings(k) != CareActions[m_.offered[k]].Caption)
            return fail("item " + std::to_string(k) + " shows " + Show(items->Strings(k)) + " for action " +
                        std::to_string(m_.offered[k]));
    }
    if (!same("RadioGroup1's ItemIndex", Form1->RadioGroup1->ItemIndex(), m_.selected)) return false;

    // The day number.
    const AnsiString label1 = m_.labelIsDesign ? AnsiString("０") : std::to_string(m_.day);
    const std::u16string shownLabel1 = m_.labelIsDesign ? u"０" : Ascii16(label1);
    if (Form1->Label1->Caption() != label1 || TestSeam::ShownText(Form1->Label1) != shownLabel1)
        return fail("Label1 shows " + Show(TestSeam::ShownText(Form1->Label1)) + ", expected " + Show(shownLabel1));

    // The name: valid code page 932 of at most 12 bytes, shown as it is.
    AnsiString name;
    const std::string nameFault = NameFieldFault(s.Name, name);
    if (!nameFault.empty()) return fail("Name " + Show(name) + ": " + nameFault);
    const std::u16string shownName = FromCp932(name);
    if (Form1->Label2->Caption() != name || TestSeam::ShownText(Form1->Label2) != shownName)
        return fail("Label2 shows " + Show(TestSeam::ShownText(Form1->Label2)) + " for the name " + Show(name));
    if (!m_.typedName) {
        if (name != DefaultName) return fail("cancelling the naming box gave " + Show(name));
    } else {
        // Each character kept as typed, or as the "?" of one the code page
        // lacks, or as the code page's own form of a JIS character; and
        // nothing dropped that would have fit, of the one line kept.
        const std::u32string typed = CodePoints(OneLine(*m_.typedName));
        const std::u32string kept = CodePoints(shownName);
        if (kept.size() > typed.size()) return fail("the name " + Show(name) + " is longer than what was typed");
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const char32_t t = typed[i], k = kept[i];
            const bool ok = k == t || k == U'?' || (t == 0x301C && k == 0xFF5E) || (t == 0x2212 && k == 0xFF0D);
            if (!ok)
                return fail("the name " + Show(name) + " changed character " + std::to_string(i) + " of " +
                            Show(*m_.typedName));
        }
        // A character takes one or two bytes in code page 932 and the limit is 12. At 10 bytes any
        // further character would still fit, so nothing may be missing; at 11 a two-byte one would
        // make 13 and may be dropped.
        if (name.size() <= 10 && kept.size() != typed.size())
            return fail("the name " + Show(name) + " dropped characters that fit, typed " + Show(*m_.typedName));
    }

    // The umbrella button names what the next press does.
    const std::u16string umbrella = m_.umbrella == 1 ? u"傘を閉じる" : u"傘をさす";
    if (TestSeam::ShownText(Form1->Button2) != umbrella)
        return fail("Button2 shows " + Show(TestSeam::ShownText(Form1->Button2)));

    // The diary: what the player typed, or exactly the lines the rules wrote.
    const std::u16string diary = TestSeam::ShownText(Form1->Memo1);
    if (m_.edited) {
        if (diary != *m_.edited) return fail("the edited diary shows " + Show(diary));
    } else {
        AnsiString joined;
        // The line list and the shown text are checked separately. Once sameLines is false no more
        // lines are fetched, so a list shorter than expected is not read past its end.
        bool sameLines = Form1->Memo1->Lines->Count() == static_cast<int>(m_.diary.size());
        for (std::size_t i = 0; i < m_.diary.size(); ++i) {
            if (i) joined += '\n';
            joined += m_.diary[i];
            if (sameLines && Form1->Memo1->Lines->Strings(static_cast<int>(i)) != m_.diary[i]) sameLines = false;
        }
        if (!sameLines || diary != FromCp932(joined))
            return fail("the diary shows " + Show(diary) + ", the rules wrote " + Show(joined));
    }

    // The shipping window: the cut-out's caption and the price.
    if (shipped_) {
        const std::u16string first = u"翌日出荷された、" + shownName + u"は";
        if (TestSeam::ShownText(Form2->Label1) != first)
            return fail("the shipping window says " + Show(TestSeam::ShownText(Form2->Label1)));
        // Uses the model's values, which the record check above has already found equal to the
        // game's.
        const int price = ShippingPrice(m_.water, m_.a, m_.b, m_.c, m_.d);
        const std::u16string second = Ascii16(std::to_string(price)) + u" 円でうれました。";
        if (TestSeam::ShownText(Form2->Label2) != second)
            return fail("the price line says " + Show(TestSeam::ShownText(Form2->Label2)) + ", expected " + Show(second));
    }
    return true;
}

// Expects input to the disabled main window to have no effect at all: no box, no draw and no
// change to what was saved when the plant shipped.
bool Player::CheckAfterShipping()
{
    const std::string at = std::string("after shipping, ") + trail_.back() + ": ";
    auto fail = [&](const std::string& what) { return Fail(at + what); };
    if (TestSeam::ShownBoxes().size() != boxesBefore_) return fail("a box showed");
    if (TestSeam::RandomDraws() != drawsBefore_) return fail("a random value was drawn");
    if (TestSeam::PendingAnswers() != 0) return fail("an answer was left over");
    if (Application->Terminated()) return fail("the program ended from the disabled main window");
    if (Form1->Enabled()) return fail("the main window was enabled again");
    if (!Form2->Visible()) return fail("the shipping window went away");
    // Compares the record whole, so fields without a copy in the model, such as the name, are
    // covered too.
    if (std::memcmp(&GameState, &shippedState_, sizeof GameState) != 0)
        return fail("the game record changed: Day " + std::to_string(GameState.Day) + " Water " +
                    std::to_string(GameState.Water) + " Umbrella " + std::to_string(GameState.UmbrellaOpen));
    // The shipping advance cleared it, so anything else means a chat got through.
    if (TalkedToday != 0) return fail("TalkedToday was set");
    if (!std::equal(std::begin(WeatherSchedule), std::end(WeatherSchedule), m_.schedule.begin()))
        return fail("the weather changed");
    if (TestSeam::ShownText(Form1->Memo1) != shippedDiary_) return fail("the diary changed");
    if (TestSeam::ShownText(Form1->Label1) != shippedLabel1_) return fail("the day number changed");
    return true;
}

// Needs a shipped plant in a running program; a wrong call is itself recorded as a failure. Either
// way of closing must end the program, enable the main window again and hide the shipping window.
bool Player::Finish(bool useButton)
{
    if (!shipped_ || ended_) return Fail("Finish called without a shipped plant in a running program");
    trail_.push_back(useButton ? "おしまい" : "the shipping window's close box");
    boxesBefore_ = TestSeam::ShownBoxes().size();
    drawsBefore_ = TestSeam::RandomDraws();
    Script(0);
    try {
        if (useButton)
            TestSeam::UserClick(Form2->Button1);
        else
            TestSeam::UserCloseWindow(Form2);
    } catch (const std::exception& e) {
        return Fail(std::string("closing the shipping window threw: ") + e.what());
    }
    ended_ = true;
    if (TestSeam::ShownBoxes().size() != boxesBefore_ || TestSeam::RandomDraws() != drawsBefore_)
        return Fail("closing the shipping window showed a box or drew a value");
    if (!Application->Terminated()) return Fail("closing the shipping window did not end the program");
    if (!Form1->Enabled()) return Fail("the main window was not enabled again to be closed");
    if (Form2->Visible()) return Fail("the shipping window is still shown");
    return true;
}

// Finds the offered item with the highest or lowest water effect. The comparison is strict, so the
// first of equals wins: for effects 5, 8, 8 and most set, the result is 1.
int Player::ItemByWater(bool most) const
{
    int best = 0;
    for (int k = 1; k < m_.items; ++k) {
        const int water = CareActions[m_.offered[k]].Effect.Water;
        const int bestWater = CareActions[m_.offered[best]].Effect.Water;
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

// Draws an input by weight. After shipping, diary edits are left out of the choice.
Step Player::RandomStep(bool afterShipping)
{
    struct Weighted {
        Input input;
        int weight;
    };
    static const Weighted weights[] = {
        {Input::NextDay, 300}, {Input::NextDayKey, 40}, {Input::Chat, 120}, {Input::ChatKey, 30},
        {Input::Umbrella, 100}, {Input::UmbrellaKey, 20}, {Input::Item, 150}, {Input::ItemUp, 50},
        {Input::ItemDown, 50},  {Input::EditDiary, 40},  {Input::CloseMain, 1},
    };
    // The weights add up to 901, or 861 without the edit. Both loops must skip the same entry, or
    // the pick would no longer match the total.
    int total = 0;
    for (const Weighted& w : weights)
        if (!(afterShipping && w.input == Input::EditDiary)) total += w.weight;
    int pick = static_cast<int>(rng_() % static_cast<unsigned>(total));
    Step step{Input::NextDay, 0, {}};
    for (const Weighted& w : weights) {
        if (afterShipping && w.input == Input::EditDiary) continue;
        // Walks the table taking off each weight: a pick of 310 passes the first 300, leaves 10,
        // and lands on the space key for the next day.
        if (pick < w.weight) {
            step.input = w.input;
            break;
        }
        pick -= w.weight;
    }
    // Keeps one close in four while the game is on, about 1 step in 3,600, so that most runs are
    // not cut short.
    if (step.input == Input::CloseMain && !afterShipping && rng_() % 4 != 0) step.input = Input::Umbrella;
    // The max keeps the divisor above zero when no items are offered.
    if (step.input == Input::Item) step.arg = static_cast<int>(rng_() % static_cast<unsigned>(std::max(1, m_.items)));
    if (step.input == Input::EditDiary) {
        // One edit in 50 is 2,000 atoms long; the others have 0 to 11, so the diary can also be
        // emptied.
        unsigned size = rng_() % 50 == 0 ? 2'000 : static_cast<unsigned>(rng_() % 12);
        step.text = RandomText(rng_, DiaryAtoms(), static_cast<int>(size));
    }
    return step;
}

// Plays one run, restarts included, until it ships, ends or reaches maxSteps. Running out of steps
// is no failure: the result is false only when a check failed.
bool PlayRandomRun(Player& player, int maxSteps)
{
    auto& rng = player.Rng();
    if (!player.Start()) return false;
    // Some players water when the plant is dry, so that games also reach
    // the shipping day; others pick at random.
    const unsigned care = static_cast<unsigned>(rng() % 3);
    // The careful item choice is a step of its own that maxSteps does not count. With care 1 it
    // comes before every advance, with 2 before about four in five, with 0 not at all.
    for (int steps = 0; player.Running() && !player.Shipped() && steps < maxSteps; ++steps) {
        Step step = player.RandomStep(false);
        const bool advancing = step.input == Input::NextDay || step.input == Input::NextDayKey;
        if (advancing && (care == 1 || (care == 2 && rng() % 5 != 0)))
            if (!player.Do(Make(Input::Item, player.CarefulItem()))) return false;
        if (!player.Do(step)) return false;
    }
    // A plant that withered on its shipping day and was not restarted is both shipped and ended,
    // and there is no running program left to finish.
    if (player.Shipped() && !player.Ended()) {
        // Sends 0 to 5 more inputs to the disabled main window before closing.
        for (int n = static_cast<int>(rng() % 6); n > 0; --n)
            if (!player.Do(player.RandomStep(true))) return false;
        if (!player.Finish(rng() % 2 == 0)) return false;
    }
    return true;
}

}  // namespace soak
