// A player for the running program who keeps their own account of the
// rules: every click, key, box answer and random value goes in through the
// test seam, and after each input the program's state, windows, boxes and
// random draws are compared with what the rules say must follow.
//
// Each program run is like a fresh process: the weather starts in its
// starting order, the windows are created as start-up creates them and the
// main window is shown as the message loop shows it. The random values are
// scripted one input at a time, so any draw the rules do not make is caught.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/GameState.h"
#include "platform/TestSeam.h"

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

    // Start-up (title, Form1 with its naming box, Form2), then Form1 shown.
    bool Start();
    // One input, then every check. False on the first broken rule.
    bool Do(const Step& step);
    // After shipping: "おしまい" (or the shipping window's close box).
    bool Finish(bool useButton);

    bool Running() const { return started_ && !ended_; }
    bool Shipped() const { return shipped_; }
    bool Ended() const { return ended_; }
    int Day() const { return m_.day; }
    int Stage() const { return m_.stage; }
    int Items() const { return m_.items; }
    int Water() const { return m_.water; }
    // The first offered item that gives the most (or the least) water.
    int ItemByWater(bool most) const;
    // The item a careful player picks: water when the plant is dry, else
    // whatever moves the water least.
    int CarefulItem() const { return ItemByWater(m_.water <= 14); }

    const std::string& Failure() const { return failure_; }
    // The last inputs with the day and stage they were given on.
    std::string Trail() const;
    const Tally& Counts() const { return tally_; }

    // A random input for a game in progress, or after shipping one that the
    // disabled window must ignore; drawn from the player's own generator.
    Step RandomStep(bool afterShipping);
    std::mt19937_64& Rng() { return rng_; }

private:
    struct Model {
        int stage = 0, day = 0;
        int water = 0, a = 0, b = 0, c = 0, d = 0;
        int layers[LayerCount] = {};
        int umbrella = 0, talked = 0;
        int offered[OfferCount] = {};
        int items = 0, selected = 0;
        std::array<TWeather, DayCount> schedule{};
        std::vector<AnsiString> diary;         // what the rules wrote
        std::optional<std::u16string> edited;  // what the player typed over it
        bool labelIsDesign = true;             // Label1 shows "０"
        NameAnswer typedName;
    };
    struct Box {
        TestSeam::BoxKind kind;
        AnsiString caption, text;
        unsigned flags;
        bool ownedByMain;
    };

    int Draw();
    void Script(int count);
    void NewGameInModel(const NameAnswer& name, std::int64_t clock);
    void FillOffers(int stage);
    void UpdateAppearance();
    void ExpectAdvance();
    void ExpectChat();
    bool Check(const char* when);
    bool CheckAfterShipping();
    bool Fail(const std::string& what);

    std::mt19937_64 rng_;
    Model m_;
    bool started_ = false, ended_ = false, shipped_ = false;
    std::string failure_;
    std::deque<std::string> trail_;
    Tally tally_;

    // Per input: what it must show, draw and start.
    std::vector<Box> expectedBoxes_;
    std::vector<int> scripted_;
    std::size_t scriptUsed_ = 0;
    std::size_t boxesBefore_ = 0, drawsBefore_ = 0, seedsBefore_ = 0;
    std::optional<std::int64_t> newGameClock_;

    // Frozen when the plant is shipped: nothing may change afterwards.
    TGameState shippedState_{};
    std::u16string shippedDiary_, shippedLabel1_;
};

// One program run of random play: start-up, inputs until the run ends (the
// plant shipped, the player declining after withering or closing the main
// window), a few inputs the disabled window must ignore, then "おしまい".
bool PlayRandomRun(Player& player, int maxSteps = 1500);

}  // namespace soak
