// A random player for the running program, who checks after every input
// that the game still holds together. Every click, key and answer goes in
// as the player's would, through the robot (Robot.h) and the test seam.
//
// Most checks hold the program to itself, whatever its rules: the record's
// ranges, the weather's 11 sunny, 5 cloudy and 8 rainy days, the stage's
// care actions as the program's table gives them, the picture as composing
// the state again paints it, the price as ShippingPrice gives it, the
// texts shown (day, name, umbrella, diary, shipping window) as the record
// holds them, and what an input must leave alone: the umbrella, a care
// choice, typing and the close box change nothing else, and after shipping
// nothing changes at all.
//
// The rest is a small model of the rules, written apart from the program
// on purpose, so that the two must agree on every input of every game:
//   - a day adds the weather's effect (the program's table, under the
//     umbrella as it stood) and the chosen care's effect, less 3 water,
//     and writes the weather's line and the care's line in the diary;
//   - the plant withers when its water leaves 0 to 40: the withered box and
//     "枯れた" in the diary, then a new game or the end of the program;
//   - the stage grows by at most one a day, and the plant ships on the
//     last day;
//   - the first chat of a day draws one random value, none at stages 0 and
//     8, and a refusal draws one; no chat moves the water, and only an
//     answered question moves the traits;
//   - a new game draws 100 random values, is seeded once from the clock,
//     and starts on day 0 at stage 0 with water 20, trait A 20 and the
//     other traits 0, no plant, the umbrella down and the opening lines in
//     the diary.
// Where the model and the program disagree, the failure names the input
// and, for a day, the weather, umbrella, care and stats the model worked
// from; the trail of inputs and the seed (scripts/soak 1 SEED) replay it.
//
// Each program run is like a fresh process: the weather starts in its
// starting order and the program starts as its entry point starts it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/seam/TestSeam.h"

namespace soak {

enum class Input {
    Chat,  // click on "会話"
    Umbrella,  // click on the umbrella button
    NextDay,  // click on "次の日へ >>"
    ChatKey,  // the same three buttons pressed with the space bar
    UmbrellaKey,
    NextDayKey,
    Item,  // click on radio item `arg`
    ItemUp,  // arrow keys on the care actions
    ItemDown,
    EditDiary,  // the player types `text` over the diary
    CloseMain,  // the main window's close box
};

const char* InputName(Input input);

struct Step {
    Input input;
    int arg = 0;
    std::u16string text;  // EditDiary only
};

inline Step Make(Input input, int arg = 0) { return Step{input, arg, {}}; }

// What the player types into the naming box; nullopt cancels.
using NameAnswer = std::optional<std::u16string>;

struct Tally {
    int runs = 0, games = 0, restarts = 0, shipped = 0, declined = 0, closed = 0;
    int advances = 0, chats = 0, refusals = 0, questions = 0, edits = 0, ignoredAfterShipping = 0;
    Tally& operator+=(const Tally& other);
};

class Player {
public:
    explicit Player(std::uint64_t seed);

    // How the player answers: the naming box, and a yes-or-no box (the
    // withered box when `withered`, else a chat question). By default both
    // are drawn from the seed.
    std::function<NameAnswer()> Name;
    std::function<int(bool withered)> YesNo;

    // Start-up, up to the message loop with the main window shown.
    bool Start();
    // One input, then every check. False on the first broken one.
    bool Do(const Step& step);
    // After shipping: "おしまい" (or the shipping window's close box).
    bool Finish(bool useButton);

    bool Running() const { return started_ && !ended_; }
    bool Shipped() const { return shipped_; }
    bool Ended() const { return ended_; }
    int Items() const;
    // The first offered item that gives the most (or the least) water.
    int ItemByWater(bool most) const;
    // The item a careful player picks: water when the plant is dry, else
    // whatever moves the water least.
    int CarefulItem() const { return ItemByWater(GameState.Water <= 14); }

    const std::string& Failure() const { return failure_; }
    // The last inputs with the day and stage they were given on.
    std::string Trail() const;
    const Tally& Counts() const { return tally_; }

    // A random input for a game in progress, or after shipping one that the
    // disabled window must ignore; drawn from the player's own generator.
    Step RandomStep(bool afterShipping);
    std::mt19937_64& Rng() { return rng_; }

private:
    // What the program showed and held before an input.
    struct Before {
        TGameState state;
        int talked;
        TWeather schedule[DayCount];
        int itemIndex;
        std::u16string diary, label1;
        std::size_t boxes, draws, seeds;
        std::vector<TColor> picture;
    };

    Before Snapshot() const;
    bool CheckInput(const Step& step, const Before& before);
    bool CheckAdvance(const Before& before, std::size_t firstBox);
    bool CheckNewGame(const char* when, std::size_t nameBox);
    bool CheckAlways(const char* when);
    bool CheckAfterShipping(const Before& before);
    bool Fail(const std::string& what);

    std::mt19937_64 rng_;
    bool started_ = false, ended_ = false, shipped_ = false;
    std::optional<std::u16string> edited_;  // what the player typed over the diary, until the program writes it
    std::vector<NameAnswer> typedNames_;  // every name typed this run, in order
    std::int64_t clock_ = 0;  // the clock the run is fixed at
    std::string failure_;
    std::deque<std::string> trail_;
    Tally tally_;
};

// One program run of random play: start-up, inputs until the run ends (the
// plant shipped, the player declining after withering or closing the main
// window), a few inputs the disabled window must ignore, then "おしまい".
bool PlayRandomRun(Player& player, int maxSteps = 1500);

}  // namespace soak
