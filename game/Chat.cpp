#include "game/Chat.h"

#include <algorithm>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "ui/Unit1.h"

namespace {

// One stage's chat: shows one box and returns the stat change it earned.
using TStageChat = TEffect (*)();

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

void Say(const char* line) { MessageBoxA(Form1->Handle, line, ChatCaption, MB_OK); }

// Anything but an explicit Yes counts as No.
bool Ask(const char* line) { return MessageBoxA(Form1->Handle, line, ChatCaption, MB_YESNO) == IDYES; }

TEffect ChatStage0()
{
    Say("グゥグゥ・・・"_sj);
    return ChatOutcomes[0];
}

TEffect ChatStage1()
{
    if (RandomInt() % 2 == 0) {
        Say("早くおっきくなりたいなー。"_sj);
    } else {
        Say("夢はひろがるぅ～♪"_sj);
    }
    return ChatOutcomes[0];
}

TEffect ChatStage2()
{
    switch (RandomInt() % 3) {
    case 0: Say("きれいな花になりたいなぁ。"_sj); return ChatOutcomes[3];
    case 1: Say("心を閉ざす時期なんだよね、オレら"_sj); return ChatOutcomes[3];
    default: return Ask("きれいな華になれるかな？"_sj) ? ChatOutcomes[1] : ChatOutcomes[2];
    }
}

TEffect ChatStage3()
{
    switch (RandomInt() % 3) {
    case 0: Say("蜜蜂こないかな、こわいよ。"_sj); return ChatOutcomes[6];
    case 1: Say("蜜蜂こないかな、来たら食べるのにぃ。"_sj); return ChatOutcomes[6];
    default: return Ask("きれいな花には棘があるって本当？"_sj) ? ChatOutcomes[4] : ChatOutcomes[5];
    }
}

TEffect ChatStage4()
{
    if (RandomInt() % 2 == 0) {
        return Ask("ヨーグルト味の納豆すき？"_sj) ? ChatOutcomes[7] : ChatOutcomes[8];
    }
    return Ask("パスタよりみそしるだよな？"_sj) ? ChatOutcomes[9] : ChatOutcomes[10];
}

TEffect ChatStage5()
{
    if (RandomInt() % 2 == 0) {
        Say("流行に躍らされるナス生なんてまっぴらだ！"_sj);
        return ChatOutcomes[0];
    }
    return Ask("なすは食べ物じゃないよね？"_sj) ? ChatOutcomes[11] : ChatOutcomes[12];
}

TEffect ChatStage6()
{
    if (RandomInt() % 2 == 0) {
        Say("フグ刺し？毎日くってるよ。"_sj);
        return ChatOutcomes[0];
    }
    return Ask("塩水につけるとナスは金色になるんだよね？？"_sj) ? ChatOutcomes[13] : ChatOutcomes[14];
}

TEffect ChatStage7()
{
    switch (RandomInt() % 3) {
    case 0: Say("そろそろお別れかと思うと・・・。"_sj); break;
    case 1: Say("ナスの価値は売り上げじゃないよね。"_sj); break;
    default: Say("将来は宇宙飛行士になりたいなぁ。"_sj); break;
    }
    return ChatOutcomes[0];
}

TEffect ChatStage8()
{
    Say("ありがとう！そしてさよおなら！！"_sj);
    return ChatOutcomes[0];
}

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
    const TStageChat stageChat = StageChats[std::min(GameState.Stage, 8)];
    // The stats change only once the box has been answered and closed.
    ApplyEffect(stageChat());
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
    MessageBoxA(Form1->Handle, RefusalLines[line], ChatCaption, MB_OK);
}
