// The Win32 backend's narrow inside: everything that touches the Windows
// API, in plain C++ types. <windows.h> defines MB_OK, IDYES, RGB,
// MessageBoxA and more as macros that clash with the platform's public
// headers, so the files that include it (Native*.cpp) include none of
// those, and the peers (Peers*.cpp), which know the platform, never see
// <windows.h>. Windows are passed as opaque handles; texts as UTF-16;
// sizes and positions in design pixels (96 dots per inch), which this
// layer scales by each window's own DPI.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace native {

using Window = void*;  // an HWND

// What a window or control tells its peer of the player's doing.
class Events {
public:
    virtual ~Events() = default;
    virtual void CloseRequested() {}  // a form's close box or Alt+F4
    virtual void Clicked() {}  // a button pressed
    virtual void ItemChosen(int) {}  // a radio item chosen
    virtual void TextEdited(std::u16string) {}  // the player changed a memo's text
    virtual void DpiChanged() {}  // a form moved to a screen of another DPI
};

struct Font {
    std::u16string face;  // the Windows name the program gives it
    std::vector<std::u16string> standIns;  // where Windows lacks it, best first
    int height = 12;  // character height in design pixels
    bool bold = false, italic = false, underline = false;
    bool windowText = true;  // the system's text colour, else `colour`
    std::uint32_t colour = 0;  // 0x00BBGGRR
};

struct Rect {
    int left, top, width, height;
};

// ---- The application

// Where a radio group's items stand within it, in device pixels: the
// core's rule (the native layer cannot include the platform's headers).
using ItemLayout = std::vector<Rect> (*)(int groupWidth, int groupHeight, int captionHeight, int count, int dpi);

// Per-monitor DPI awareness, common controls, COM, the bundled fonts; the
// font of the boxes, and the rule the radio items are laid out by.
void Start(const Font& boxFont, ItemLayout itemLayout);
void Stop();
// The message loop, until Quit.
void RunLoop();
// Ends RunLoop; outside it, nothing (a quit message would end the next
// box's loop instead).
void Quit();
// Runs `task` from the message loop, after the messages already waiting.
void Post(std::function<void()> task);

// ---- Windows

enum class Frame { Single, Dialog, Sizeable };
// What a window is made with, whole: each native window is made once, with
// its final state, rather than made plain and then set up call by call
// (under Wine each call is a round trip to the window server).
struct FormState {
    std::u16string caption;
    Frame frame = Frame::Sizeable;
    bool stayOnTop = false;
    int left = 0, top = 0, clientWidth = 0, clientHeight = 0;  // design pixels; the client area's
    bool enabled = true;
};
// Made hidden.
Window CreateForm(Events* events, const FormState& state);
void SetFrame(Window form, Frame frame, bool stayOnTop);
// The client area's size and the window's position, in design pixels.
void SetFormBounds(Window form, int left, int top, int clientWidth, int clientHeight);
// Shows the window and brings it to the front; `owner` (the main window,
// or none) is the window it belongs to.
void ShowForm(Window form, Window owner);
void Destroy(Window window);
// The form goes next, and its controls with it: their own Destroy then
// only forgets them, rather than destroying each on its own.
void BeginDestroyForm(Window form);

// ---- Controls

enum class Kind { Label, Button, RadioGroup, Memo, Picture };
enum class Align { Left, Right, Center };
struct ControlState {
    Kind kind = Kind::Label;
    int left = 0, top = 0, width = 0, height = 0;  // design pixels within the form's client area
    Font font;
    bool enabled = true, visible = true;
    std::u16string text;  // a caption; a memo's text, its lines joined by "\n"
    Align align = Align::Left;  // labels
    std::vector<std::u16string> items;  // a radio group's, in order
    int checked = -1;  // the checked item, or none
    const std::uint32_t* pixels = nullptr;  // a picture's (see SetPicture)
    int pixelWidth = 0, pixelHeight = 0;
};
// Made with the whole state, placed after the form's other controls (the
// tab order runs through them in the order they are made).
Window CreateControl(Window form, const ControlState& state, Events* events);
// Bounds in design pixels within the form's client area.
void SetBounds(Window control, int left, int top, int width, int height);
void SetText(Window window, const std::u16string& text);  // a caption, or a window's title
void SetFont(Window window, const Font& font);
void SetEnabled(Window window, bool enabled);
void SetVisible(Window window, bool visible);
void SetAlignment(Window label, Align align);
// The size of `text` in `font` on the form's screen, in design pixels,
// rounded up: the text fits whole.
void MeasureText(Window form, const Font& font, const std::u16string& text, int& width, int& height);

// A radio group's items, in order.
void AddItem(Window group, const std::u16string& text);
void ClearItems(Window group);
void CheckItem(Window group, int index);  // -1: none

// A memo's text, its lines joined by line breaks.
void SetMemoText(Window memo, const std::u16string& text);
void AppendMemoLine(Window memo, const std::u16string& line);
// An empty memo cannot tell "no line" from "one empty line".
bool MemoIsEmpty(Window memo);

// The picture shown: 32-bit pixels (0xAARRGGBB), top row first, read in
// place whenever the control paints; PictureChanged after they change.
void SetPicture(Window picture, const std::uint32_t* pixels, int width, int height);
void PictureChanged(Window picture);

// What a screen reader says of a control beyond what Windows finds by
// itself, through the accessibility annotations of Windows: a name, a
// description, and whether it is heard at all (a label read with another).
void SetAccessibleName(Window control, const std::u16string& name);
void SetAccessibleDescription(Window control, const std::u16string& description);
void SetAccessibleHidden(Window control, bool hidden);

// Tab moves through `stops` in this order (controls are made in order, so
// only a window whose tab order differs needs this).
void SetTabOrder(Window form, const std::vector<Window>& stops);

// ---- Boxes: our own, in Japanese whatever the language of Windows, made
// of standard controls; modal to `owner`.

// `opened` runs once the box is on screen and modal, from inside it.
using Opened = std::function<void()>;
// The Yes/No box gives true for はい, false for いいえ, and has no other way
// out; the OK box gives true.
bool MessageDialog(Window owner, const std::u16string& text, const std::u16string& caption, bool yesNo,
                   const Opened& opened);
// The edit line on OK, nothing on キャンセル, Escape or the close box.
std::optional<std::u16string> InputDialog(Window owner, const std::u16string& caption, const std::u16string& prompt,
                                          const std::u16string& defaultText, const Opened& opened);
void ErrorDialog(Window owner, const std::u16string& caption, const std::u16string& message, const Opened& opened);

}  // namespace native
