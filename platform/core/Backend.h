// The one contract between the core and a backend that shows its windows
// (Qt on Linux, Win32 on Windows, the page in a browser). The core keeps
// every control's state and decides everything: when a window is made,
// what each change of a control shows, how a label is fitted, where the
// radio items stand, what the picture's device pixels are, what a box
// shows and answers. A backend implements these few primitives with its
// toolkit, and reports what the player does through PlayerInput.h; it
// holds no rule of its own. With no backend the core runs windowless.
//
// Every window and control is a widget numbered by the core; sizes and
// positions are design pixels (96 dots per inch), which the backend scales
// to its screen; texts are plain UTF-16 (a "&" is shown as itself). The
// header holds nothing of the platform's own, so a backend may include it
// beside its toolkit's headers (<windows.h> defines MB_OK and RGB).
//
// The rules below hold for every backend; the core keeps them.
//
// Windows are made late, once, whole. A window's widget is made when the
// window is first shown or first needed as the owner of a box; its
// controls' widgets when it is first shown (or, for a control added later,
// when the control is made on a window already shown), each with the
// whole of its state; then each change comes as one call. A window that
// is never shown is never made. A window's controls go with it.
//
// One box at a time. ShowBox is never called while a box is open; the box
// returns at once, shown and modal. The player's answer comes back
// through AnswerBox (PlayerInput.h) as an event of the loop; the core then
// closes it (CloseBox). Meanwhile the core takes no input from the player
// and runs no posted task.
//
// The message loop need not block. RunMessageLoop either handles the
// system's events until Terminate, or returns at once to a system that
// runs its own loop. Terminate always reaches the backend once the program
// asks to end: a blocking loop then returns; a system with its own loop
// ends the program (StopCore) once the running event has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/BoxLook.h"

using TWidget = int;  // 0: none

enum class TFrame { Single, Dialog, Sizeable };
enum class TWidgetKind { Label, Button, RadioGroup, Memo, Picture };
enum class TTextAlign { Left, Right, Center };

struct TBounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TBounds&) const = default;
};

struct TTextSize {
    int width = 0, height = 0;
};

struct TShownFont {
    std::u16string face;  // as the windows name it (a Windows font)
    std::vector<std::u16string> standIns;  // the free families that stand in for it, best first
    int height = 12;  // character height in design pixels
    bool bold = false, italic = false, underline = false;
    std::optional<std::uint32_t> colour;  // 0xRRGGBB; none: the system's text colour
    bool operator==(const TShownFont&) const = default;
};

struct TFormView {
    std::u16string caption;
    TFrame frame = TFrame::Sizeable;
    bool stayOnTop = false;
    TBounds client;  // the client area: its top-left corner on the screen, and its size
    bool enabled = true;
};

// The picture as the screen shows it: device pixels (0xAARRGGBB, top row
// first), each put on screen as it is; `width` by `height` of them cover
// the design size `designWidth` by `designHeight` at the screen's scale.
struct TDevicePicture {
    int width = 0, height = 0;
    int designWidth = 0, designHeight = 0;
    std::vector<std::uint32_t> pixels;
};

struct TControlView {
    TWidgetKind kind = TWidgetKind::Label;
    TBounds bounds;  // within the window's client area
    TShownFont font;
    bool enabled = true, visible = true;
    std::u16string text;  // a label's, button's or group's caption; a memo's lines joined by "\n"
    TTextAlign align = TTextAlign::Left;  // labels
    std::vector<std::u16string> items;  // a radio group's, in order
    std::vector<TBounds> itemBounds;  // where each item stands within the group
    int checked = -1;  // the checked item, or none
    std::u16string accessibleName, accessibleDescription;
    bool heard = true;  // false: a screen reader does not hear it on its own (a label read with another)
};

// A box as shown: its look (BoxLook.h) and its texts.
struct TBoxView {
    TBoxKind kind = TBoxKind::Ok;
    const TBoxLook* look = nullptr;
    std::u16string caption, text, defaultText;
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // ---- Windows: made hidden, whole
    virtual void MakeForm(TWidget form, const TFormView& view) = 0;
    virtual void SetFormCaption(TWidget form, const std::u16string& caption) = 0;
    virtual void SetFormFrame(TWidget form, TFrame frame, bool stayOnTop) = 0;
    virtual void SetFormBounds(TWidget form, const TBounds& client) = 0;
    virtual void SetFormEnabled(TWidget form, bool enabled) = 0;
    virtual void SetFormVisible(TWidget form, bool visible) = 0;
    // Shows the window in front, its first tab stop focused unless it has
    // the focus already; `owner` (or none) is the window it belongs to.
    virtual void ShowForm(TWidget form, TWidget owner) = 0;
    // Tab moves through these controls in this order (a radio group: its
    // checked item, or its first while none is).
    virtual void SetTabOrder(TWidget form, const std::vector<TWidget>& stops) = 0;
    virtual void DestroyForm(TWidget form) = 0;
    // How many device pixels a design pixel takes on the window's screen
    // now; ScaleChanged (PlayerInput.h) tells when it changes.
    virtual double ScaleOf(TWidget form) = 0;

    // ---- Controls, on a window made already. A picture's pixels are
    // ShownPicture(control), readable from MakeControl on.
    virtual void MakeControl(TWidget form, TWidget control, const TControlView& view) = 0;
    virtual void DestroyControl(TWidget control) = 0;
    virtual void SetBounds(TWidget control, const TBounds& bounds) = 0;
    virtual void SetEnabled(TWidget control, bool enabled) = 0;
    virtual void SetVisible(TWidget control, bool visible) = 0;
    virtual void SetFont(TWidget control, const TShownFont& font) = 0;
    virtual void SetText(TWidget control, const std::u16string& text) = 0;  // a caption
    virtual void SetAlignment(TWidget label, TTextAlign align) = 0;
    virtual void SetAccessibleName(TWidget control, const std::u16string& name) = 0;
    virtual void SetAccessibleDescription(TWidget control, const std::u16string& description) = 0;
    virtual void SetHeard(TWidget control, bool heard) = 0;
    // The size of one line of `text` in `font` on the window's screen, in
    // design pixels, rounded up: the text fits whole. An empty text has no
    // width and a line's height.
    virtual TTextSize MeasureText(TWidget form, const TShownFont& font, const std::u16string& text) = 0;
    // Radio groups. A new item goes last, unchecked, enabled and shown as
    // its group is; PlaceItems follows each change of the items.
    virtual void AddItem(TWidget group, const std::u16string& text) = 0;
    virtual void ClearItems(TWidget group) = 0;
    virtual void PlaceItems(TWidget group, const std::vector<TBounds>& items) = 0;
    virtual void CheckItem(TWidget group, int index) = 0;  // -1: none
    // Memos: the text as a whole, or one more line after a line break.
    virtual void SetMemoText(TWidget memo, const std::u16string& text) = 0;
    virtual void AppendMemoLine(TWidget memo, const std::u16string& line) = 0;
    // The picture's device pixels (ShownPicture) are new: shown at once, or
    // at the backend's next paint of the control.
    virtual void PictureChanged(TWidget image) = 0;

    // ---- The one box
    virtual void ShowBox(TWidget owner, const TBoxView& box) = 0;
    virtual void CloseBox() = 0;

    // ---- The loop
    virtual void RunMessageLoop() = 0;
    virtual void Terminate() = 0;
    // Runs `task` from the loop, after the events already waiting.
    virtual void Post(std::function<void()> task) = 0;
    // A fault escaped an event: the program cannot go on. Tells the player
    // as the system does, and ends the process; never returns.
    [[noreturn]] virtual void Fail(const std::string& what) = 0;
};

// A picture control's device pixels for its window's scale, as the core
// makes them: what a backend puts on screen, one for one. Valid until the
// next call into the core.
const TDevicePicture& ShownPicture(TWidget image);
