#include "platform/seam/TestSeam.h"

#include <deque>
#include <exception>
#include <utility>
#include <variant>

#include "platform/WinMain.h"
#include "platform/core/Boxes.h"
#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"

namespace {

struct SeamState {
    std::deque<std::variant<std::optional<std::u16string>, int>> answers;
    std::function<int(const TestSeam::ShownBox&)> answerMessage;
    std::function<std::optional<std::u16string>(const TestSeam::ShownBox&)> answerInput;
    std::vector<TestSeam::ShownBox> boxes;
    bool randomScripted = false;
    std::deque<int> randomValues;
    std::function<int()> randomSource;
    std::size_t randomDraws = 0;
    std::vector<std::uint32_t> seeds;
    std::exception_ptr escaped;  // thrown inside an event, rethrown to the test
    std::function<void()> whenBoxOpens;
    bool realBoxes = false;
};

SeamState& Seam()
{
    static SeamState state;
    return state;
}

template <class T>
T NextAnswer(const char* what)
{
    auto& answers = Seam().answers;
    if (answers.empty() || !std::holds_alternative<T>(answers.front()))
        throw TestSeam::Unanswered(std::string("no scripted answer for the ") + what);
    T answer = std::get<T>(answers.front());
    answers.pop_front();
    return answer;
}

TestSeam::ShownBox Recorded(const TOpenBox& box)
{
    HWND owner = box.owner ? box.owner->Handle() : nullptr;
    switch (box.kind) {
    case TBoxKind::Input: return {TestSeam::BoxKind::Input, box.caption, box.text, 0, nullptr, box.defaultText};
    case TBoxKind::Error: return {TestSeam::BoxKind::Error, box.caption, box.text, MB_OK | MB_ICONERROR, owner, {}};
    case TBoxKind::YesNo: return {TestSeam::BoxKind::Message, box.caption, box.text, MB_YESNO, owner, {}};
    case TBoxKind::Ok: break;
    }
    return {TestSeam::BoxKind::Message, box.caption, box.text, MB_OK, owner, {}};
}

// The scripted player: records the box and answers it through the core's
// way in for the player's answers, as a backend reports a click on one
// of its buttons. The error box only ever has OK, which takes no script.
bool AnswerFromScript(const TOpenBox& box)
{
    SeamState& seam = Seam();
    if (seam.realBoxes) return false;
    seam.boxes.push_back(Recorded(box));
    const TestSeam::ShownBox& shown = seam.boxes.back();
    if (box.kind == TBoxKind::Error) {
        AnswerBox(IDOK);
    } else if (box.kind == TBoxKind::Input) {
        const std::optional<std::u16string> typed = seam.answers.empty() && seam.answerInput
                                                        ? seam.answerInput(shown)
                                                        : NextAnswer<std::optional<std::u16string>>("input box");
        AnswerBox(typed ? IDOK : IDCANCEL, typed);
    } else {
        const int result =
            seam.answers.empty() && seam.answerMessage ? seam.answerMessage(shown) : NextAnswer<int>("message box");
        AnswerBox(result);
    }
    return true;
}

// The script runs inside the open box; a fault it raises reaches the test
// at the next RethrowEscapedFault, as one escaping an event would.
void RunWhenBoxOpens()
{
    std::function<void()> script = std::exchange(Seam().whenBoxOpens, nullptr);
    if (!script) return;
    try {
        script();
    } catch (...) {
        Seam().escaped = std::current_exception();
    }
}

// Every draw is counted, scripted or not.
std::optional<int> ScriptedRandomInt()
{
    SeamState& seam = Seam();
    ++seam.randomDraws;
    if (!seam.randomScripted) return std::nullopt;
    if (seam.randomSource) return seam.randomSource();
    if (seam.randomValues.empty()) throw TestSeam::Unanswered("scripted random values used up");
    int value = seam.randomValues.front();
    seam.randomValues.pop_front();
    return value;
}

// Runs WinMain; with `withLoop` false, the message loop is left out.
int RunWinMain(bool withLoop)
{
    const std::function<void()> loop = Hooks().messageLoop;
    if (!withLoop) Hooks().messageLoop = [] {};
    int result = 0;
    try {
        result = WinMain();
    } catch (...) {
        Hooks().messageLoop = loop;
        throw;
    }
    Hooks().messageLoop = loop;
    TestSeam::RethrowEscapedFault();
    return result;
}

}  // namespace

namespace TestSeam {

void Install()
{
    Hooks().answerBox = AnswerFromScript;
    Hooks().randomInt = ScriptedRandomInt;
    Hooks().seeded = [](std::uint32_t seed) { Seam().seeds.push_back(seed); };
    Hooks().escapedFault = [](std::exception_ptr fault) { Seam().escaped = fault; };
    Hooks().boxOpened = RunWhenBoxOpens;
}

void Uninstall()
{
    Hooks() = {};
    Seam() = {};
}

int StartProgram() { return RunWinMain(false); }

int RunProgram() { return RunWinMain(true); }

void Reset()
{
    // A fresh application object, as at start: no windows, no box, no
    // title, not terminated. Destroying the old one destroys its windows.
    DropOpenBox();
    delete Application;
    Application = new TApplication();
    const bool boxScriptLeft = Seam().whenBoxOpens != nullptr;
    Seam() = {};
    Hooks().clock = nullptr;
    // Dropped rather than run in a later test, against a scope that has gone.
    if (boxScriptLeft) throw Unanswered("WhenBoxOpens: no box opened");
}

void WhenMessageLoopRuns(std::function<void()> script) { PostToMessageLoop(std::move(script)); }

void AnswerInputBox(std::optional<std::u16string> typed) { Seam().answers.emplace_back(std::move(typed)); }
void AnswerMessageBox(int result) { Seam().answers.emplace_back(result); }
std::size_t PendingAnswers() { return Seam().answers.size(); }

void AnswerBoxesAsTheyOpen(std::function<int(const ShownBox&)> message,
                           std::function<std::optional<std::u16string>(const ShownBox&)> input)
{
    Seam().answerMessage = std::move(message);
    Seam().answerInput = std::move(input);
}

const std::vector<ShownBox>& ShownBoxes() { return Seam().boxes; }
void ClearShownBoxes() { Seam().boxes.clear(); }

void UseRealBoxes(bool real) { Seam().realBoxes = real; }

void WhenBoxOpens(std::function<void()> whileOpen) { Seam().whenBoxOpens = std::move(whileOpen); }

void ScriptRandom(std::vector<int> values)
{
    Seam().randomScripted = true;
    Seam().randomSource = nullptr;
    Seam().randomValues.assign(values.begin(), values.end());
}

void ScriptRandomFrom(std::function<int()> source)
{
    Seam().randomScripted = true;
    Seam().randomSource = std::move(source);
    Seam().randomValues.clear();
}

void UnscriptRandom()
{
    Seam().randomScripted = false;
    Seam().randomSource = nullptr;
    Seam().randomValues.clear();
}

std::size_t RandomDraws() { return Seam().randomDraws; }
std::vector<std::uint32_t> Seeds() { return Seam().seeds; }

void FixClock(std::int64_t seconds)
{
    Hooks().clock = [seconds] { return seconds; };
}

void RethrowEscapedFault()
{
    if (auto escaped = std::exchange(Seam().escaped, nullptr)) std::rethrow_exception(escaped);
}

}  // namespace TestSeam
