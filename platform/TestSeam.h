// Test-only control over what the player and the machine would supply:
// answers to the input box and the message boxes, the random values and the
// clock. With the seam on, no box ever appears on screen; every box is
// recorded instead. It is the library platform_seam, which fills the
// platform's hooks; the program itself never links it.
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
// Top-level geometry of a form: its client area's position and size.
struct Geometry { int left, top, width, height; };
Geometry ClientGeometry(TForm* form);
bool IsStayOnTop(TForm* form);
bool IsFixedSize(TForm* form);
bool HasIcon(TForm* form);
// The widths of the square images the window's icon holds, smallest first.
std::vector<int> IconSizes(TForm* form);
// Where the window's icon differs from the icon files read by Qt at once:
// in which sizes it holds, or in any size's pixels; empty if nowhere.
std::string IconDifference(TForm* form);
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

// What the desktop is told about the windows: the desktop entry's name (the
// Wayland application id), a window's title, and whether a window is a
// transient child of another one, which the desktop keeps above its parent.
std::string DesktopFileName();
std::u16string WindowTitle(TForm* form);
bool IsTransientFor(TForm* form, TForm* parent);
// The same for the open box, and how far it blocks the program's windows.
enum class Modality { None, Window, Application };
std::u16string ActiveBoxTitle();
bool ActiveBoxIsTransientFor(TForm* parent);
Modality ActiveBoxModality();
// Handles events until the window system shows the window (at most a few
// seconds); false if it never does.
bool WaitUntilExposed(TForm* form);

// Runs `script` once the message loop has started, as the player's
// actions in a running program.
void WhenMessageLoopRuns(std::function<void()> script);

// Runs queued events (deferred closes, repaints) as the message loop would.
void ProcessEvents();

// The keyboard alone, as the player uses it: a key pressed and released on
// whatever has the focus in the active window (a box or a form), after the
// events that the message loop would have handled in between.
constexpr int KeyTab = 0x01000001;
constexpr int KeyReturn = 0x01000004;
constexpr int KeyEnter = 0x01000005;  // on the keypad
constexpr int KeyHome = 0x01000010;
constexpr int KeySpace = 0x20;
constexpr int KeyV = 0x56;
constexpr int ModShift = 0x02000000;
constexpr int ModControl = 0x04000000;
constexpr int ModKeypad = 0x20000000;
void FocusedKey(int qtKey, int modifiers = 0);
// The form's control with the focus (null when none has it), and for
// a radio group the focused item.
struct Focus {
    TControl* control;
    int item;  // -1 unless a radio item
};
Focus FocusedControl(TForm* form);
// The clipboard's text, for a paste.
void SetClipboardText(const std::u16string& text);

// What a screen reader is told, read through Qt's accessibility interfaces.
struct AccessibleNode {
    std::string role;  // Qt's name of the role: "Window", "Button", ...
    std::u16string name;
    std::u16string description;
    std::vector<AccessibleNode> children;
};
AccessibleNode AccessibleTree(TForm* form);
AccessibleNode AccessibleTree(TControl* control);

// A window as painted on screen, in device pixels (0xAARRGGBB), and the
// screen's scale factor.
struct Grab {
    int width, height;
    double ratio;
    std::vector<std::uint32_t> pixels;
};
Grab GrabWindow(TForm* form);
Grab GrabControl(TControl* control);
// The same window grab with the fonts asked for by the names the windows
// give them (the Windows font names), each mapped to a family through Qt's
// substitution table: `substitutions` holds pairs of name (code page 932)
// and family. The windows keep those fonts until they are destroyed.
Grab GrabAskingByDesignName(TForm* form, const std::vector<std::pair<std::string, std::string>>& substitutions);
// The texts of a form's labels, buttons and radio items that do not fit
// their control, measured in its font on this screen, e.g. "QPushButton 会話"
// (UTF-8), and the diary lines cut by the memo's edge; empty when every
// text shows whole.
std::vector<std::string> ClippedTexts(TForm* form);

}  // namespace TestSeam
