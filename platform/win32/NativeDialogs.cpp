// Our own boxes: real dialogs of standard controls, which screen readers
// and automation read as Windows' own, with buttons as a Japanese Windows
// words them, whatever its language: はい(Y) / いいえ(N), OK, キャンセル, the
// letters underlined for Alt. Each is modal to its
// owner, as Windows' dialog manager makes it.
// <windows.h> first: the other Windows headers build on it.
#include "platform/win32/NativeShared.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/core/OneLine.h"

namespace native {

namespace {

enum class BoxKind { Ok, YesNo, Input, Error };

struct Box {
    BoxKind kind;
    std::u16string caption, text, defaultText;
    const Opened& opened;
    std::u16string typed;  // the input box's edit line on OK
    HFONT font = nullptr;
};

// Sent to the box once it is built; handled once it is on screen.
constexpr UINT BoxShown = WM_APP + 2;

constexpr int Margin = 12, Gap = 8, ButtonWidth = 75, ButtonHeight = 23, TextWidth = 360, EditWidth = 300;
constexpr int EditId = 100;

// A one-line edit: whatever is typed, pasted or dropped into it keeps to
// the naming box's one-line rule, with the caret where it belongs.
LRESULT CALLBACK OneLineEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
    if (message == WM_CHAR || message == WM_PASTE || message == WM_SETTEXT || message == WM_IME_CHAR ||
        message == EM_REPLACESEL) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        DWORD caretEnd = 0;
        SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caretEnd));
        int caret = static_cast<int>(caretEnd);
        const std::u16string kept = OneLine(Utf16(text), &caret);
        if (kept != Utf16(text)) {
            DefSubclassProc(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(kept).c_str()));
            SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
        }
    }
    return result;
}

HWND Make(HWND box, const wchar_t* windowClass, const std::u16string& text, DWORD style, int id, HFONT font)
{
    HWND control =
        CreateWindowExW(windowClass == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0, windowClass, Wide(text).c_str(),
                        WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, box,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void Place(HWND control, int left, int top, int width, int height)
{
    SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Lays the box out at its DPI: the icon, the text (or the prompt and the
// edit line), the buttons in a row at the bottom right; then sizes it and
// centres it over its owner, or its screen.
void Build(HWND dialog, Box& box)
{
    const UINT dpi = DpiOf(dialog);
    auto px = [dpi](int design) { return Scaled(design, dpi); };
    Font font = BoxFont();
    font.height = 12;
    box.font = MakeFont(font, dpi);

    int x = px(Margin), y = px(Margin);
    if (box.kind == BoxKind::Error) {
        HWND icon = Make(dialog, L"STATIC", u"", SS_ICON, 0, box.font);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
        Place(icon, x, y, px(32), px(32));
        x += px(32 + Margin);
    }
    HWND text = Make(dialog, L"STATIC", box.text, SS_LEFT | SS_NOPREFIX, 0, box.font);
    HDC dc = GetDC(text);
    HGDIOBJ before = SelectObject(dc, box.font);
    RECT measured{0, 0, px(TextWidth), 0};
    const std::wstring wide = Wide(box.text);
    DrawTextW(dc, wide.empty() ? L" " : wide.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, before);
    ReleaseDC(text, dc);
    Place(text, x, y, measured.right, measured.bottom);
    int contentRight = x + measured.right;
    int bottom = y + std::max<int>(measured.bottom, box.kind == BoxKind::Error ? px(32) : 0);

    HWND edit = nullptr;
    if (box.kind == BoxKind::Input) {
        edit = Make(dialog, L"EDIT", box.defaultText, ES_AUTOHSCROLL | WS_TABSTOP, EditId, box.font);
        SetWindowSubclass(edit, OneLineEdit, 1, 0);
        bottom += px(Gap);
        Place(edit, x, bottom, px(EditWidth), px(ButtonHeight));
        contentRight = std::max(contentRight, x + px(EditWidth));
        bottom += px(ButtonHeight);
    }

    struct Button {
        const char16_t* text;
        int id;
    };
    std::vector<Button> buttons;
    switch (box.kind) {
    case BoxKind::YesNo: buttons = {{u"はい(&Y)", IDYES}, {u"いいえ(&N)", IDNO}}; break;
    case BoxKind::Input: buttons = {{u"OK", IDOK}, {u"キャンセル", IDCANCEL}}; break;
    default: buttons = {{u"OK", IDOK}}; break;
    }
    const int count = static_cast<int>(buttons.size());
    const int rowWidth = count * px(ButtonWidth) + (count - 1) * px(Gap);
    const int clientWidth = std::max(contentRight, px(Margin) + rowWidth) + px(Margin);
    const int buttonTop = bottom + px(Margin);
    int left = clientWidth - px(Margin) - rowWidth;
    HWND first = nullptr;
    for (const Button& button : buttons) {
        const bool isDefault = button.id == buttons.front().id;
        HWND made = Make(dialog, L"BUTTON", button.text, WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                         button.id, box.font);
        Place(made, left, buttonTop, px(ButtonWidth), px(ButtonHeight));
        left += px(ButtonWidth + Gap);
        if (!first) first = made;
    }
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
                 height, SWP_NOZORDER);
    SetWindowTextW(dialog, Wide(box.caption).c_str());
    if (edit) {
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
    } else {
        SetFocus(first);
    }
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    Box* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Build(dialog, *reinterpret_cast<Box*>(lParam));
        PostMessageW(dialog, BoxShown, 0, 0);
        return FALSE;  // the focus is set
    case BoxShown:
        if (box->opened) box->opened();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDYES:
        case IDNO: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        case IDOK:
            if (box->kind == BoxKind::Input) {
                HWND edit = GetDlgItem(dialog, EditId);
                std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
                text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
                box->typed = Utf16(text);
            }
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            // Escape, or the close box: a Yes/No box has no way out but
            // its two buttons; an OK box is done; the input box cancels.
            if (box->kind == BoxKind::YesNo) return TRUE;
            EndDialog(dialog, box->kind == BoxKind::Input ? IDCANCEL : IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (box && box->font) DeleteObject(box->font);
        return FALSE;
    default: return FALSE;
    }
}

INT_PTR Run(HWND owner, Box& box)
{
    // An empty template: the box makes its controls itself, at its DPI.
    DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
    if (box.kind != BoxKind::YesNo) style |= WS_SYSMENU;
    std::vector<WORD> memory(64, 0);
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(memory.data());
    dialog->style = style;
    dialog->dwExtendedStyle = WS_EX_DLGMODALFRAME;
    // No items, no menu, the default class, an empty title: all zero words.
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
}

}  // namespace

bool MessageDialog(Window owner, const std::u16string& text, const std::u16string& caption, bool yesNo,
                   const Opened& opened)
{
    Box box{yesNo ? BoxKind::YesNo : BoxKind::Ok, caption, text, {}, opened, {}};
    return Run(static_cast<HWND>(owner), box) != IDNO;
}

std::optional<std::u16string> InputDialog(Window owner, const std::u16string& caption, const std::u16string& prompt,
                                          const std::u16string& defaultText, const Opened& opened)
{
    Box box{BoxKind::Input, caption, prompt, defaultText, opened, {}};
    if (Run(static_cast<HWND>(owner), box) != IDOK) return std::nullopt;
    return box.typed;
}

void ErrorDialog(Window owner, const std::u16string& caption, const std::u16string& message, const Opened& opened)
{
    Box box{BoxKind::Error, caption, message, {}, opened, {}};
    Run(static_cast<HWND>(owner), box);
}

}  // namespace native
