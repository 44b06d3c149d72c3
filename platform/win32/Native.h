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
    virtual void CloseRequested() {}             // a form's close box or Alt+F4
    virtual void Clicked() {}                    // a button pressed
    virtual void ItemChosen(int) {}              // a radio item chosen
    virtual void TextEdited(std::u16string) {}   // the player changed a memo's text
    virtual void DpiChanged() {}                 // a form moved to a screen of another DPI
};

struct Font {
    std::u16string face;  // the Windows name the program gives it
    int height = 12;      // character height in design pixels
    bool bold = false, italic = false, underline = false;
    bool windowText = true;      // the system's text colour, else `colour`
    std::uint32_t colour = 0;    // 0x00BBGGRR
};

// ---- The application

// Per-monitor DPI awareness, common controls, COM, the bundled fonts.
void Start();
void Stop();
// The message loop, until Quit.
void RunLoop();
void Quit();
// Runs `task` from the message loop, after the messages already waiting.
void Post(std::function<void()> task);

// ---- Windows

enum class Frame { Single, Dialog, Sizeable };
Window CreateForm(Events* events);
void SetFrame(Window form, Frame frame, bool stayOnTop);
// The client area's size and the window's position, in design pixels.
void SetFormBounds(Window form, int left, int top, int clientWidth, int clientHeight);
// Shows the window and brings it to the front; `owner` (the main window,
// or none) is the window it belongs to.
void ShowForm(Window form, Window owner);
void Destroy(Window window);

// ---- Controls

enum class Kind { Label, Button, RadioGroup, Memo, Picture };
Window CreateControl(Window form, Kind kind, Events* events);
// Bounds in design pixels within the form's client area.
void SetBounds(Window control, int left, int top, int width, int height);
void SetText(Window window, const std::u16string& text);  // a caption, or a window's title
void SetFont(Window window, const Font& font);
void SetEnabled(Window window, bool enabled);
void SetVisible(Window window, bool visible);
enum class Align { Left, Right, Center };
void SetAlignment(Window label, Align align);
// The size of `text` in the label's font, in design pixels.
void MeasureText(Window label, const std::u16string& text, int& width, int& height);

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

// Tab moves through `stops` in this order.
void SetTabOrder(Window form, const std::vector<Window>& stops);

// ---- Boxes: our own, in Japanese whatever the language of Windows, made
// of standard controls; modal to `owner`.

// The Yes/No box gives true for はい, false for いいえ, and has no other way
// out; the OK box gives true.
bool MessageDialog(Window owner, const std::u16string& text, const std::u16string& caption, bool yesNo);
// The edit line on OK, nothing on キャンセル, Escape or the close box.
std::optional<std::u16string> InputDialog(Window owner, const std::u16string& caption, const std::u16string& prompt,
                                          const std::u16string& defaultText);
void ErrorDialog(Window owner, const std::u16string& caption, const std::u16string& message);

}  // namespace native
