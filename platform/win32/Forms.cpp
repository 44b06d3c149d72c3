// The windows: each made hidden in one call with its whole state, its
// client area placed and sized in design pixels scaled by its screen's
// DPI; and what the player does in them, which Windows tells the window.
#include "platform/win32/Widgets.h"

#include <oleacc.h>
#include <shellscalingapi.h>

#include <algorithm>

#include "platform/core/PlayerInput.h"
#include "platform/win32/Backend.h"

namespace native {

namespace {

DWORD FrameStyle(TFrame frame)
{
    switch (frame) {
    case TFrame::Single: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    case TFrame::Dialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case TFrame::Sizeable: return WS_OVERLAPPEDWINDOW;
    }
    return WS_OVERLAPPEDWINDOW;
}

DWORD ExStyle(TFrame frame, bool stayOnTop)
{
    DWORD ex = WS_EX_CONTROLPARENT;
    if (frame == TFrame::Dialog) ex |= WS_EX_DLGMODALFRAME;
    if (stayOnTop) ex |= WS_EX_TOPMOST;
    return ex;
}

long RoleOf(TFrame frame) { return frame == TFrame::Dialog ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_WINDOW; }

// The window's outer rectangle for its client area at the design place and
// size: the position is the client area's top-left corner.
RECT OuterRect(const Record& form, DWORD style, DWORD ex)
{
    RECT frame{0, 0, Scaled(form.bounds.width, form.dpi), Scaled(form.bounds.height, form.dpi)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, ex, form.dpi);
    OffsetRect(&frame, Scaled(form.bounds.left, form.dpi), Scaled(form.bounds.top, form.dpi));
    return frame;
}

void PlaceForm(const Record& form)
{
    const RECT outer = OuterRect(form, static_cast<DWORD>(GetWindowLongPtrW(form.window, GWL_STYLE)),
                                 static_cast<DWORD>(GetWindowLongPtrW(form.window, GWL_EXSTYLE)));
    SetWindowPos(form.window, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The DPI of the screen at a point in design pixels, before any window
// stands there.
UINT DpiAt(int left, int top)
{
    UINT x = 96, y = 96;
    HMONITOR monitor = MonitorFromPoint(POINT{left, top}, MONITOR_DEFAULTTOPRIMARY);
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))) return 96;
    return x;
}

LRESULT OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND child = reinterpret_cast<HWND>(lParam);
    const UINT code = HIWORD(wParam);
    // Enter: the dialog manager asks the window for its default command;
    // these windows have none, so Enter presses the focused button.
    if (!child && LOWORD(wParam) == IDOK) {
        HWND focus = GetFocus();
        if (Record* record = RecordOf(focus); record && record->window == focus && record->kind == TWidgetKind::Button)
            SendMessageW(focus, BM_CLICK, 0, 0);
        return 0;
    }
    Record* record = RecordOf(child);
    if (!record) return 0;
    switch (record->kind) {
    case TWidgetKind::Button:
        if (code == BN_CLICKED) PlayerClick(record->widget);
        break;
    case TWidgetKind::RadioGroup:
        // A click or an arrow key on an item. The group then shows what
        // the program checks.
        if (code == BN_CLICKED) {
            auto at = std::find(record->items.begin(), record->items.end(), child);
            if (at != record->items.end()) PlayerChoose(record->widget, static_cast<int>(at - record->items.begin()));
        }
        break;
    case TWidgetKind::Memo:
        if (code == EN_CHANGE && !record->syncing) PlayerEdit(record->widget, TextOf(child));
        break;
    default: break;
    }
    return 0;
}

// As a dialog: activated, the window gives the focus back to the control
// that had it, or at first to its first tab stop.
void OnActivate(Record& form, WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(form.window, focus)) form.lastFocus = focus;
        return;
    }
    if (HIWORD(wParam)) return;  // minimized
    HWND last = form.lastFocus;
    HWND to = last && IsChild(form.window, last) && IsWindowVisible(last) && IsWindowEnabled(last)
                  ? last
                  : GetNextDlgTabItem(form.window, nullptr, FALSE);
    if (to) SetFocus(to);
}

// Moved to a screen of another DPI: the size Windows suggests, everything
// inside laid out and lettered again, and the core told, which measures
// the texts and makes the picture anew.
void OnDpiChanged(Record& form, WPARAM wParam, const RECT& suggested)
{
    form.dpi = HIWORD(wParam);
    SetWindowPos(form.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Relayout(form);
    ScaleChanged(form.widget);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record* form = RecordOf(window);
    if (!form) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        // The program decides whether the window closes.
        PlayerClose(form->widget);
        return 0;
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_ACTIVATE: OnActivate(*form, wParam); return 0;
    case WM_CTLCOLORSTATIC: {
        // A label's own colour, on the window's face.
        HDC dc = reinterpret_cast<HDC>(wParam);
        HWND control = reinterpret_cast<HWND>(lParam);
        const Record* label = RecordOf(control);
        SetBkMode(dc, TRANSPARENT);
        if (label && label->window == control && label->kind == TWidgetKind::Label && label->font.colour) {
            const std::uint32_t rgb = *label->font.colour;
            SetTextColor(dc, RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
        }
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: OnDpiChanged(*form, wParam, *reinterpret_cast<const RECT*>(lParam)); return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* FormClass()
{
    static const wchar_t* name = [] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = FormProc;
        form.hInstance = GetModuleHandleW(nullptr);
        form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        form.hIcon = LoadIconW(form.hInstance, L"MAINICON");
        form.lpszClassName = L"PotterinkoForm";
        RegisterClassExW(&form);
        return form.lpszClassName;
    }();
    return name;
}

}  // namespace

void EnableAsWanted(Record& form) { EnableWindow(form.window, form.enabled && !BoxWindow()); }

}  // namespace native

using namespace native;

void Win32Backend::MakeForm(TWidget widget, const TFormView& view)
{
    Record form;
    form.form = true;
    form.bounds = view.client;
    form.enabled = view.enabled;
    form.dpi = DpiAt(view.client.left, view.client.top);
    // Made while a box is open, the window waits for it too.
    DWORD style = FrameStyle(view.frame);
    if (!view.enabled || BoxWindow()) style |= WS_DISABLED;
    const DWORD ex = ExStyle(view.frame, view.stayOnTop);
    const RECT outer = OuterRect(form, style, ex);
    HWND window =
        CreateWindowExW(ex, FormClass(), WideText(view.caption), style, outer.left, outer.top, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    form.widget = widget;
    form.window = window;
    Record& kept = NewRecord(widget, window) = std::move(form);
    AnnotateRole(window, RoleOf(view.frame));
    // A screen of another DPI than the one asked about (several screens):
    // laid out again for the one it stands on.
    if (const UINT dpi = GetDpiForWindow(window); dpi && dpi != kept.dpi) {
        kept.dpi = dpi;
        PlaceForm(kept);
    }
}

void Win32Backend::SetFormCaption(TWidget widget, const std::u16string& caption)
{
    if (Record* form = RecordOf(widget)) SetWindowTextW(form->window, WideText(caption));
}

void Win32Backend::SetFormFrame(TWidget widget, TFrame frame, bool stayOnTop)
{
    Record* form = RecordOf(widget);
    if (!form) return;
    const LONG_PTR kept = GetWindowLongPtrW(form->window, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED);
    SetWindowLongPtrW(form->window, GWL_STYLE, static_cast<LONG_PTR>(FrameStyle(frame)) | kept);
    const LONG_PTR topmost = GetWindowLongPtrW(form->window, GWL_EXSTYLE) & WS_EX_TOPMOST;
    SetWindowLongPtrW(form->window, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle(frame, false)) | topmost);
    SetWindowPos(form->window, stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AnnotateRole(form->window, RoleOf(frame));
    PlaceForm(*form);
}

void Win32Backend::SetFormBounds(TWidget widget, const TBounds& client)
{
    Record* form = RecordOf(widget);
    if (!form) return;
    form->bounds = client;
    PlaceForm(*form);
}

void Win32Backend::SetFormEnabled(TWidget widget, bool enabled)
{
    Record* form = RecordOf(widget);
    if (!form) return;
    form->enabled = enabled;
    EnableAsWanted(*form);
}

void Win32Backend::SetFormVisible(TWidget widget, bool visible)
{
    if (Record* form = RecordOf(widget)) ShowWindow(form->window, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Backend::ShowForm(TWidget widget, TWidget ownerWidget)
{
    Record* form = RecordOf(widget);
    if (!form) return;
    // Another window belongs to its owner: it stays above it, and goes with it.
    if (const Record* owner = RecordOf(ownerWidget); owner && owner != form)
        SetWindowLongPtrW(form->window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner->window));
    // Behind an open box, which keeps the front and the keyboard.
    if (BoxWindow()) {
        ShowWindow(form->window, SW_SHOWNA);
        return;
    }
    ShowWindow(form->window, SW_SHOW);
    SetForegroundWindow(form->window);
    // The window opens with the focus on its first tab stop.
    if (!GetFocus() || GetAncestor(GetFocus(), GA_ROOT) != form->window)
        if (HWND first = GetNextDlgTabItem(form->window, nullptr, FALSE)) SetFocus(first);
}

void Win32Backend::SetTabOrder(TWidget widget, const std::vector<TWidget>& stops)
{
    Record* form = RecordOf(widget);
    if (!form) return;
    // The dialog manager moves through the controls in their Z order, which
    // is the order they were made in: a window that keeps to it needs no
    // call at all.
    auto made = [form](TWidget stop) {
        return std::find(form->controls.begin(), form->controls.end(), stop) - form->controls.begin();
    };
    const bool asMade =
        std::is_sorted(stops.begin(), stops.end(), [&](TWidget a, TWidget b) { return made(a) < made(b); });
    if (asMade && !form->reordered) return;
    form->reordered = !asMade;
    HWND after = HWND_TOP;
    for (TWidget stop : stops) {
        const Record* control = RecordOf(stop);
        if (!control) continue;
        SetWindowPos(control->window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = control->window;
        for (HWND item : control->items) {
            SetWindowPos(item, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = item;
        }
    }
}

void Win32Backend::DestroyForm(TWidget widget)
{
    Record* form = RecordOf(widget);
    if (!form) return;
    // Its controls go with it.
    HWND window = form->window;
    for (TWidget control : form->controls) ForgetRecord(control);
    ForgetRecord(widget);
    DestroyWindow(window);
}

double Win32Backend::ScaleOf(TWidget widget)
{
    const Record* form = RecordOf(widget);
    return form ? form->dpi / 96.0 : 1.0;
}
