#include "game/Chat.h"

#include <algorithm>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/Random.h"
#include "ui/Unit1.h"

namespace {

// One stage's chat: shows one box, naming the ChatOutcomes rows its
// answers earn (ChatAnswered).
using TStageChat = void (*)();

const char* const RefusalLines[7] = {
    "話しかけんな！"_sj, "話しことなどないですワ！"_sj,     "喉がカラカラで話したくないよ。"_sj,
    "疲れた。"_sj,       "なんだかねーダラーとしたい。"_sj, "アロハー・・・はぁ。"_sj,
    "ぷぅぷぅ。"_sj,
};

// Rows 0, 3 and 6 are the plain lines' "no change"; the others answer the
// stage questions (see the stage chats below).
const TEffect ChatOutcomes[15] = {
    {0, 0, 0, 0, 0},   {0, 0, 3, 0, 0},  {0, 0, -3, 0, 0}, {0, 0, 0, 0, 0},  {0, 0, 0, 0, 3},
    {0, 0, 0, 3, 0},   {0, 0, 0, 0, 0},  {0, 0, 0, 3, 0},  {0, 0, 0, 0, 3},  {0, 0, 0, 0, 0},
    {0, -10, 0, 0, 0}, {0, -5, 0, 3, 0}, {0, 5, 0, 0, 5},  {0, 0, 0, -3, 3}, {0, 0, 0, 3, -3},
};

const char* const ChatCaption = "おしゃべり"_sj;

// A chat box carries the ChatOutcomes rows its answers earn: the row of
// Yes (or of OK) in the low byte, the row of No in the next.
constexpr int Earning(int yesRow, int noRow) { return yesRow | noRow << 8; }
constexpr int YesRow(int earning) { return earning & 0xFF; }
constexpr int NoRow(int earning) { return earning >> 8; }

// A plain line, which earns `row` once closed.
void Say(const char* line, int row)
{
    MessageBoxA(Form1->Handle, line, ChatCaption, MB_OK, ChatAnswered, Earning(row, row));
}

// A question; anything but an explicit Yes counts as No.
void Ask(const char* line, int yesRow, int noRow)
{
    MessageBoxA(Form1->Handle, line, ChatCaption, MB_YESNO, ChatAnswered, Earning(yesRow, noRow));
}

void ChatStage0() { Say("グゥグゥ・・・"_sj, 0); }

void ChatStage1()
{
    if (RandomInt() % 2 == 0) {
        Say("早くおっきくなりたいなー。"_sj, 0);
    } else {
        Say("夢はひろがるぅ～♪"_sj, 0);
    }
}

void ChatStage2()
{
    switch (RandomInt() % 3) {
    case 0: Say("きれいな花になりたいなぁ。"_sj, 3); return;
    case 1: Say("心を閉ざす時期なんだよね、オレら"_sj, 3); return;
    default: Ask("きれいな華になれるかな？"_sj, 1, 2); return;
    }
}

void ChatStage3()
{
    switch (RandomInt() % 3) {
    case 0: Say("蜜蜂こないかな、こわいよ。"_sj, 6); return;
    case 1: Say("蜜蜂こないかな、来たら食べるのにぃ。"_sj, 6); return;
    default: Ask("きれいな花には棘があるって本当？"_sj, 4, 5); return;
    }
}

void ChatStage4()
{
    if (RandomInt() % 2 == 0) return Ask("ヨーグルト味の納豆すき？"_sj, 7, 8);
    Ask("パスタよりみそしるだよな？"_sj, 9, 10);
}

void ChatStage5()
{
    if (RandomInt() % 2 == 0) return Say("流行に躍らされるナス生なんてまっぴらだ！"_sj, 0);
    Ask("なすは食べ物じゃないよね？"_sj, 11, 12);
}

void ChatStage6()
{
    if (RandomInt() % 2 == 0) return Say("フグ刺し？毎日くってるよ。"_sj, 0);
    Ask("塩水につけるとナスは金色になるんだよね？？"_sj, 13, 14);
}

void ChatStage7()
{
    switch (RandomInt() % 3) {
    case 0: Say("そろそろお別れかと思うと・・・。"_sj, 0); return;
    case 1: Say("ナスの価値は売り上げじゃないよね。"_sj, 0); return;
    default: Say("将来は宇宙飛行士になりたいなぁ。"_sj, 0); return;
    }
}

void ChatStage8() { Say("ありがとう！そしてさよおなら！！"_sj, 0); }

// Indexed by Stage 0 to 8.
const TStageChat StageChats[9] = {
    ChatStage0, ChatStage1, ChatStage2, ChatStage3, ChatStage4, ChatStage5, ChatStage6, ChatStage7, ChatStage8,
};

}  // namespace

void Chat()
{
    if (TalkedToday) {
        RefuseChat(GameState.Water, GameState.TraitB);
        return;
    }
    // Shipping (stage 9) disables the main window, but おしまい enables it
    // again to close it, and a chat click queued behind that one still
    // arrives before the program ends: it gets stage 8's farewell.
    StageChats[std::min(GameState.Stage, 8)]();
}

void ChatAnswered(const TBoxAnswer& answer, int earning)
{
    // The stats change only once the box has been answered and closed.
    ApplyEffect(ChatOutcomes[answer.Result == IDYES ? YesRow(earning) : NoRow(earning)]);
    TalkedToday = 1;
}

void RefuseChat(int water, int traitB)
{
    // Drawn before any test, so every refusal consumes one value.
    const int r = RandomInt() % 5;
    int line;
    if (water < 6) {
        line = 2;
    } else if (r != 0) {
        line = r + 2;
    } else {
        line = traitB > 0 ? 0 : 1;
    }
    // Nothing follows a refusal.
    MessageBoxA(Form1->Handle, RefusalLines[line], ChatCaption, MB_OK);
}
