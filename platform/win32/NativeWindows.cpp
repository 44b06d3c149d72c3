// The windows and their controls, laid out in design pixels scaled by each
// window's DPI, and what the player does to them.
// <windows.h> first: the other Windows headers build on it.
#include "platform/win32/NativeShared.h"

#include <commctrl.h>
#include <oleacc.h>
#include <shellscalingapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace native {

const wchar_t FormClass[] = L"PotterinkoForm";
const wchar_t PictureClass[] = L"PotterinkoPicture";

namespace {

std::map<HWND, Record>& Records()
{
    static std::map<HWND, Record> records;
    return records;
}

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// ---- Fonts

bool FaceInstalled(const std::wstring& face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

}  // namespace

std::wstring StandInFace(const Font& font)
{
    // The face the windows name where Windows has it (a Japanese Windows
    // has the gothic one), else the first stand-in, which the program
    // brings along. Asked once a face: listing the fonts is slow.
    static std::map<std::u16string, std::wstring> resolved;
    auto found = resolved.find(font.face);
    if (found != resolved.end()) return found->second;
    std::wstring face = Wide(font.face);
    if (!font.standIns.empty() && !FaceInstalled(face)) face = Wide(font.standIns.front());
    return resolved[font.face] = face;
}

HFONT MakeFont(const Font& font, UINT dpi)
{
    LOGFONTW logFont{};
    logFont.lfHeight = -Scaled(font.height, dpi);  // the character height, as the design gives it
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic;
    logFont.lfUnderline = font.underline;
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    logFont.lfQuality = CLEARTYPE_QUALITY;
    StandInFace(font).copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&logFont);
}

namespace {

struct FontKey {
    std::u16string face;
    int height;
    bool bold, italic, underline;
    UINT dpi;
    auto operator<=>(const FontKey&) const = default;
};

std::map<FontKey, HFONT>& Fonts()
{
    static std::map<FontKey, HFONT> fonts;
    return fonts;
}

}  // namespace

HFONT FontFor(const Font& font, UINT dpi)
{
    const FontKey key{font.face, font.height, font.bold, font.italic, font.underline, dpi};
    auto found = Fonts().find(key);
    if (found != Fonts().end()) return found->second;
    return Fonts()[key] = MakeFont(font, dpi);
}

void ForgetFonts()
{
    for (auto& [key, font] : Fonts()) DeleteObject(font);
    Fonts().clear();
}

HDC MeasuringDc()
{
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

int TextHeight(HFONT font)
{
    HDC dc = MeasuringDc();
    HGDIOBJ before = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    return metrics.tmHeight;
}

// ---- Records

Record* RecordOf(HWND window)
{
    auto found = Records().find(window);
    return found == Records().end() ? nullptr : &found->second;
}

Record& NewRecord(HWND window) { return Records()[window]; }

void ForgetRecord(HWND window) { Records().erase(window); }

UINT DpiOf(HWND window)
{
    // Kept in the form's record: asking Windows is a round trip under Wine.
    const Record* record = RecordOf(window);
    if (record && !record->form) record = RecordOf(GetParent(window));
    if (record && record->form) return record->dpi;
    UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi ? dpi : 96;
}

int Scaled(int designPixels, UINT dpi) { return MulDiv(designPixels, static_cast<int>(dpi), 96); }

namespace {

// ---- Layout at the window's DPI

void PlaceControl(HWND control, const Record& record)
{
    const UINT dpi = DpiOf(control);
    SetWindowPos(control, nullptr, Scaled(record.left, dpi), Scaled(record.top, dpi), Scaled(record.width, dpi),
                 Scaled(record.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    if (record.kind == Kind::RadioGroup) ArrangeItems(control);
}

void ApplyFont(HWND window, Record& record)
{
    if (!record.hasFont) return;
    HFONT font = FontFor(record.font, DpiOf(window));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    for (HWND item : record.items) SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    record.hfont = font;
}

DWORD FrameStyle(Frame frame)
{
    switch (frame) {
    case Frame::Single: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    case Frame::Dialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case Frame::Sizeable: return WS_OVERLAPPEDWINDOW;
    }
    return WS_OVERLAPPEDWINDOW;
}

void PlaceForm(HWND form, const Record& record)
{
    const UINT dpi = DpiOf(form);
    RECT frame{0, 0, Scaled(record.width, dpi), Scaled(record.height, dpi)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)), dpi);
    // The position is the client area's top-left corner, as the design gives it.
    SetWindowPos(form, nullptr, Scaled(record.left, dpi) + frame.left, Scaled(record.top, dpi) + frame.top,
                 frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every control of the form again, at the form's new DPI.
void Relayout(HWND form)
{
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (Record* record = RecordOf(child)) {
            ApplyFont(child, *record);
            PlaceControl(child, *record);
        }
}

Record* ControlRecord(HWND form, HWND child)
{
    Record* record = RecordOf(child);
    if (record) return record;
    // A radio item reports to its group.
    for (HWND sibling = GetWindow(form, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT))
        if (Record* group = RecordOf(sibling); group && group->kind == Kind::RadioGroup)
            if (std::find(group->items.begin(), group->items.end(), child) != group->items.end()) return group;
    return nullptr;
}

LRESULT OnCommand(HWND form, WPARAM wParam, LPARAM lParam)
{
    HWND child = reinterpret_cast<HWND>(lParam);
    const UINT code = HIWORD(wParam);
    // Enter: the dialog manager asks the window for its default command;
    // these windows have none, so Enter presses the focused button.
    if (!child && LOWORD(wParam) == IDOK) {
        HWND focus = GetFocus();
        if (Record* record = RecordOf(focus); record && record->kind == Kind::Button)
            SendMessageW(focus, BM_CLICK, 0, 0);
        return 0;
    }
    Record* record = child ? ControlRecord(form, child) : nullptr;
    if (!record || !record->events) return 0;
    if (record->kind == Kind::Button && code == BN_CLICKED) record->events->Clicked();
    if (record->kind == Kind::RadioGroup && code == BN_CLICKED) {
        auto at = std::find(record->items.begin(), record->items.end(), child);
        record->events->ItemChosen(static_cast<int>(at - record->items.begin()));
    }
    if (record->kind == Kind::Memo && code == EN_CHANGE && !record->syncing) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
        record->events->TextEdited(Utf16(text));
    }
    return 0;
}

LRESULT CALLBACK FormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // The program decides whether the window closes.
        if (Record* record = RecordOf(form); record && record->events) record->events->CloseRequested();
        return 0;
    case WM_COMMAND: return OnCommand(form, wParam, lParam);
    case WM_ACTIVATE: {
        // As a dialog: activated, the window gives the focus back to the
        // control that had it, or at first to its first tab stop.
        Record* record = RecordOf(form);
        if (!record) break;
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(form, focus)) record->lastFocus = focus;
        } else if (!HIWORD(wParam)) {  // not minimized
            HWND to = record->lastFocus && IsChild(form, record->lastFocus) && IsWindowVisible(record->lastFocus) &&
                              IsWindowEnabled(record->lastFocus)
                          ? record->lastFocus
                          : GetNextDlgTabItem(form, nullptr, FALSE);
            if (to) SetFocus(to);
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        // A label's own colour, on the window's face.
        HDC dc = reinterpret_cast<HDC>(wParam);
        Record* record = RecordOf(reinterpret_cast<HWND>(lParam));
        SetBkMode(dc, TRANSPARENT);
        if (record && record->hasFont && !record->font.windowText) SetTextColor(dc, record->font.colour);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: {
        // Moved to a screen of another DPI: the size Windows suggests, and
        // everything inside laid out and lettered again.
        if (Record* record = RecordOf(form)) record->dpi = HIWORD(wParam);
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(form, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        Relayout(form);
        if (Record* record = RecordOf(form); record && record->events) record->events->DpiChanged();
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(form, message, wParam, lParam);
}

// ---- The picture: its bitmap unscaled at a whole factor, each pixel an
// exact square block; at a fractional one, blocks up to the next whole
// factor, then smoothly down to the screen's size, which softens only the
// blocks' edges.

void PaintPicture(HWND picture, HDC dc)
{
    Record* record = RecordOf(picture);
    if (!record || !record->pixels || record->pixelWidth <= 0 || record->pixelHeight <= 0) return;
    const UINT dpi = DpiOf(picture);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = record->pixelWidth;
    info.bmiHeader.biHeight = -record->pixelHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int width = Scaled(record->pixelWidth, dpi), height = Scaled(record->pixelHeight, dpi);
    if (dpi % 96 == 0) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, width, height, 0, 0, record->pixelWidth, record->pixelHeight, record->pixels, &info,
                      DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    const int whole = static_cast<int>((dpi + 95) / 96);
    HDC blocks = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, record->pixelWidth * whole, record->pixelHeight * whole);
    HGDIOBJ before = SelectObject(blocks, bitmap);
    SetStretchBltMode(blocks, COLORONCOLOR);
    StretchDIBits(blocks, 0, 0, record->pixelWidth * whole, record->pixelHeight * whole, 0, 0, record->pixelWidth,
                  record->pixelHeight, record->pixels, &info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, width, height, blocks, 0, 0, record->pixelWidth * whole, record->pixelHeight * whole, SRCCOPY);
    SelectObject(blocks, before);
    DeleteObject(bitmap);
    DeleteDC(blocks);
}

LRESULT CALLBACK PictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(picture, &paint);
        PaintPicture(picture, dc);
        EndPaint(picture, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;  // the picture covers what it shows
    return DefWindowProcW(picture, message, wParam, lParam);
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

void RegisterClasses()
{
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = Instance();
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.hIcon = LoadIconW(Instance(), L"MAINICON");
    form.lpszClassName = FormClass;
    RegisterClassExW(&form);
    WNDCLASSEXW picture{};
    picture.cbSize = sizeof picture;
    picture.lpfnWndProc = PictureProc;
    picture.hInstance = Instance();
    picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    picture.lpszClassName = PictureClass;
    RegisterClassExW(&picture);
}

}  // namespace

// ---- Radio groups: the frame and its items are siblings in the form, the
// items over the frame, so that the form hears their clicks.

void ArrangeItems(HWND group)
{
    Record* record = RecordOf(group);
    if (!record || record->items.empty()) return;
    const UINT dpi = DpiOf(group);
    const int left = Scaled(record->left, dpi), top = Scaled(record->top, dpi);
    const std::vector<Rect> items =
        ItemLayoutRule()(Scaled(record->width, dpi), Scaled(record->height, dpi), TextHeight(record->hfont),
                         static_cast<int>(record->items.size()), static_cast<int>(dpi));
    for (std::size_t i = 0; i < items.size(); ++i)
        SetWindowPos(record->items[i], nullptr, left + items[i].left, top + items[i].top, items[i].width,
                     items[i].height, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// One radio item, placed after `after` in the tab order, lettered and
// enabled and shown as its group is. The first item starts the group for
// the arrow keys; Tab stops at the checked one (CheckItem).
HWND MakeItem(HWND frame, Record& record, HWND after, const std::u16string& text, bool checked)
{
    const bool first = record.items.empty();
    const DWORD frameStyle = static_cast<DWORD>(GetWindowLongPtrW(frame, GWL_STYLE));
    DWORD style = WS_CHILD | BS_AUTORADIOBUTTON | (frameStyle & (WS_VISIBLE | WS_DISABLED));
    if (first) style |= WS_GROUP;
    if (checked || (first && record.checked < 0)) style |= WS_TABSTOP;
    HWND item = CreateWindowExW(0, L"BUTTON", Wide(text).c_str(), style, 0, 0, 0, 0, GetParent(frame), nullptr,
                                Instance(), nullptr);
    if (after) SetWindowPos(item, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (record.hfont) SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(record.hfont), FALSE);
    if (checked) SendMessageW(item, BM_SETCHECK, BST_CHECKED, 0);
    record.items.push_back(item);
    return item;
}

}  // namespace

void AddItem(Window group, const std::u16string& text)
{
    HWND frame = static_cast<HWND>(group);
    Record* record = RecordOf(frame);
    // Made after the form's last control, the item is moved to its place:
    // after the group's other items.
    MakeItem(frame, *record, record->items.empty() ? frame : record->items.back(), text, false);
    ArrangeItems(frame);
}

void ClearItems(Window group)
{
    Record* record = RecordOf(static_cast<HWND>(group));
    for (HWND item : record->items) ::DestroyWindow(item);
    record->items.clear();
}

void CheckItem(Window group, int index)
{
    Record* record = RecordOf(static_cast<HWND>(group));
    record->checked = index;
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        HWND item = record->items[i];
        const bool checked = static_cast<int>(i) == index;
        // Only what changes: each change repaints the item, and a style
        // change goes all the way to the window system.
        if ((SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED) != checked)
            SendMessageW(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        // Tab stops at the checked item, or the first while none is.
        const bool stop = checked || (index < 0 && i == 0);
        const LONG_PTR style = GetWindowLongPtrW(item, GWL_STYLE);
        if (((style & WS_TABSTOP) != 0) != stop)
            SetWindowLongPtrW(item, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

// ---- Forms

namespace {

// The DPI of the screen at a point in design pixels, before any window
// stands there.
UINT DpiAt(int left, int top)
{
    UINT x = 96, y = 96;
    HMONITOR monitor = MonitorFromPoint(POINT{left, top}, MONITOR_DEFAULTTOPRIMARY);
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y))) return 96;
    return x;
}

DWORD ExStyle(Frame frame, bool stayOnTop)
{
    DWORD ex = WS_EX_CONTROLPARENT;
    if (frame == Frame::Dialog) ex |= WS_EX_DLGMODALFRAME;
    if (stayOnTop) ex |= WS_EX_TOPMOST;
    return ex;
}

// The window's outer rectangle for its client area at the design place
// and size.
RECT OuterRect(const Record& record, DWORD style, DWORD ex, UINT dpi)
{
    RECT frame{0, 0, Scaled(record.width, dpi), Scaled(record.height, dpi)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, ex, dpi);
    // The position is the client area's top-left corner, as the design gives it.
    OffsetRect(&frame, Scaled(record.left, dpi), Scaled(record.top, dpi));
    return frame;
}

}  // namespace

Window CreateForm(Events* events, const FormState& state)
{
    RegisterClasses();
    Record record;
    record.form = true;
    record.events = events;
    record.left = state.left;
    record.top = state.top;
    record.width = state.clientWidth;
    record.height = state.clientHeight;
    record.dpi = DpiAt(state.left, state.top);
    DWORD style = FrameStyle(state.frame);
    if (!state.enabled) style |= WS_DISABLED;
    const DWORD ex = ExStyle(state.frame, state.stayOnTop);
    const RECT outer = OuterRect(record, style, ex, record.dpi);
    HWND form =
        CreateWindowExW(ex, FormClass, Wide(state.caption).c_str(), style, outer.left, outer.top,
                        outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, Instance(), nullptr);
    Record& kept = NewRecord(form) = record;
    AnnotateRole(form, state.frame == Frame::Dialog ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_WINDOW);
    // A screen of another DPI than the one asked about (several screens):
    // laid out again for the one it stands on.
    if (const UINT dpi = GetDpiForWindow(form); dpi && dpi != kept.dpi) {
        kept.dpi = dpi;
        PlaceForm(form, kept);
    }
    return form;
}

void SetFrame(Window window, Frame frame, bool stayOnTop)
{
    HWND form = static_cast<HWND>(window);
    const LONG_PTR kept = GetWindowLongPtrW(form, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED);
    SetWindowLongPtrW(form, GWL_STYLE, static_cast<LONG_PTR>(FrameStyle(frame)) | kept);
    LONG_PTR ex = GetWindowLongPtrW(form, GWL_EXSTYLE) | WS_EX_CONTROLPARENT;
    ex = frame == Frame::Dialog ? ex | WS_EX_DLGMODALFRAME : ex & ~WS_EX_DLGMODALFRAME;
    SetWindowLongPtrW(form, GWL_EXSTYLE, ex);
    SetWindowPos(form, stayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AnnotateRole(form, frame == Frame::Dialog ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_WINDOW);
    if (Record* record = RecordOf(form)) PlaceForm(form, *record);
}

void SetFormBounds(Window window, int left, int top, int clientWidth, int clientHeight)
{
    HWND form = static_cast<HWND>(window);
    Record* record = RecordOf(form);
    record->left = left;
    record->top = top;
    record->width = clientWidth;
    record->height = clientHeight;
    PlaceForm(form, *record);
}

void ShowForm(Window window, Window owner)
{
    HWND form = static_cast<HWND>(window);
    // Any other window belongs to the main one: it stays above it, and
    // goes with it.
    if (owner && owner != window) SetWindowLongPtrW(form, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    ShowWindow(form, SW_SHOW);
    SetForegroundWindow(form);
    // The window opens with the focus on its first tab stop.
    if (!GetFocus() || GetAncestor(GetFocus(), GA_ROOT) != form)
        if (HWND first = GetNextDlgTabItem(form, nullptr, FALSE)) SetFocus(first);
}

void Destroy(Window window)
{
    HWND handle = static_cast<HWND>(window);
    Record* record = RecordOf(handle);
    // A control of a form on its way goes with the form.
    const Record* form = record && !record->form ? RecordOf(GetParent(handle)) : nullptr;
    const bool withForm = form && form->destroying;
    if (record && !withForm)
        for (HWND item : record->items) ::DestroyWindow(item);
    ForgetRecord(handle);
    if (!withForm) ::DestroyWindow(handle);
}

void BeginDestroyForm(Window window)
{
    if (Record* record = RecordOf(static_cast<HWND>(window))) record->destroying = true;
}

// ---- Controls

Window CreateControl(Window window, const ControlState& state, Events* events)
{
    RegisterClasses();
    HWND form = static_cast<HWND>(window);
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD;
    DWORD ex = 0;
    if (state.visible) style |= WS_VISIBLE;
    if (!state.enabled) style |= WS_DISABLED;
    std::wstring text = Wide(state.text);
    switch (state.kind) {
    case Kind::Label:
        // Plain text: "&" shows as itself.
        style |= SS_NOPREFIX | (state.align == Align::Right    ? SS_RIGHT
                                : state.align == Align::Center ? SS_CENTER
                                                               : SS_LEFT);
        break;
    case Kind::Button:
        windowClass = L"BUTTON";
        style |= BS_PUSHBUTTON | WS_TABSTOP;
        break;
    case Kind::RadioGroup:
        windowClass = L"BUTTON";
        style |= BS_GROUPBOX;
        break;
    case Kind::Memo:
        windowClass = L"EDIT";
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;
        ex = WS_EX_CLIENTEDGE;
        text.clear();
        for (char16_t c : state.text) {
            if (c == u'\n') text += L'\r';
            text += static_cast<wchar_t>(c);
        }
        break;
    case Kind::Picture: windowClass = PictureClass; break;
    }
    Record record;
    record.kind = state.kind;
    record.events = events;
    record.left = state.left;
    record.top = state.top;
    record.width = state.width;
    record.height = state.height;
    record.font = state.font;
    record.hasFont = true;
    record.pixels = state.pixels;
    record.pixelWidth = state.pixelWidth;
    record.pixelHeight = state.pixelHeight;
    const UINT dpi = DpiOf(form);
    record.hfont = FontFor(state.font, dpi);
    // The memo's text is set before its record exists: its change notice
    // then finds no one to tell.
    HWND control =
        CreateWindowExW(ex, windowClass, text.c_str(), style, Scaled(state.left, dpi), Scaled(state.top, dpi),
                        Scaled(state.width, dpi), Scaled(state.height, dpi), form, nullptr, Instance(), nullptr);
    Record& kept = NewRecord(control) = record;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(kept.hfont), FALSE);
    if (state.kind == Kind::Memo) SetWindowSubclass(control, MemoProc, 1, 0);
    if (state.kind == Kind::Picture) AnnotateRole(control, ROLE_SYSTEM_GRAPHIC);
    if (state.kind == Kind::RadioGroup) {
        kept.checked = state.checked;
        for (std::size_t i = 0; i < state.items.size(); ++i)
            MakeItem(control, kept, nullptr, state.items[i], static_cast<int>(i) == state.checked);
        ArrangeItems(control);
    }
    return control;
}

void SetBounds(Window window, int left, int top, int width, int height)
{
    HWND control = static_cast<HWND>(window);
    Record* record = RecordOf(control);
    record->left = left;
    record->top = top;
    record->width = width;
    record->height = height;
    PlaceControl(control, *record);
}

void SetText(Window window, const std::u16string& text)
{
    HWND handle = static_cast<HWND>(window);
    SetWindowTextW(handle, Wide(text).c_str());
}

void SetFont(Window window, const Font& font)
{
    HWND handle = static_cast<HWND>(window);
    Record* record = RecordOf(handle);
    record->font = font;
    record->hasFont = true;
    ApplyFont(handle, *record);
    if (record->kind == Kind::RadioGroup) ArrangeItems(handle);
    InvalidateRect(handle, nullptr, TRUE);
}

void SetEnabled(Window window, bool enabled)
{
    HWND handle = static_cast<HWND>(window);
    EnableWindow(handle, enabled);
    if (Record* record = RecordOf(handle))
        for (HWND item : record->items) EnableWindow(item, enabled);
}

void SetVisible(Window window, bool visible)
{
    HWND handle = static_cast<HWND>(window);
    ShowWindow(handle, visible ? SW_SHOWNA : SW_HIDE);
    if (Record* record = RecordOf(handle))
        for (HWND item : record->items) ShowWindow(item, visible ? SW_SHOWNA : SW_HIDE);
}

void SetAlignment(Window label, Align align)
{
    HWND handle = static_cast<HWND>(label);
    LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
    style |= align == Align::Right ? SS_RIGHT : align == Align::Center ? SS_CENTER : SS_LEFT;
    SetWindowLongPtrW(handle, GWL_STYLE, style);
    InvalidateRect(handle, nullptr, TRUE);
}

void MeasureText(Window form, const Font& font, const std::u16string& text, int& width, int& height)
{
    const UINT dpi = DpiOf(static_cast<HWND>(form));
    HDC dc = MeasuringDc();
    HGDIOBJ before = SelectObject(dc, FontFor(font, dpi));
    const std::wstring wide = Wide(text);
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, wide.empty() ? L" " : wide.c_str(), -1, &box, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, before);
    const int d = static_cast<int>(dpi);
    // Back to design pixels, rounding up: the text must fit whole.
    width = wide.empty() ? 0 : (box.right * 96 + d - 1) / d;
    height = (box.bottom * 96 + d - 1) / d;
}

void SetMemoText(Window memo, const std::u16string& text)
{
    HWND handle = static_cast<HWND>(memo);
    Record* record = RecordOf(handle);
    record->syncing = true;
    std::wstring wide;
    for (char16_t c : text) {
        if (c == u'\n') wide += L'\r';
        wide += static_cast<wchar_t>(c);
    }
    SetWindowTextW(handle, wide.c_str());
    record->syncing = false;
}

bool MemoIsEmpty(Window memo) { return GetWindowTextLengthW(static_cast<HWND>(memo)) == 0; }

void AppendMemoLine(Window memo, const std::u16string& line)
{
    HWND handle = static_cast<HWND>(memo);
    Record* record = RecordOf(handle);
    record->syncing = true;
    const int end = GetWindowTextLengthW(handle);
    SendMessageW(handle, EM_SETSEL, end, end);
    const std::wstring added = L"\r\n" + Wide(line);
    SendMessageW(handle, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
    record->syncing = false;
}

void SetPicture(Window picture, const std::uint32_t* pixels, int width, int height)
{
    Record* record = RecordOf(static_cast<HWND>(picture));
    record->pixels = pixels;
    record->pixelWidth = width;
    record->pixelHeight = height;
    InvalidateRect(static_cast<HWND>(picture), nullptr, FALSE);
}

void PictureChanged(Window picture) { InvalidateRect(static_cast<HWND>(picture), nullptr, FALSE); }

void SetTabOrder(Window window, const std::vector<Window>& stops)
{
    // The dialog manager moves through the controls in their Z order.
    HWND after = HWND_TOP;
    for (Window stop : stops) {
        HWND control = static_cast<HWND>(stop);
        SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = control;
        if (Record* record = RecordOf(control))
            for (HWND item : record->items) {
                SetWindowPos(item, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                after = item;
            }
    }
    (void)window;
}

}  // namespace native
