// The controls: standard Windows controls (a static text, a push button, a
// group box with radio buttons, a multi-line edit) and the picture, each
// made in one call with its whole state, placed in design pixels scaled by
// its window's DPI.
#include "platform/win32/Widgets.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "platform/win32/Backend.h"

namespace native {

namespace {

// An edit control breaks lines at CR LF.
std::u16string WithCrLf(const std::u16string& text)
{
    std::u16string edit;
    edit.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\n') edit += u'\r';
        edit += c;
    }
    return edit;
}

DWORD LabelAlign(TTextAlign align)
{
    return align == TTextAlign::Right ? SS_RIGHT : align == TTextAlign::Center ? SS_CENTER : SS_LEFT;
}

// A multi-line edit takes Tab as text; the diary lets Tab move on, as the
// component library's memo does.
LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    LRESULT result = DefSubclassProc(memo, message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_TAB) result &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        result &= ~DLGC_HASSETSEL;  // focus by Tab leaves the text as it is
    }
    return result;
}

// The control's font at its window's DPI, and its items'.
void Letter(Record& control)
{
    control.hfont = FontFor(control.font, DpiOf(control));
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(control.hfont), TRUE);
    for (HWND item : control.items) SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(control.hfont), TRUE);
}

void Place(const Record& control)
{
    const RECT at = ScaledRect(control.bounds, DpiOf(control));
    SetWindowPos(control.window, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeItems(control);
}

// The program changes the memo's text: no player's edit to report.
template <class Change>
void Syncing(Record& memo, Change change)
{
    memo.syncing = true;
    change();
    memo.syncing = false;
}

}  // namespace

void Relayout(const Record& form)
{
    for (TWidget widget : form.controls)
        if (Record* control = RecordOf(widget)) {
            Letter(*control);
            Place(*control);
        }
}

}  // namespace native

using namespace native;

void Win32Backend::MakeControl(TWidget formWidget, TWidget widget, const TControlView& view)
{
    Record* form = RecordOf(formWidget);
    if (!form) return;
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD;
    DWORD ex = 0;
    if (view.visible) style |= WS_VISIBLE;
    if (!view.enabled) style |= WS_DISABLED;
    std::u16string text = view.text;
    switch (view.kind) {
    case TWidgetKind::Label: style |= SS_NOPREFIX | LabelAlign(view.align); break;  // plain text
    case TWidgetKind::Button:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        text = EscapeAmpersands(text);
        break;
    case TWidgetKind::RadioGroup:
        windowClass = L"BUTTON";
        style |= BS_GROUPBOX;
        text = EscapeAmpersands(text);
        break;
    case TWidgetKind::Memo:
        windowClass = L"EDIT";
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;
        ex = WS_EX_CLIENTEDGE;
        text = WithCrLf(text);
        break;
    case TWidgetKind::Picture: windowClass = PictureClass(); break;
    }
    Record control;
    control.kind = view.kind;
    control.parent = formWidget;
    control.bounds = view.bounds;
    control.font = view.font;
    control.hfont = FontFor(view.font, form->dpi);
    control.itemBounds = view.itemBounds;
    control.checked = view.checked;
    const RECT at = ScaledRect(view.bounds, form->dpi);
    // Its record comes after it: the memo's change notice for the text it
    // is made with finds no one to tell.
    HWND window = CreateWindowExW(ex, windowClass, WideText(text), style, at.left, at.top, at.right - at.left,
                                  at.bottom - at.top, form->window, nullptr, GetModuleHandleW(nullptr), nullptr);
    control.widget = widget;
    control.window = window;
    Record& kept = NewRecord(widget, window) = std::move(control);
    form->controls.push_back(widget);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(kept.hfont), FALSE);
    if (view.kind == TWidgetKind::Memo) SetWindowSubclass(window, MemoProc, 1, 0);
    if (view.kind == TWidgetKind::Picture) AnnotateRole(window, ROLE_SYSTEM_GRAPHIC);
    if (view.kind == TWidgetKind::RadioGroup) {
        for (std::size_t i = 0; i < view.items.size(); ++i)
            MakeItem(kept, nullptr, view.items[i], static_cast<int>(i) == view.checked);
        ArrangeItems(kept);
    }
    // Windows reads a control's text by itself; a screen reader is told
    // only what goes beyond it.
    SetAccessibleName(widget, view.accessibleName);
    SetAccessibleDescription(widget, view.accessibleDescription);
    SetHeard(widget, view.heard);
}

void Win32Backend::DestroyControl(TWidget widget)
{
    Record* control = RecordOf(widget);
    if (!control) return;
    if (Record* form = RecordOf(control->parent))
        form->controls.erase(std::remove(form->controls.begin(), form->controls.end(), widget), form->controls.end());
    HWND window = control->window;
    for (HWND item : control->items) DestroyWindow(item);
    ForgetRecord(widget);
    DestroyWindow(window);
}

void Win32Backend::SetBounds(TWidget widget, const TBounds& bounds)
{
    Record* control = RecordOf(widget);
    if (!control) return;
    control->bounds = bounds;
    Place(*control);
}

void Win32Backend::SetEnabled(TWidget widget, bool enabled)
{
    Record* control = RecordOf(widget);
    if (!control) return;
    EnableWindow(control->window, enabled);
    for (HWND item : control->items) EnableWindow(item, enabled);
}

void Win32Backend::SetVisible(TWidget widget, bool visible)
{
    Record* control = RecordOf(widget);
    if (!control) return;
    ShowWindow(control->window, visible ? SW_SHOWNA : SW_HIDE);
    for (HWND item : control->items) ShowWindow(item, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Backend::SetFont(TWidget widget, const TShownFont& font)
{
    Record* control = RecordOf(widget);
    if (!control) return;
    control->font = font;
    Letter(*control);
    // A label's colour comes with its next painting.
    InvalidateRect(control->window, nullptr, TRUE);
}

void Win32Backend::SetText(TWidget widget, const std::u16string& text)
{
    const Record* control = RecordOf(widget);
    if (!control) return;
    const bool accessKeys = control->kind == TWidgetKind::Button || control->kind == TWidgetKind::RadioGroup;
    SetWindowTextW(control->window, WideText(accessKeys ? EscapeAmpersands(text) : text));
}

void Win32Backend::SetAlignment(TWidget widget, TTextAlign align)
{
    const Record* label = RecordOf(widget);
    if (!label) return;
    LONG_PTR style = GetWindowLongPtrW(label->window, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
    SetWindowLongPtrW(label->window, GWL_STYLE, style | static_cast<LONG_PTR>(LabelAlign(align)));
    InvalidateRect(label->window, nullptr, TRUE);
}

void Win32Backend::SetMemoText(TWidget widget, const std::u16string& text)
{
    Record* memo = RecordOf(widget);
    if (!memo) return;
    Syncing(*memo, [&] { SetWindowTextW(memo->window, WideText(WithCrLf(text))); });
}

void Win32Backend::AppendMemoLine(TWidget widget, const std::u16string& line)
{
    Record* memo = RecordOf(widget);
    if (!memo) return;
    Syncing(*memo, [&] {
        const int end = GetWindowTextLengthW(memo->window);
        SendMessageW(memo->window, EM_SETSEL, end, end);
        const std::u16string added = u"\r\n" + line;
        SendMessageW(memo->window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(WideText(added)));
    });
}
