#include "platform/seam/TestSeam.h"

#include <deque>
#include <exception>
#include <utility>
#include <variant>

#include "platform/WinMain.h"
#include "platform/core/Cp932.h"
#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"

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

int ScriptedMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    SeamState& seam = Seam();
    seam.boxes.push_back({TestSeam::BoxKind::Message, caption, text, type, owner, {}});
    if (seam.answers.empty() && seam.answerMessage) return seam.answerMessage(seam.boxes.back());
    return NextAnswer<int>("message box");
}

std::optional<std::u16string> ScriptedInputBox(const AnsiString& caption, const AnsiString& prompt,
                                               const AnsiString& defaultText)
{
    SeamState& seam = Seam();
    seam.boxes.push_back({TestSeam::BoxKind::Input, caption, prompt, 0, nullptr, defaultText});
    return seam.answers.empty() && seam.answerInput ? seam.answerInput(seam.boxes.back())
                                                    : NextAnswer<std::optional<std::u16string>>("input box");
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

void RecordedErrorBox(HWND owner, const AnsiString& caption, const AnsiString& message)
{
    Seam().boxes.push_back({TestSeam::BoxKind::Error, caption, message, MB_OK | MB_ICONERROR, owner, {}});
}

void AnswerBoxesFromScript(bool scripted)
{
    Hooks().messageBox = scripted ? ScriptedMessageBox : nullptr;
    Hooks().inputBox = scripted ? ScriptedInputBox : nullptr;
    Hooks().errorBox = scripted ? RecordedErrorBox : nullptr;
}

// Runs WinMain; with `withLoop` false, the message loop is left out.
int RunWinMain(bool withLoop)
{
    if (!withLoop) Hooks().messageLoop = [] {};
    int result = 0;
    try {
        result = WinMain();
    } catch (...) {
        Hooks().messageLoop = nullptr;
        throw;
    }
    Hooks().messageLoop = nullptr;
    TestSeam::RethrowEscapedFault();
    return result;
}

}  // namespace

namespace TestSeam {

void Install()
{
    AnswerBoxesFromScript(true);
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
    // A fresh application object, as at start: no windows, no title, not
    // terminated. Destroying the old one destroys its windows.
    delete Application;
    Application = new TApplication();
    const bool boxScriptLeft = Seam().whenBoxOpens != nullptr;
    Seam() = {};
    Hooks().clock = nullptr;
    AnswerBoxesFromScript(true);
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

void UseRealBoxes(bool real) { AnswerBoxesFromScript(!real); }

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
