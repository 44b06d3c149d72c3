// The test seam's scripted part: what the player and the machine would
// supply (answers to the boxes, the random values, the clock), a record of
// every box the program asked for, and starting and ending a run of the
// program. It fills the platform's hooks (platform/core/Hooks.h), works the
// same on every backend and on none, and is a library of its own that only
// tests, benchmarks, fuzzers and tools link; the program never does.
//
// Driving the windows as the player would (clicks, keys) is the robot's
// (Robot.h); what only real windows show is the inspector's (Inspector.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Forms.h"

namespace TestSeam {

// A box the program asked for and has not been given an answer for.
class Unanswered : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class BoxKind { Input, Message, Error };

struct ShownBox {
    BoxKind kind;
    std::string caption;  // code page 932
    std::string text;  // the prompt for an input box
    unsigned flags;  // MB_ flags; MB_OK | MB_ICONERROR for the error box
    HWND owner;  // the main window for the error box; null for the input box
    std::string defaultText;  // input box only
};

// Fills the platform's hooks, with every box answered from the script.
// Robot::Start calls it once the platform has started.
void Install();
// Empties the hooks again; Robot::Stop calls it.
void Uninstall();

// ---- A run of the program, as a new process would make it

// Runs the program's start-up (WinMain) as far as its message loop: the
// title, Form1 with its naming box (answered from the script), Form2, the
// main window shown; the loop itself is left out. Returns WinMain's result.
// The windows stay until Reset.
int StartProgram();
// Runs WinMain whole; what WhenMessageLoopRuns queued plays in its loop.
int RunProgram();
// Ends the run as the end of the process would: the windows are destroyed
// (their OnDestroy runs, Form1 and Form2 become null), and the answers,
// recorded boxes, scripted random values and fixed clock are forgotten. A
// fresh application object stands ready for the next run. Throws
// Unanswered, once all that is done, when a WhenBoxOpens script was never run.
void Reset();
// Runs `script` once the message loop has started, as the player's
// actions in a running program.
void WhenMessageLoopRuns(std::function<void()> script);

// ---- The boxes: each answered as it opens, through the core's way in
// for the player's answers (PlayerInput.h), as a backend answers it when
// the player clicks one of its buttons.

// The next input box is answered with `typed`, as if the player had typed
// it and pressed OK (kept to one line, as the real box keeps it);
// std::nullopt stands for cancel.
void AnswerInputBox(std::optional<std::u16string> typed);
// The next message box is answered with `result`: IDOK, or IDYES or IDNO
// (a Yes/No box has no other answer).
void AnswerMessageBox(int result);
std::size_t PendingAnswers();
// Once the scripted answers are used up, a player who answers each box as
// it opens (already recorded): `message` gives a message box's answer,
// `input` what is typed into the input box (nullopt: cancel).
void AnswerBoxesAsTheyOpen(std::function<int(const ShownBox&)> message,
                           std::function<std::optional<std::u16string>(const ShownBox&)> input);

const std::vector<ShownBox>& ShownBoxes();
void ClearShownBoxes();

// Shows the input box, the message boxes and the error box for real
// instead of answering (or recording) them from the script, so a test can
// work them as the player would (WhenBoxOpens, and the inspector's
// ActiveBox functions). Windowless, a real box left open once the script
// has run is answered as a player who closes it would: OK, No, or the
// default text.
void UseRealBoxes(bool real);
// `whileOpen` runs once the next real box is open and modal, from inside
// it, as the core hears of it (it must open no box itself). Should none
// open before Reset, Reset throws Unanswered.
void WhenBoxOpens(std::function<void()> whileOpen);

// ---- The random source and the clock

// RandomInt returns these values in order, then fails the test.
void ScriptRandom(std::vector<int> values);
// RandomInt returns what `source` gives, one call a draw.
void ScriptRandomFrom(std::function<int()> source);
// Back to the real generator (still counted).
void UnscriptRandom();
std::size_t RandomDraws();  // values handed out since Reset
std::vector<std::uint32_t> Seeds();  // every SeedRandomInt since Reset

void FixClock(std::int64_t seconds);

// ---- Faults

// Rethrows, in the test, a fault (other than an Exception, which the
// program reports itself) that escaped an event handler.
void RethrowEscapedFault();

}  // namespace TestSeam
