/*
 * Checks the talk with the plant: which line appears, what an answer does to the stats, and that a
 * second talk on the same day is refused. Each test starts the program, sets the game state by
 * hand, scripts the random draws and the message box answers, and then calls Chat directly or
 * clicks Button1. The results are read from the recorded boxes and the global state. TalkedToday
 * picks the path: 0 gives a line for the current stage and sets it to 1, while 1 gives a refusal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/Chat.h"
#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "tests/support/GameFixture.h"
#include "tests/support/RulesSupport.h"
#include "ui/Unit1.h"

namespace {

// The check reads Form1's handle, so StartProgram must have run before it is called.
class ChatTest : public GameFixture {
protected:
    // One box of the chat: caption, owner and flags are the same for all.
    void ExpectChatBox(const TestSeam::ShownBox& box, const AnsiString& line, unsigned flags)
    {
        EXPECT_EQ(box.kind, TestSeam::BoxKind::Message);
        EXPECT_EQ(box.caption, "おしゃべり"_sj);
        EXPECT_EQ(box.text, line);
        EXPECT_EQ(box.flags, flags);
        EXPECT_EQ(box.owner, static_cast<HWND>(Form1->Handle));
    }
};

// The first value is the water, 17, well above the 5 at which thirst takes over the refusals, and
// the third is TraitB. The values are nonzero, so a chat that set a stat instead of adding to it
// would show: 2 + 3 must give 5, not 3.
const Stats Base{17, 11, 2, -4, 6};
const Stats NoChange{0, 0, 0, 0, 0};

// One first talk of the day. A question has a row for each answer tested, with IDYES or IDNO, and
// change is what that answer adds to Base.
struct StageChatCase {
    int stage;
    std::optional<int> draw;  // the raw RandomInt value; none when no draw is made
    int answer;  // IDOK for a plain line
    AnsiString line;
    Stats change;
};

// The draw is taken modulo the number of lines the stage has: 2 for stages 1, 4, 5 and 6, and 3
// for stages 2, 3 and 7. Draws past that number pin the divisor: 5 at stage 2 gives 5 % 3 = 2, the
// question, and 4 at stage 5 gives 4 % 2 = 0, the plain line. The largest int, 2147483647, leaves
// 1 with either divisor.
const StageChatCase StageChatCases[] = {
    {0, std::nullopt, IDOK, "グゥグゥ・・・"_sj, NoChange},
    {1, 0, IDOK, "早くおっきくなりたいなー。"_sj, NoChange},
    {1, 1, IDOK, "夢はひろがるぅ～♪"_sj, NoChange},
    {1, 2147483647, IDOK, "夢はひろがるぅ～♪"_sj, NoChange},
    {1, 2, IDOK, "早くおっきくなりたいなー。"_sj, NoChange},
    {2, 0, IDOK, "きれいな花になりたいなぁ。"_sj, NoChange},
    {2, 1, IDOK, "心を閉ざす時期なんだよね、オレら"_sj, NoChange},
    {2, 2, IDYES, "きれいな華になれるかな？"_sj, {0, 0, 3, 0, 0}},
    {2, 2, IDNO, "きれいな華になれるかな？"_sj, {0, 0, -3, 0, 0}},
    {2, 5, IDYES, "きれいな華になれるかな？"_sj, {0, 0, 3, 0, 0}},
    {3, 0, IDOK, "蜜蜂こないかな、こわいよ。"_sj, NoChange},
    {3, 1, IDOK, "蜜蜂こないかな、来たら食べるのにぃ。"_sj, NoChange},
    {3, 2, IDYES, "きれいな花には棘があるって本当？"_sj, {0, 0, 0, 0, 3}},
    {3, 2, IDNO, "きれいな花には棘があるって本当？"_sj, {0, 0, 0, 3, 0}},
    {3, 3, IDOK, "蜜蜂こないかな、こわいよ。"_sj, NoChange},
    {4, 0, IDYES, "ヨーグルト味の納豆すき？"_sj, {0, 0, 0, 3, 0}},
    {4, 0, IDNO, "ヨーグルト味の納豆すき？"_sj, {0, 0, 0, 0, 3}},
    {4, 1, IDYES, "パスタよりみそしるだよな？"_sj, NoChange},
    {4, 1, IDNO, "パスタよりみそしるだよな？"_sj, {0, -10, 0, 0, 0}},
    {4, 3, IDNO, "パスタよりみそしるだよな？"_sj, {0, -10, 0, 0, 0}},
    {5, 0, IDOK, "流行に躍らされるナス生なんてまっぴらだ！"_sj, NoChange},
    {5, 1, IDYES, "なすは食べ物じゃないよね？"_sj, {0, -5, 0, 3, 0}},
    {5, 1, IDNO, "なすは食べ物じゃないよね？"_sj, {0, 5, 0, 0, 5}},
    {5, 4, IDOK, "流行に躍らされるナス生なんてまっぴらだ！"_sj, NoChange},
    {6, 0, IDOK, "フグ刺し？毎日くってるよ。"_sj, NoChange},
    {6, 1, IDYES, "塩水につけるとナスは金色になるんだよね？？"_sj, {0, 0, 0, -3, 3}},
    {6, 1, IDNO, "塩水につけるとナスは金色になるんだよね？？"_sj, {0, 0, 0, 3, -3}},
    {6, 3, IDYES, "塩水につけるとナスは金色になるんだよね？？"_sj, {0, 0, 0, -3, 3}},
    {7, 0, IDOK, "そろそろお別れかと思うと・・・。"_sj, NoChange},
    {7, 1, IDOK, "ナスの価値は売り上げじゃないよね。"_sj, NoChange},
    {7, 2, IDOK, "将来は宇宙飛行士になりたいなぁ。"_sj, NoChange},
    {7, 2147483647, IDOK, "ナスの価値は売り上げじゃないよね。"_sj, NoChange},
    {7, 4, IDOK, "ナスの価値は売り上げじゃないよね。"_sj, NoChange},
    {8, std::nullopt, IDOK, "ありがとう！そしてさよおなら！！"_sj, NoChange},
    // After shipping: a chat click queued behind おしまい, which enables the
    // main window again to close it.
    {9, std::nullopt, IDOK, "ありがとう！そしてさよおなら！！"_sj, NoChange},
};

// The program starts once for the whole table, so each pass has to put back whatever the previous
// chat changed.
TEST_F(ChatTest, EveryStageAndDraw)
{
    StartProgram();
    for (const StageChatCase& c : StageChatCases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", draw " + (c.draw ? std::to_string(*c.draw) : "none") +
                     ", answer " + std::to_string(c.answer));
        GameState.Stage = c.stage;
        SetStats(Base);
        // The previous case left this at 1, which would turn this talk into a refusal.
        TalkedToday = 0;
        TestSeam::ClearShownBoxes();
        // The counter runs on across cases, so only the difference belongs to this chat.
        const std::size_t draws = TestSeam::RandomDraws();
        // An empty script makes any unexpected draw fail.
        TestSeam::ScriptRandom(c.draw ? std::vector<int>{*c.draw} : std::vector<int>{});
        TestSeam::AnswerMessageBox(c.answer);

        Chat();

        EXPECT_EQ(TestSeam::RandomDraws() - draws, c.draw ? 1u : 0u);
        // A leftover answer would mean that the box never asked for it, and it would then answer
        // the next case's box.
        EXPECT_EQ(TestSeam::PendingAnswers(), 0u);
        // An assertion, because the next line indexes the first box.
        ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
        // The expected buttons follow from the answer: IDOK stands for a plain line, IDYES or IDNO
        // for a question.
        ExpectChatBox(TestSeam::ShownBoxes()[0], c.line, c.answer == IDOK ? MB_OK : MB_YESNO);
        // For example, No to the second question of stage 4 adds -10 to the second stat: 11
        // becomes 1 and the rest stay.
        EXPECT_EQ(CurrentStats(), Base + c.change);
        EXPECT_EQ(TalkedToday, 1);
        EXPECT_EQ(GameState.Stage, c.stage);
    }
}

// One talk on a day that already had its chat. Only the water, TraitB and the draw vary.
struct RefusalCase {
    const char* what;
    int water;
    int traitB;
    int draw;
    AnsiString line;
};

// Thirst, at water 5 or less, is decided first and hides the drawn line. Otherwise the draw modulo
// 5 picks the line, and 0 splits again on TraitB: above 0 gives one line, 0 or below the other.
const RefusalCase RefusalCases[] = {
    {"thirst at water 5", 5, 1, 1, "喉がカラカラで話したくないよ。"_sj},
    {"thirst at water 5, draw 0", 5, 0, 0, "喉がカラカラで話したくないよ。"_sj},
    {"thirst wins over draw 0 with TraitB 5", 3, 5, 0, "喉がカラカラで話したくないよ。"_sj},
    {"thirst at negative water", -4, -2, 4, "喉がカラカラで話したくないよ。"_sj},
    {"water 6, draw 0, TraitB 0", 6, 0, 0, "話しことなどないですワ！"_sj},
    {"water 6, draw 0, TraitB 1", 6, 1, 0, "話しかけんな！"_sj},
    {"water 6, draw 0, TraitB negative", 6, -3, 0, "話しことなどないですワ！"_sj},
    {"draw 1", 6, 0, 1, "疲れた。"_sj},
    {"draw 2", 20, 5, 2, "なんだかねーダラーとしたい。"_sj},
    {"draw 3", 20, 5, 3, "アロハー・・・はぁ。"_sj},
    {"draw 4", 20, 5, 4, "ぷぅぷぅ。"_sj},
    {"draw 5 is 0 modulo 5", 20, 1, 5, "話しかけんな！"_sj},
    {"largest draw is 2 modulo 5", 45, -9, 2147483647, "なんだかねーダラーとしたい。"_sj},
};

TEST_F(ChatTest, RefusalLines)
{
    StartProgram();
    for (const RefusalCase& c : RefusalCases) {
        SCOPED_TRACE(c.what);
        GameState.Stage = 3;
        SetStats({c.water, 11, c.traitB, -4, 6});
        TalkedToday = 1;
        TestSeam::ClearShownBoxes();
        const std::size_t draws = TestSeam::RandomDraws();
        TestSeam::ScriptRandom({c.draw});
        TestSeam::AnswerMessageBox(IDOK);

        Chat();

        // Thirsty cases also use up their draw although it doesn't affect the line, so the number
        // is drawn whatever the water is.
        EXPECT_EQ(TestSeam::RandomDraws() - draws, 1u);
        EXPECT_EQ(TestSeam::PendingAnswers(), 0u);
        ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
        ExpectChatBox(TestSeam::ShownBoxes()[0], c.line, MB_OK);
        // A refusal costs nothing: the stats stay exactly as they were set.
        EXPECT_EQ(CurrentStats(), (Stats{c.water, 11, c.traitB, -4, 6}));
        EXPECT_EQ(TalkedToday, 1);
    }
}

// Follows one day through real clicks, so the flag and TraitB carry over from press to press. The
// Yes raises TraitB from 2 to 5, which decides the line that the last draw, 0, gives.
TEST_F(ChatTest, OnceADayThroughTheButton)
{
    StartProgram();
    GameState.Stage = 2;
    SetStats(Base);
    TalkedToday = 0;  // as at program start; other tests of this run may have set it
    TestSeam::ClearShownBoxes();
    const std::size_t draws = TestSeam::RandomDraws();
    // The chat asks its question (2), then two presses are refused (3, 0).
    TestSeam::ScriptRandom({2, 3, 0});
    TestSeam::AnswerMessageBox(IDYES);
    TestSeam::AnswerMessageBox(IDOK);
    TestSeam::AnswerMessageBox(IDOK);
    for (int press = 0; press < 3; ++press) Form1->Button1->Click();

    EXPECT_EQ(TestSeam::RandomDraws() - draws, 3u);
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 3u);
    ExpectChatBox(TestSeam::ShownBoxes()[0], "きれいな華になれるかな？"_sj, MB_YESNO);
    ExpectChatBox(TestSeam::ShownBoxes()[1], "アロハー・・・はぁ。"_sj, MB_OK);
    ExpectChatBox(TestSeam::ShownBoxes()[2], "話しかけんな！"_sj, MB_OK);  // TraitB is 5 by then
    EXPECT_EQ(CurrentStats(), (Base + Stats{0, 0, 3, 0, 0}));
    EXPECT_EQ(TalkedToday, 1);

    // The next day chats again.
    TestSeam::UnscriptRandom();
    GameState.Water = 20;
    // Passing the day clears TalkedToday. The next draw is scripted only after this click, so the
    // new day can't use it up.
    Form1->Button3->Click();
    TestSeam::ScriptRandom({0});
    TestSeam::AnswerMessageBox(IDOK);
    Form1->Button1->Click();
    // The last box is checked because the earlier ones were not cleared.
    ExpectChatBox(TestSeam::ShownBoxes().back(), "きれいな花になりたいなぁ。"_sj, MB_OK);
    EXPECT_EQ(TalkedToday, 1);
}

// Compares the window before and after one question and one refusal, starting from a state with
// diary lines and a changed choice so that a reset would be noticed.
TEST_F(ChatTest, ChatLeavesTheWindowAsItWas)
{
    StartProgram();
    Form1->Button2->Click();
    GameState.Water = 20;
    Form1->RadioGroup1->ItemIndex = 1;
    Form1->Button3->Click();  // a day with its diary lines and day number
    Form1->RadioGroup1->ItemIndex = 2;

    // Numbers are turned into text so that a single vector comparison covers the captions, lists,
    // selection and enabled state.
    auto snapshot = [] {
        std::vector<AnsiString> texts = {
            Form1->Label1->Caption,  Form1->Label2->Caption,  Form1->Label3->Caption,      Form1->Button1->Caption,
            Form1->Button2->Caption, Form1->Button3->Caption, Form1->RadioGroup1->Caption,
        };
        for (const AnsiString& item : OfferedItems()) texts.push_back(item);
        for (const AnsiString& line : DiaryLines()) texts.push_back("diary: " + line);
        texts.push_back(std::to_string(Form1->RadioGroup1->ItemIndex));
        // Catches a main window left disabled after a message box closes.
        texts.push_back(std::to_string(Form1->Enabled));
        return texts;
    };
    const auto texts = snapshot();
    const auto picture = ShownPicture();
    const std::vector<int> layers = CurrentLayers();
    const int day = GameState.Day;

    // The stage changes after the snapshot and without a redraw. Draw 1 then gives the stage 6
    // question, and the second press is refused because the first set TalkedToday.
    GameState.Stage = 6;
    TestSeam::ScriptRandom({1, 4});
    TestSeam::AnswerMessageBox(IDNO);  // the question
    TestSeam::AnswerMessageBox(IDOK);  // the refusal
    Form1->Button1->Click();
    Form1->Button1->Click();

    EXPECT_EQ(snapshot(), texts);
    EXPECT_EQ(ShownPicture(), picture);
    EXPECT_EQ(CurrentLayers(), layers);
    EXPECT_EQ(GameState.Day, day);
    EXPECT_EQ(GameState.UmbrellaOpen, 1);
}

}  // namespace
