#include "platform/win32/Widgets.h"

#include <algorithm>
#include <map>

namespace native {

namespace {

std::map<TWidget, Record>& Records()
{
    static std::map<TWidget, Record> records;
    return records;
}

// Which widget each window of ours shows (a radio item: its group's). Kept
// here rather than in the window's own data: under Wine setting that is a
// round trip to the window server.
std::map<HWND, TWidget>& Windows()
{
    static std::map<HWND, TWidget> windows;
    return windows;
}

}  // namespace

Record& NewRecord(TWidget widget, HWND window)
{
    Record& record = Records()[widget];
    record.widget = widget;
    record.window = window;
    Windows()[window] = widget;
    return record;
}

void NewItem(Record& group, HWND item)
{
    group.items.push_back(item);
    Windows()[item] = group.widget;
}

void ForgetItems(Record& group)
{
    for (HWND item : group.items) Windows().erase(item);
    group.items.clear();
}

Record* RecordOf(TWidget widget)
{
    auto found = Records().find(widget);
    return found == Records().end() ? nullptr : &found->second;
}

Record* RecordOf(HWND window)
{
    auto found = Windows().find(window);
    return found == Windows().end() ? nullptr : RecordOf(found->second);
}

void ForgetRecord(TWidget widget)
{
    if (Record* record = RecordOf(widget)) {
        ForgetItems(*record);
        Windows().erase(record->window);
    }
    Records().erase(widget);
}

void ForEachForm(const std::function<void(Record&)>& visit)
{
    for (auto& [widget, record] : Records())
        if (record.form) visit(record);
}

UINT DpiOf(const Record& record)
{
    // Kept in the window's record: asking Windows is a round trip under Wine.
    if (record.form) return record.dpi;
    const Record* form = RecordOf(record.parent);
    return form ? form->dpi : 96;
}

int Scaled(int designPixels, UINT dpi) { return MulDiv(designPixels, static_cast<int>(dpi), 96); }

RECT ScaledRect(const TBounds& bounds, UINT dpi)
{
    // The size scaled on its own: a picture of that size fills it exactly.
    const int left = Scaled(bounds.left, dpi), top = Scaled(bounds.top, dpi);
    return {left, top, left + Scaled(bounds.width, dpi), top + Scaled(bounds.height, dpi)};
}

std::u16string TextOf(HWND window)
{
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
    return text;
}

}  // namespace native
