// A random player for the running program, who checks after every input
// that the game still holds together: what must always be true of the game
// record, the windows and the boxes, and what each kind of input may and
// may not change. It keeps no account of the rules of its own: what a day
// or a chat does is the program's to say; the player checks that it says
// it consistently. Every click, key and answer goes in as the player's
// would, through the robot (Robot.h) and the test seam.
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
    Chat,         // click on "会話"
    Umbrella,     // click on the umbrella button
    NextDay,      // click on "次の日へ >>"
    ChatKey,      // the same three buttons pressed with the space bar
    UmbrellaKey,
    NextDayKey,
    Item,         // click on radio item `arg`
    ItemUp,       // arrow keys on the care actions
    ItemDown,
    EditDiary,    // the player types `text` over the diary
    CloseMain,    // the main window's close box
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
    std::vector<NameAnswer> typedNames_;    // every name typed this run, in order
    std::int64_t clock_ = 0;                // the clock the run is fixed at
    std::string failure_;
    std::deque<std::string> trail_;
    Tally tally_;
};

// One program run of random play: start-up, inputs until the run ends (the
// plant shipped, the player declining after withering or closing the main
// window), a few inputs the disabled window must ignore, then "おしまい".
bool PlayRandomRun(Player& player, int maxSteps = 1500);

}  // namespace soak
