// Radio groups: the group box and its radio buttons are siblings in the
// window, the buttons over the box, so that the window hears their clicks;
// the buttons stand where the core places them.
#include "platform/win32/Widgets.h"

#include "platform/win32/Backend.h"

namespace native {

void ArrangeItems(const Record& group)
{
    if (group.items.empty()) return;
    const UINT dpi = DpiOf(group);
    const RECT frame = ScaledRect(group.bounds, dpi);
    for (std::size_t i = 0; i < group.items.size() && i < group.itemBounds.size(); ++i) {
        const RECT at = ScaledRect(group.itemBounds[i], dpi);
        SetWindowPos(group.items[i], nullptr, frame.left + at.left, frame.top + at.top, at.right - at.left,
                     at.bottom - at.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HWND MakeItem(Record& group, HWND after, const std::u16string& text, bool checked)
{
    // The first item starts the group for the arrow keys; Tab stops at the
    // checked one (CheckItem), or the first while none is.
    const bool first = group.items.empty();
    const DWORD frameStyle = static_cast<DWORD>(GetWindowLongPtrW(group.window, GWL_STYLE));
    DWORD style = WS_CHILD | BS_AUTORADIOBUTTON | (frameStyle & (WS_VISIBLE | WS_DISABLED));
    if (first) style |= WS_GROUP;
    if (checked || (first && group.checked < 0)) style |= WS_TABSTOP;
    const Record* form = RecordOf(group.parent);
    HWND item =
        CreateWindowExW(0, L"BUTTON", WideText(EscapeAmpersands(text)), style, 0, 0, 0, 0,
                        form ? form->window : GetParent(group.window), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (after) SetWindowPos(item, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(group.hfont), FALSE);
    if (checked) SendMessageW(item, BM_SETCHECK, BST_CHECKED, 0);
    NewItem(group, item);
    return item;
}

}  // namespace native

using namespace native;

void Win32Backend::AddItem(TWidget widget, const std::u16string& text)
{
    Record* group = RecordOf(widget);
    if (!group) return;
    // Made after the window's last control, the item moves to its place
    // in the tab order: after the group's other items.
    MakeItem(*group, group->items.empty() ? group->window : group->items.back(), text, false);
}

void Win32Backend::ClearItems(TWidget widget)
{
    Record* group = RecordOf(widget);
    if (!group) return;
    for (HWND item : group->items) DestroyWindow(item);
    ForgetItems(*group);
    group->checked = -1;
}

void Win32Backend::PlaceItems(TWidget widget, const std::vector<TBounds>& items)
{
    Record* group = RecordOf(widget);
    if (!group) return;
    group->itemBounds = items;
    ArrangeItems(*group);
}

void Win32Backend::CheckItem(TWidget widget, int index)
{
    Record* group = RecordOf(widget);
    if (!group) return;
    group->checked = index;
    for (std::size_t i = 0; i < group->items.size(); ++i) {
        HWND item = group->items[i];
        const bool checked = static_cast<int>(i) == index;
        // Only what changes: each change repaints the item, and a style
        // change goes all the way to the window system.
        if ((SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED) != checked)
            SendMessageW(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        const bool stop = checked || (index < 0 && i == 0);
        const LONG_PTR style = GetWindowLongPtrW(item, GWL_STYLE);
        if (((style & WS_TABSTOP) != 0) != stop)
            SetWindowLongPtrW(item, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}
