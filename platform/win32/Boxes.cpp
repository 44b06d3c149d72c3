// The boxes: our own dialogs of standard controls, which screen readers
// and automation read as Windows' own, built from the core's look of each
// kind (its buttons worded as a Japanese Windows words them, whatever the
// language of this one). A box is modeless to Windows and modal to the
// program: every window of ours is disabled while it is open, as a modal
// dialog disables its owner, and the main loop's dialog manager takes its
// keys. The player's answer goes to the core, which closes it.
#include "platform/win32/Widgets.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/OneLine.h"
#include "platform/core/PlayerInput.h"
#include "platform/win32/Backend.h"

namespace native {

namespace {

struct OpenBox {
    HWND dialog = nullptr;
    const TBoxLook* look = nullptr;
};

OpenBox& Box()
{
    static OpenBox box;
    return box;
}

// What the dialog is built from, while it is being made.
struct Building {
    const TBoxView& view;
    const TShownFont& font;
};

constexpr int Margin = 12, Gap = 8, ButtonWidth = 75, ButtonHeight = 23, TextWidth = 360, EditWidth = 300;
constexpr int IconSize = 32;
constexpr int EditId = 100;  // apart from the buttons', which are their answers

// A one-line edit: whatever is typed, pasted or dropped into it keeps to
// the naming box's one-line rule, with the caret where it belongs.
LRESULT CALLBACK OneLineEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
    if (message == WM_CHAR || message == WM_PASTE || message == WM_SETTEXT || message == WM_IME_CHAR ||
        message == EM_REPLACESEL) {
        const std::u16string text = TextOf(edit);
        DWORD caretEnd = 0;
        SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caretEnd));
        int caret = static_cast<int>(caretEnd);
        const std::u16string kept = OneLine(text, &caret);
        if (kept != text) {
            DefSubclassProc(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideText(kept)));
            SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
        }
    }
    return result;
}

HWND Make(HWND dialog, const wchar_t* windowClass, const std::u16string& text, DWORD style, int id, HFONT font)
{
    const DWORD ex = windowClass == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0;
    HWND control =
        CreateWindowExW(ex, windowClass, WideText(text), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void Place(HWND control, int left, int top, int width, int height)
{
    SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lays the box out at its DPI: the icon, the text (or the prompt and the
// edit line), the buttons in a row at the bottom right, the first the
// default; then sizes it and centres it over its owner, or its screen.
void Build(HWND dialog, const Building& building)
{
    const TBoxView& view = building.view;
    const TBoxLook& look = *view.look;
    const UINT dpi = GetDpiForWindow(dialog) ? GetDpiForWindow(dialog) : 96;
    auto px = [dpi](int design) { return Scaled(design, dpi); };
    HFONT font = FontFor(building.font, dpi);

    int x = px(Margin), y = px(Margin);
    if (look.errorIcon) {
        HWND icon = Make(dialog, L"STATIC", u"", SS_ICON, 0, font);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
        Place(icon, x, y, px(IconSize), px(IconSize));
        x += px(IconSize + Margin);
    }
    HWND text = Make(dialog, L"STATIC", view.text, SS_LEFT | SS_NOPREFIX, 0, font);
    HDC dc = MeasuringDc();
    HGDIOBJ before = SelectObject(dc, font);
    RECT measured{0, 0, px(TextWidth), 0};
    DrawTextW(dc, view.text.empty() ? L" " : WideText(view.text), -1, &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, before);
    Place(text, x, y, measured.right, measured.bottom);
    int contentRight = x + measured.right;
    int bottom = y + std::max<int>(measured.bottom, look.errorIcon ? px(IconSize) : 0);

    if (look.editLine) {
        // Made before the buttons: the first tab stop.
        HWND edit = Make(dialog, L"EDIT", view.defaultText, ES_AUTOHSCROLL | WS_TABSTOP, EditId, font);
        SetWindowSubclass(edit, OneLineEdit, 1, 0);
        bottom += px(Gap);
        Place(edit, x, bottom, px(EditWidth), px(ButtonHeight));
        contentRight = std::max(contentRight, x + px(EditWidth));
        bottom += px(ButtonHeight);
    }

    const int count = static_cast<int>(look.buttons.size());
    const int rowWidth = count * px(ButtonWidth) + (count - 1) * px(Gap);
    const int clientWidth = std::max(contentRight, px(Margin) + rowWidth) + px(Margin);
    const int buttonTop = bottom + px(Margin);
    int left = clientWidth - px(Margin) - rowWidth;
    for (const TBoxButton& button : look.buttons) {
        const bool first = &button == &look.buttons.front();
        HWND made = Make(dialog, L"BUTTON", button.caption, WS_TABSTOP | (first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                         button.result, font);
        Place(made, left, buttonTop, px(ButtonWidth), px(ButtonHeight));
        left += px(ButtonWidth + Gap);
    }
    // Enter presses the first button while no other has the focus.
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(look.buttons.front().result), 0);
    const int clientHeight = buttonTop + px(ButtonHeight) + px(Margin);

    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)), dpi);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT over;
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &over)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
        over = monitor.rcWork;
    }
    SetWindowPos(dialog, nullptr, (over.left + over.right - width) / 2, (over.top + over.bottom - height) / 2, width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(dialog, WideText(view.caption));
}

// A button, Escape (IDCANCEL) or the close box (the dialog manager turns
// it into IDCANCEL too).
void Command(HWND dialog, int id)
{
    const TBoxLook& look = *Box().look;
    const bool button =
        std::any_of(look.buttons.begin(), look.buttons.end(), [id](const TBoxButton& b) { return b.result == id; });
    std::optional<int> result;
    if (button) result = id;
    else if (id == IDCANCEL) result = look.escape;  // none: the box has no way out but its buttons
    if (!result) return;
    std::optional<std::u16string> typed;
    if (look.editLine && *result == IDOK) typed = TextOf(GetDlgItem(dialog, EditId));
    AnswerBox(*result, typed);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Build(dialog, *reinterpret_cast<const Building*>(lParam));
        return FALSE;  // the focus is set once it shows
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && dialog == Box().dialog) Command(dialog, LOWORD(wParam));
        return TRUE;
    default: return FALSE;
    }
}

// No window of ours takes input while a box is open.
void EnableForms() { ForEachForm(EnableAsWanted); }

}  // namespace

HWND BoxWindow() { return Box().dialog; }

}  // namespace native

using namespace native;

void Win32Backend::ShowBox(TWidget owner, const TBoxView& view)
{
    const Record* ownerRecord = RecordOf(owner);
    // An empty template: the box makes its controls itself, at its DPI.
    // Without an escape answer it has no close box.
    std::vector<WORD> memory(64, 0);
    auto* dialogTemplate = reinterpret_cast<DLGTEMPLATE*>(memory.data());
    dialogTemplate->style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (view.look->escape ? WS_SYSMENU : 0);
    dialogTemplate->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    const Building building{view, boxFont_};
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialogTemplate,
                                             ownerRecord ? ownerRecord->window : nullptr, BoxProc,
                                             reinterpret_cast<LPARAM>(&building));
    Box() = {dialog, view.look};
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    EnableForms();
    // The edit line with its text selected, or the first button.
    if (HWND edit = GetDlgItem(dialog, EditId)) {
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
    } else {
        SetFocus(GetDlgItem(dialog, view.look->buttons.front().result));
    }
}

void Win32Backend::CloseBox()
{
    HWND dialog = std::exchange(Box().dialog, nullptr);
    if (!dialog) return;
    // The windows take input again before the box goes, so that Windows
    // activates its owner rather than another program's window.
    EnableForms();
    DestroyWindow(dialog);
}
