// Clicks and keys in any order and at any speed never take the game out of
// its rules: after every input below the player checks that the game holds
// together (SoakPlayer.h). Once the shipping window is up, the main
// window takes no input at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/GameState.h"
#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "tests/support/Expected.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SoakText.h"
#include "tests/support/SoakPlayer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using soak::Input;
using soak::Make;

class ClicksTest : public GameFixture {
protected:
    // A new process for the next program run.
    void EndRun() { TestSeam::Reset(); }
};

int Withered(const soak::Player& p) { return p.Counts().restarts + p.Counts().declined; }

// Picks an item by its water and advances until the plant withers.
bool AdvanceUntilWithered(soak::Player& p, bool most)
{
    const int before = Withered(p);
    for (int day = 0; day < DayCount && Withered(p) == before && p.Running() && !p.Shipped(); ++day) {
        if (!p.Do(Make(Input::Item, p.ItemByWater(most))) || !p.Do(Make(Input::NextDay))) return false;
    }
    return Withered(p) > before;
}

bool AdvanceUntilShipped(soak::Player& p)
{
    for (int days = 0; days < 200 && p.Running() && !p.Shipped(); ++days)
        if (!p.Do(Make(Input::Item, p.CarefulItem())) || !p.Do(Make(Input::NextDay))) return false;
    return p.Shipped();
}

// c C: chat by click / by the space bar; u U: umbrella; n N: next day;
// 0 to 4: click that item; ^ v: arrow keys on the items; e: edit the diary;
// x: the main window's close box; D / F: pick the driest / wettest care and
// advance until the plant withers; S: care well and advance until shipped.
bool Play(soak::Player& p, const std::string& inputs)
{
    for (char ch : inputs) {
        bool ok = true;
        switch (ch) {
        case ' ': continue;
        case 'c': ok = p.Do(Make(Input::Chat)); break;
        case 'C': ok = p.Do(Make(Input::ChatKey)); break;
        case 'u': ok = p.Do(Make(Input::Umbrella)); break;
        case 'U': ok = p.Do(Make(Input::UmbrellaKey)); break;
        case 'n': ok = p.Do(Make(Input::NextDay)); break;
        case 'N': ok = p.Do(Make(Input::NextDayKey)); break;
        case '^': ok = p.Do(Make(Input::ItemUp)); break;
        case 'v': ok = p.Do(Make(Input::ItemDown)); break;
        case 'x': ok = p.Do(Make(Input::CloseMain)); break;
        case 'e': ok = p.Do({Input::EditDiary, 0, u"きょうは\n<b>晴れ</b>🍆\t"}); break;
        case 'D': ok = AdvanceUntilWithered(p, false); break;
        case 'F': ok = AdvanceUntilWithered(p, true); break;
        case 'S': ok = AdvanceUntilShipped(p); break;
        default:
            if (ch >= '0' && ch <= '4') {
                ok = p.Do(Make(Input::Item, ch - '0'));
                break;
            }
            ADD_FAILURE() << "unknown input " << ch;
            return false;
        }
        if (!ok) return false;
    }
    return true;
}

std::string Times(int n, const std::string& inputs)
{
    std::string all;
    for (int i = 0; i < n; ++i) all += inputs;
    return all;
}

struct Sequence {
    const char* what;
    std::string inputs;
    const char* witheredAnswers;  // Y, N or ? (neither) for each withered box; then Y
    int withered;  // times the plant must wither; -1: any
    bool shipped, ended;
};

const Sequence Sequences[] = {
    {"a dozen chats a day, by click and by key", "cccccccCCCCC n cccc CCCC n c", "", 0, false, false},
    {"the umbrella nine times, then the day", "uuuuuuuuu n uUuUuUuU n uuu N", "", 0, false, false},
    {"items and arrow keys in every order", "2 1 0 2 ^^^^ vvvvvv 1 n 0 vvvv ^ n 2 ^ v v N", "", 0, false, false},
    {"diary edits between everything", "e c e u e 1 e n e e n e N e", "", 0, false, false},
    {"every button on every day", Times(12, "c u e ^ v 2 C U n"), "", -1, false, false},
    {"next day as fast as it goes", Times(30, "n"), "", -1, false, false},
    {"withers dry, starts over, chats at once", "D c c u n c", "Y", 1, false, false},
    {"withers flooded twice, starts over each time", "F F c n", "YY", 2, false, false},
    {"withers and the player declines", "D", "N", 1, false, true},
    {"the main window closed mid-game", "c u n 1 x", "", 0, false, true},
    {"to the shipping day", "S", "Y", 0, true, false},
    {"to the shipping day, then everything again", "S c u n ^ v 0 C U N x", "Y", 0, true, false},
};

TEST_F(ClicksTest, ScriptedSequencesStayWithinTheRules)
{
    for (const Sequence& s : Sequences) {
        SCOPED_TRACE(s.what);
        soak::Player p(7);
        std::string answers = s.witheredAnswers;
        const auto defaultYesNo = p.YesNo;
        p.YesNo = [&](bool withered) {
            if (!withered) return defaultYesNo(false);
            const char answer = answers.empty() ? 'Y' : answers.front();
            if (!answers.empty()) answers.erase(0, 1);
            return answer == 'Y' ? IDYES : IDNO;
        };
        p.Name = [] { return soak::NameAnswer(u"なすこ"); };
        ASSERT_TRUE(p.Start()) << p.Failure();
        EXPECT_TRUE(Play(p, s.inputs)) << p.Failure() << "\nlast inputs:\n" << p.Trail();
        if (s.withered >= 0) {
            EXPECT_EQ(Withered(p), s.withered);
        }
        EXPECT_EQ(p.Shipped(), s.shipped);
        EXPECT_EQ(p.Ended(), s.ended);
        EXPECT_EQ(Application->Terminated(), s.ended);
        EndRun();
    }
}

// Bursts of the same input, as fast as they come, in random order.
TEST_F(ClicksTest, RandomBurstsStayWithinTheRules)
{
    soak::Tally total;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        soak::Player p(seed);
        auto& rng = p.Rng();
        bool ok = p.Start();
        for (int burst = 0; ok && burst < 80 && p.Running() && !p.Shipped(); ++burst) {
            const soak::Step step = p.RandomStep(false);
            for (int n = 1 + static_cast<int>(rng() % 8); ok && n > 0 && p.Running() && !p.Shipped(); --n) {
                // An item click stays on an item the group has now.
                soak::Step again = step;
                if (again.input == Input::Item) again.arg = std::min(again.arg, p.Items() - 1);
                ok = p.Do(again);
            }
        }
        for (int n = 0; ok && p.Shipped() && !p.Ended() && n < 8; ++n) ok = p.Do(p.RandomStep(true));
        if (ok && p.Shipped() && !p.Ended()) ok = p.Finish(rng() % 2 == 0);
        total += p.Counts();
        ASSERT_TRUE(ok) << "seed " << seed << ": " << p.Failure() << "\nlast inputs:\n" << p.Trail();
        EndRun();
    }
    // The bursts reached the roads that matter here.
    EXPECT_GT(total.refusals, 0);
    EXPECT_GT(total.restarts, 0);
    EXPECT_GT(total.edits, 0);
}

TEST_F(ClicksTest, AfterShippingTheMainWindowTakesNoInput)
{
    const soak::Step inputs[] = {
        Make(Input::Chat),    Make(Input::ChatKey),    Make(Input::Umbrella), Make(Input::UmbrellaKey),
        Make(Input::NextDay), Make(Input::NextDayKey), Make(Input::Item, 0),  Make(Input::Item, 1),
        Make(Input::Item, 2), Make(Input::ItemUp),     Make(Input::ItemDown), Make(Input::CloseMain),
    };
    for (bool useButton : {true, false}) {
        SCOPED_TRACE(useButton ? "おしまい"_sj : "the shipping window's close box");
        soak::Player p(11);
        p.Name = [] { return soak::NameAnswer(u"なすこ"); };
        ASSERT_TRUE(p.Start()) << p.Failure();
        ASSERT_TRUE(AdvanceUntilShipped(p)) << p.Failure() << "\nlast inputs:\n" << p.Trail();
        ASSERT_FALSE(p.Ended());
        const int selected = Form1->RadioGroup1->ItemIndex();
        // Each input is checked to have changed nothing: no record field, no
        // box, no random value, no text, no end of the program.
        for (const soak::Step& input : inputs) {
            SCOPED_TRACE(soak::InputName(input.input));
            EXPECT_TRUE(p.Do(input)) << p.Failure();
        }
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), selected);
        EXPECT_FALSE(Robot::TakesInput(Form1->Memo1)) << "the diary cannot be typed in";
        EXPECT_FALSE(Robot::TakesInput(Form1->RadioGroup1));
        EXPECT_TRUE(p.Finish(useButton)) << p.Failure();
        EndRun();
    }
}

TEST_F(ClicksTest, EditingTheDiaryThenAdvancingWritesJustTheDaysTwoLines)
{
    const std::u16string edits[] = {
        u"", u"メモ", u"1\n2\n3\n4\n5\n6\n7\n8", u"<b>x</b>\n🍆\t&amp;", std::u16string(10'000, u'ね'),
    };
    for (const std::u16string& edit : edits) {
        SCOPED_TRACE(edit.size());
        StartProgram();
        const std::u16string weatherLine = soak::FromCp932(WeatherLine(WeatherSchedule[0]));
        Robot::EditMemo(Form1->Memo1, edit);
        EXPECT_EQ(Robot::ShownText(Form1->Memo1), edit);
        // Chatting and the umbrella leave the player's text alone.
        TestSeam::AnswerMessageBox(IDOK);
        Robot::Click(Form1->Button1);
        Robot::Click(Form1->Button2);
        EXPECT_EQ(Robot::ShownText(Form1->Memo1), edit);

        Robot::ClickItem(Form1->RadioGroup1, 2);  // "ほったらかす"
        Robot::Click(Form1->Button3);
        EXPECT_EQ(Robot::ShownText(Form1->Memo1), weatherLine + u"\n無視してやった。");
        ASSERT_EQ(Form1->Memo1->Lines->Count(), 2);
        EXPECT_EQ(Form1->Memo1->Lines->Strings(1), "無視してやった。"_sj);

        // Editing again, then the next day: again only that day's lines.
        Robot::EditMemo(Form1->Memo1, edit + u"\nもう一行");
        Robot::ClickItem(Form1->RadioGroup1, 1);  // "水をあげる"
        Robot::Click(Form1->Button3);
        EXPECT_EQ(Form1->Memo1->Lines->Count(), 2);
        EXPECT_EQ(Form1->Memo1->Lines->Strings(1), "みずをどばどばあげた。"_sj);
        EXPECT_EQ(TestSeam::PendingAnswers(), 0u);
        TestSeam::Reset();
    }
}

}  // namespace
