// A snapshot of the running game, brought back into a freshly started
// program, goes on as if nothing had happened: seeded games are played
// whole, and again stopped at a random action (between actions, or with a
// box open) and brought back into another program; every action after is
// the same, box for box, draw for draw, picture for picture. Bytes that are
// no snapshot of this game are refused whole, leaving the program as it
// was.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/core/Boxes.h"
#include "platform/core/Platform.h"
#include "platform/core/RandomState.h"
#include "platform/core/Snapshot.h"
#include "platform/Random.h"
#include "tests/support/CarefulPlayer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameTrace.h"
#include "tests/support/SnapshotSeal.h"
#include "ui/Unit1.h"

namespace {

using SnapshotTest = GameFixture;

// Where a game is stopped: after `action` actions, or inside the first
// box of that action.
struct Cut {
    int action;
    bool insideBox;
};

struct Stopped {};  // thrown out of the program at the cut, as a tab is discarded

// A player of seeded clicks and answers. Its choices live outside the
// program, so they go on across a stop.
class Player {
public:
    explicit Player(unsigned seed) : clicks_(seed * 7919), answers_(seed) {}

    // Answers each box as it opens; at `stopInBox` it keeps a snapshot first
    // and stops the program instead.
    void AnswerBoxes(std::function<bool()> stopInBox)
    {
        TestSeam::AnswerBoxesAsTheyOpen(
            [this, stopInBox](const TestSeam::ShownBox& box) {
                if (stopInBox && stopInBox()) throw Stopped{};
                const int pick = answers_.Next(3);
                return box.flags == MB_YESNO ? (pick == 0 ? IDYES : IDNO) : IDOK;
            },
            [this, stopInBox](const TestSeam::ShownBox&) {
                if (stopInBox && stopInBox()) throw Stopped{};
                return std::optional<std::u16string>(answers_.Next(3) == 2 ? u"いちご" : u"なす");
            });
    }

    // One click on the main window.
    void Act()
    {
        switch (clicks_.Next(4)) {
        case 0: Form1->Button1->Click(); break;
        case 1: Form1->Button2->Click(); break;
        default:
            Form1->RadioGroup1->ItemIndex =
                clicks_.Next(4) == 0 ? clicks_.Next(Form1->RadioGroup1->Items->Count()) : CarefulChoice();
            Form1->Button3->Click();
            break;
        }
    }

    static bool Playing() { return !Application->Terminated() && Form1->Enabled(); }

private:
    Script clicks_;
    Script answers_;
};

void StartRun(unsigned seed)
{
    TestSeam::Reset();
    RestoreStartingWeather();
    TalkedToday = 0;  // as in a new process
    TestSeam::FixClock(1'700'000'000 + seed);
}

// The game after each action, with the draws and boxes the action took.
std::string Entry(std::size_t drawsBefore, std::size_t boxesBefore)
{
    std::string boxes;
    for (std::size_t i = boxesBefore; i < TestSeam::ShownBoxes().size(); ++i)
        boxes += TestSeam::ShownBoxes()[i].caption + ":" + TestSeam::ShownBoxes()[i].text + ";";
    return GameNow() + " draws " + std::to_string(TestSeam::RandomDraws() - drawsBefore) + " boxes " + boxes;
}

constexpr int Actions = 100;

std::vector<std::string> PlayWhole(unsigned seed)
{
    StartRun(seed);
    Player player(seed);
    player.AnswerBoxes(nullptr);
    TestSeam::StartProgram();
    std::vector<std::string> trace;
    for (int action = 0; action < Actions && Player::Playing(); ++action) {
        const std::size_t draws = TestSeam::RandomDraws(), boxes = TestSeam::ShownBoxes().size();
        player.Act();
        trace.push_back(Entry(draws, boxes));
    }
    return trace;
}

// Plays to the cut, keeps a snapshot there, starts another program (its
// own name, its own clock) and brings the game back into it, then plays on.
// The action cut inside its box is traced by its game alone: its draws and
// boxes began in the program that was stopped.
std::vector<std::string> PlayStopped(unsigned seed, Cut cut, std::string& kept)
{
    StartRun(seed);
    Player player(seed);
    int action = 0;
    bool cutNow = false;
    player.AnswerBoxes([&] {
        if (!cutNow) return false;
        kept = TakeSnapshot(ProgramParts());
        return true;
    });
    TestSeam::StartProgram();
    std::vector<std::string> trace;
    bool stopped = false;
    for (; action < Actions && Player::Playing(); ++action) {
        const std::size_t draws = TestSeam::RandomDraws(), boxes = TestSeam::ShownBoxes().size();
        if (action == cut.action && !cut.insideBox) {
            kept = TakeSnapshot(ProgramParts());
            stopped = true;
            break;
        }
        cutNow = action == cut.action;
        try {
            player.Act();
        } catch (const Stopped&) {
            stopped = true;
            break;
        }
        cutNow = false;
        trace.push_back(Entry(draws, boxes));
    }
    if (!stopped) return trace;

    EXPECT_FALSE(kept.empty()) << "no snapshot at action " << action;
    // Another program, started as the page starts one.
    TestSeam::Reset();
    TestSeam::FixClock(1'600'000'000);
    TestSeam::AnswerInputBox(u"べつのなす");
    TestSeam::StartProgram();
    // The clock goes on as the world's does: a game started after the stop
    // is seeded from it as in the game played whole.
    TestSeam::FixClock(1'700'000'000 + seed);
    player.AnswerBoxes(nullptr);
    EXPECT_TRUE(RestoreSnapshot(kept, ProgramParts())) << "at action " << action;
    if (cut.insideBox) {
        trace.push_back(GameNow());
        ++action;
    }
    for (; action < Actions && Player::Playing(); ++action) {
        const std::size_t drawsBefore = TestSeam::RandomDraws(), boxesBefore = TestSeam::ShownBoxes().size();
        player.Act();
        trace.push_back(Entry(drawsBefore, boxesBefore));
    }
    return trace;
}

TEST_F(SnapshotTest, AGameBroughtBackGoesOnAsIfNothingHadHappened)
{
    std::mt19937 cuts(2026);
    int withBox = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<std::string> whole = PlayWhole(seed);
        ASSERT_FALSE(whole.empty());
        // Half the games stop inside a box: at an action that opened one.
        std::vector<int> boxed;
        for (std::size_t i = 0; i < whole.size(); ++i)
            if (!whole[i].ends_with(" boxes ")) boxed.push_back(static_cast<int>(i));
        const bool insideBox = cuts() % 2 == 0 && !boxed.empty();
        const Cut cut{insideBox ? boxed[cuts() % boxed.size()] : static_cast<int>(cuts() % whole.size()), insideBox};
        SCOPED_TRACE("cut at action " + std::to_string(cut.action) + (cut.insideBox ? " inside its box" : ""));
        std::string kept;
        const std::vector<std::string> stopped = PlayStopped(seed, cut, kept);
        ASSERT_EQ(stopped.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (cut.insideBox && static_cast<int>(i) == cut.action && stopped[i].find(" draws ") == std::string::npos) {
                ++withBox;
                EXPECT_EQ(stopped[i], whole[i].substr(0, whole[i].find(" draws "))) << "action " << i;
                continue;
            }
            ASSERT_EQ(stopped[i], whole[i]) << "action " << i;
        }
    }
    EXPECT_GT(withBox, 20) << "snapshots taken with a box open";
}

// Sealed again after a change, so that the change gets past the seal.
void Reseal(std::string& bytes) { bytes = Sealed(bytes.substr(0, bytes.size() - 4)); }

// The record starts after "PTRK", the version and the record's size.
constexpr std::size_t RecordAt = 4 + 2 + 4;

TEST_F(SnapshotTest, BytesThatAreNoSnapshotOfThisGameAreRefusedWhole)
{
    StartProgram(u"もとの");
    for (int day = 0; day < 5; ++day) {
        Form1->RadioGroup1->ItemIndex = CarefulChoice();
        Form1->Button3->Click();
    }
    const std::string good = TakeSnapshot(ProgramParts());
    ASSERT_FALSE(good.empty());

    auto changed = [&](const std::function<void(TGameState&)>& change) {
        std::string bytes = good;
        TGameState state;
        std::memcpy(&state, bytes.data() + RecordAt, sizeof state);
        change(state);
        std::memcpy(bytes.data() + RecordAt, &state, sizeof state);
        Reseal(bytes);
        return bytes;
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x10;
    std::string newer = good;
    newer[4] = 2;
    Reseal(newer);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"a bit flipped", flipped},
        {"another format", newer},
        {"another program", "MZ" + good.substr(2)},
        {"a stage past shipping", changed([](TGameState& s) { s.Stage = 12; })},
        {"shipped on day 5", changed([](TGameState& s) { s.Stage = 9; })},
        {"a day past the schedule", changed([](TGameState& s) { s.Day = 30; })},
        {"a tile that is none", changed([](TGameState& s) { s.Layers[2] = 99; })},
        {"a care action that is none", changed([](TGameState& s) { s.Offered[1] = 40; })},
        {"offers that are not the items shown", changed([](TGameState& s) { s.Offered[0] = 7; })},
        {"water about to overflow", changed([](TGameState& s) { s.Water = 2147483600; })},
        {"a name with no end", changed([](TGameState& s) { std::memset(s.Name, 'a', sizeof s.Name); })},
        {"a name cut inside a character", changed([](TGameState& s) { std::strcpy(s.Name, "\x82\xA0\x82"); })},
    };
    // Another program to bring them into.
    TestSeam::Reset();
    StartProgram(u"いまの");
    Form1->Button2->Click();
    const std::string before = GameNow();
    const TRandomState random = RandomState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(RestoreSnapshot(c.bytes, ProgramParts()));
        EXPECT_EQ(GameNow(), before) << "the program changed";
        EXPECT_EQ(RandomState().words, random.words);
        EXPECT_FALSE(BoxIsOpen());
    }
    EXPECT_TRUE(RestoreSnapshot(good, ProgramParts())) << "and the snapshot itself is taken";
    EXPECT_EQ(std::string(GameState.Name), "もとの"_sj);
}

// The program's generator draws as std::mt19937 does, which it replaced to
// keep its state in a snapshot.
TEST_F(SnapshotTest, TheRandomSourceDrawsAsTheStandardMersenneTwister)
{
    TestSeam::UnscriptRandom();
    for (std::uint32_t seed : {0u, 1u, 5489u, 1'700'000'000u, 4'294'967'295u}) {
        SeedRandomInt(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(RandomInt(), static_cast<int>(standard() >> 1)) << seed << ", " << i;
    }
}

}  // namespace
