// Test-only control over what the player and the machine would supply:
// answers to the input box and the message boxes, the random values and the
// clock. With the seam on, no box ever appears on screen; every box is
// recorded instead. The program itself never turns it on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Controls.h"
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
    std::string text;     // the prompt for an input box
    unsigned flags;       // MB_ flags; MB_OK | MB_ICONERROR for the error box
    HWND owner;           // null for the input box and the error box
    std::string defaultText;  // input box only
};

// Creates the application object as the real program does (fonts,
// translations, icon) and turns the seam on. Call once per process.
void StartApplication(int& argc, char** argv);
// Destroys what StartApplication made; call once, at the end.
void StopApplication();

// Forgets answers, boxes, scripted random values and the fixed clock, and
// destroys any windows left from an earlier test.
void Reset();

// The next input box returns `typed` as if the player had typed it and
// pressed OK; std::nullopt stands for cancel.
void AnswerInputBox(std::optional<std::u16string> typed);
// The next message box returns `result` (IDOK, IDYES or IDNO).
void AnswerMessageBox(int result);
std::size_t PendingAnswers();

const std::vector<ShownBox>& ShownBoxes();
void ClearShownBoxes();

// RandomInt returns these values in order, then fails the test.
void ScriptRandom(std::vector<int> values);
// Back to the real generator (still counted).
void UnscriptRandom();
std::size_t RandomDraws();  // values handed out since Reset
std::vector<std::uint32_t> Seeds();  // every SeedRandomInt since Reset

void FixClock(std::int64_t seconds);

// Sends a real left mouse click to the control, as the player would: a
// disabled control or window ignores it.
void UserClick(TControl* control);
// Clicks radio item `index` of the group.
void UserClickItem(TRadioGroup* group, int index);
// Presses a key on the control (for a radio group: on its selected item),
// after giving it the focus.
constexpr int KeyUp = 0x01000013;
constexpr int KeyDown = 0x01000015;
void UserKey(TControl* control, int qtKey);
// Asks the window to close as its close box would.
void UserCloseWindow(TForm* form);
// Replaces the memo's text as if the player had typed it (UTF-16).
void UserEditMemo(TMemo* memo, const std::u16string& text);

// What the player sees, for checks on shown text.
std::u16string ShownText(TControl* control);
// The family that the control's font resolves to on this machine.
std::string ResolvedFontFamily(TControl* control);
// The family that the control asks Qt for, before any substitution.
std::string RequestedFontFamily(TControl* control);
// The form's client area as painted: 0xAARRGGBB pixels, row by row.
struct Grab {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};
Grab GrabWindow(TForm* form);
// The same grab with the fonts asked for by the names the windows give
// them (the Windows font names), each mapped to a family through Qt's
// substitution table: `substitutions` holds pairs of name (code page 932)
// and family. The windows keep those fonts until they are destroyed.
Grab GrabAskingByDesignName(TForm* form, const std::vector<std::pair<std::string, std::string>>& substitutions);
// The texts of the form's controls that are not shown whole: a diary line
// cut by the memo's edge, a caption larger than the room its control gives
// it. Each is described for a failure message.
std::vector<std::string> ClippedTexts(TForm* form);
// Top-level geometry of a form: its client area's position and size.
struct Geometry { int left, top, width, height; };
Geometry ClientGeometry(TForm* form);
bool IsStayOnTop(TForm* form);
bool IsFixedSize(TForm* form);
bool HasIcon(TForm* form);
// Radio item geometry within its group, for the one-column layout.
std::vector<Geometry> RadioItemGeometry(TRadioGroup* group);

// Shows the input box and the message boxes for real (offscreen) instead of
// answering them from the script, so a test can work them as the player
// would: `whileOpen` runs once the next box is open and modal.
void UseRealBoxes(bool real);
void WhenBoxOpens(std::function<void()> whileOpen);
// The open box's button texts, in order (as shown, with mnemonics).
std::vector<std::u16string> ActiveBoxButtons();
bool BoxIsOpen();
void ActiveBoxKey(int qtKey);
void ActiveBoxCloseButton();  // the title bar's close box
void ActiveBoxClick(int buttonIndex);
void ActiveBoxType(const std::u16string& text);  // the input box's edit line
constexpr int KeyEscape = 0x01000000;

// Runs `script` once the message loop has started, as the player's
// actions in a running program.
void WhenMessageLoopRuns(std::function<void()> script);

// Runs queued events (deferred closes, repaints) as the message loop would.
void ProcessEvents();

}  // namespace TestSeam
