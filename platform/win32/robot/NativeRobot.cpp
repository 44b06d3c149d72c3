// <windows.h> first: the other Windows headers build on it.
#include "platform/win32/Widgets.h"

#include <oleacc.h>

#include <algorithm>

#include "platform/win32/robot/NativeRobot.h"

namespace native::robot {

namespace {

HWND Handle(Window window) { return static_cast<HWND>(window); }

std::wstring Wide(const std::u16string& text) { return {text.begin(), text.end()}; }
std::u16string Utf16(const std::wstring& text) { return {text.begin(), text.end()}; }

// Our boxes are dialogs of the dialog manager's own class.
bool IsBox(HWND window)
{
    wchar_t name[8] = {};
    GetClassNameW(window, name, 8);
    return std::wstring(name) == L"#32770";
}

enum class Pumped { Nothing, Something, Quit };

Pumped Pump()
{
    Pumped pumped = Pumped::Nothing;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        pumped = Pumped::Something;
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that waits for it
            return Pumped::Quit;
        }
        // As the program's loop: the dialog manager has the keys.
        if (ToDialogManager(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return pumped;
}

void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

INPUT KeyInput(WORD key, bool up, bool extended = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

WORD VirtualKey(Key key)
{
    switch (key) {
    case Key::Tab: return VK_TAB;
    case Key::Return:
    case Key::Enter: return VK_RETURN;
    case Key::Escape: return VK_ESCAPE;
    case Key::Space: return VK_SPACE;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Home: return VK_HOME;
    case Key::V: return 'V';
    }
    return 0;
}

}  // namespace

Window WindowOf(TWidget widget)
{
    const Record* record = RecordOf(widget);
    return record ? record->window : nullptr;
}

void Settle()
{
    // Input goes through Windows (Wine's server) before it reaches the
    // queue, and the window system answers some calls later: pump until
    // two short waits in a row bring nothing. The program ending leaves
    // the rest to the loop that waits for it.
    for (int quiet = 0; quiet < 2;) {
        switch (Pump()) {
        case Pumped::Quit: return;
        case Pumped::Something: quiet = 0; break;
        case Pumped::Nothing: ++quiet; break;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

void WaitForInput() { MsgWaitForMultipleObjectsEx(0, nullptr, 50, QS_ALLINPUT, MWMO_INPUTAVAILABLE); }

void Click(Window window, bool onTheLeft)
{
    // The press and the release go to the window itself, as Windows sends
    // them to the window under the pointer; and as Windows, only to a
    // window that is shown and takes input, in a window that does. Sent,
    // not posted: what the click opens runs before anything queued.
    if (!TakesInput(window)) return;
    HWND handle = Handle(window);
    RECT client;
    GetClientRect(handle, &client);
    const int x = onTheLeft ? client.bottom / 2 : client.right / 2, y = client.bottom / 2;
    const LPARAM at = MAKELPARAM(x, y);
    SendMessageW(handle, WM_MOUSEMOVE, 0, at);
    SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(handle, WM_LBUTTONUP, 0, at);
    Settle();
}

void Focus(Window window)
{
    HWND root = GetAncestor(Handle(window), GA_ROOT);
    SetForegroundWindow(root);
    SetActiveWindow(root);
    SetFocus(Handle(window));
    Settle();
}

void PressKey(Key key, unsigned modifiers)
{
    std::vector<INPUT> inputs;
    if (modifiers & Shift) inputs.push_back(KeyInput(VK_SHIFT, false));
    if (modifiers & Control) inputs.push_back(KeyInput(VK_CONTROL, false));
    const bool extended = (modifiers & Keypad) || key == Key::Up || key == Key::Down || key == Key::Home;
    inputs.push_back(KeyInput(VirtualKey(key), false, extended && key != Key::Return));
    inputs.push_back(KeyInput(VirtualKey(key), true, extended && key != Key::Return));
    if (modifiers & Control) inputs.push_back(KeyInput(VK_CONTROL, true));
    if (modifiers & Shift) inputs.push_back(KeyInput(VK_SHIFT, true));
    Send(inputs);
}

void Close(Window window)
{
    PostMessageW(Handle(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    Settle();
}

void Type(Window window, const std::u16string& text)
{
    // A multi-line edit breaks lines at CR LF, as Enter types them.
    std::wstring typed;
    for (char16_t c : text) {
        if (c == u'\n' && (GetWindowLongPtrW(Handle(window), GWL_STYLE) & ES_MULTILINE)) typed += L'\r';
        typed += static_cast<wchar_t>(c);
    }
    // Replacing the selection is what typing does, and unlike WM_SETTEXT a
    // multi-line edit reports it with EN_CHANGE.
    SendMessageW(Handle(window), EM_SETSEL, 0, -1);
    SendMessageW(Handle(window), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
    Settle();
}

std::u16string Text(Window window)
{
    HWND handle = Handle(window);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
    std::u16string result;
    for (wchar_t c : text)
        if (c != L'\r') result += static_cast<char16_t>(c);  // an edit control's line breaks are CR LF
    return result;
}

bool TakesInput(Window window)
{
    HWND handle = Handle(window);
    for (HWND at = handle; at; at = GetAncestor(at, GA_PARENT)) {
        if (!IsWindowEnabled(at)) return false;
        if (at == GetAncestor(handle, GA_ROOT)) break;
    }
    return IsWindowVisible(handle);
}

Window FocusWindow() { return GetFocus(); }

void SetClipboard(const std::u16string& text)
{
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    const std::wstring wide = Wide(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(wide.c_str(), wide.c_str() + wide.size() + 1, copy);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

Window OpenBox()
{
    struct Search {
        HWND found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            if (IsBox(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
                reinterpret_cast<Search*>(data)->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<Window> BoxButtons(Window box)
{
    std::vector<HWND> buttons;
    for (HWND child = GetWindow(Handle(box), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"Button") == 0) buttons.push_back(child);
    }
    std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return {buttons.begin(), buttons.end()};
}

Window BoxEdit(Window box) { return FindWindowExW(Handle(box), nullptr, L"Edit", nullptr); }

Window Owner(Window window) { return GetWindow(Handle(window), GW_OWNER); }

bool BlocksEveryWindow(Window box)
{
    struct Check {
        HWND box;
        bool blocks = true;
    } check{Handle(box)};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* check = reinterpret_cast<Check*>(data);
            Record* record = RecordOf(window);
            if (window != check->box && record && record->form && IsWindowVisible(window) && IsWindowEnabled(window))
                check->blocks = false;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&check));
    return check.blocks;
}

Rect ClientOnScreen(Window window)
{
    RECT client;
    GetClientRect(Handle(window), &client);
    POINT origin{0, 0};
    ClientToScreen(Handle(window), &origin);
    return {origin.x, origin.y, client.right, client.bottom};
}

Rect WindowRectOnScreen(Window window)
{
    RECT rect;
    GetWindowRect(Handle(window), &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

bool IsTopmost(Window window) { return GetWindowLongPtrW(Handle(window), GWL_EXSTYLE) & WS_EX_TOPMOST; }

bool IsFixedSize(Window window) { return !(GetWindowLongPtrW(Handle(window), GWL_STYLE) & WS_THICKFRAME); }

bool HasIcon(Window window)
{
    HWND handle = Handle(window);
    return SendMessageW(handle, WM_GETICON, ICON_BIG, 0) || GetClassLongPtrW(handle, GCLP_HICON);
}

bool IsShown(Window window) { return IsWindowVisible(Handle(window)); }

unsigned Dpi(Window window)
{
    const Record* record = RecordOf(Handle(window));
    return record ? DpiOf(*record) : GetDpiForWindow(Handle(window));
}

Accessible ReadAccessible(Window window)
{
    Accessible read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Handle(window), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return read;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(object->get_accRole(self, &value)) && value.vt == VT_I4) read.role = value.lVal;
    VariantClear(&value);
    if (SUCCEEDED(object->get_accState(self, &value)) && value.vt == VT_I4)
        read.invisible = value.lVal & STATE_SYSTEM_INVISIBLE;
    VariantClear(&value);
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text)) && text) read.name = Utf16(text);
    SysFreeString(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text)) && text) read.description = Utf16(text);
    SysFreeString(text);
    object->Release();
    return read;
}

bool TakesAccessibilityAnnotations()
{
    // Named through the annotations, does a scratch window read back so?
    // (Wine makes the service, and ignores what it is told.)
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))) ||
        !services)
        return false;
    HWND scratch = CreateWindowExW(0, L"STATIC", L"text", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    services->SetHwndPropStr(scratch, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, L"annotated");
    const bool takes = ReadAccessible(scratch).name == u"annotated";
    services->ClearHwndProps(scratch, OBJID_CLIENT, CHILDID_SELF, const_cast<MSAAPROPID*>(&PROPID_ACC_NAME), 1);
    DestroyWindow(scratch);
    services->Release();
    return takes;
}

std::string RoleName(long role)
{
    wchar_t name[128] = {};
    GetRoleTextW(static_cast<DWORD>(role), name, 128);
    std::string ascii;
    for (wchar_t* c = name; *c; ++c) ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
    return ascii;
}

std::vector<std::uint32_t> Grab(Window window, int& width, int& height)
{
    HWND handle = Handle(window);
    RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Settle();
    RECT client;
    GetClientRect(handle, &client);
    width = client.right;
    height = client.bottom;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    HDC screen = GetDC(handle);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* from = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = from[i] | 0xFF000000u;
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(handle, screen);
    return pixels;
}

namespace {

// Runs `measure` with the window's font chosen into a device context.
template <class Measure>
auto WithFont(HWND window, Measure measure)
{
    HDC dc = GetDC(window);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HGDIOBJ before = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    auto result = measure(dc);
    SelectObject(dc, before);
    ReleaseDC(window, dc);
    return result;
}

}  // namespace

std::u16string FontFace(Window window)
{
    return WithFont(Handle(window), [](HDC dc) {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        return Utf16(face);
    });
}

bool TextFits(Window window, const std::u16string& text, int room)
{
    return WithFont(Handle(window), [&](HDC dc) {
        RECT box{0, 0, 0, 0};
        const std::wstring wide = Wide(text);
        DrawTextW(dc, wide.c_str(), -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        RECT client;
        GetClientRect(Handle(window), &client);
        return box.right <= room && box.bottom <= client.bottom;
    });
}

std::vector<std::u16string> MemoLinesCut(Window memo)
{
    HWND edit = Handle(memo);
    RECT shown;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    std::vector<std::u16string> cut;
    const int lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    const int lineHeight = WithFont(edit, [](HDC dc) {
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        return static_cast<int>(metrics.tmHeight);
    });
    const int first = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    for (int line = 0; line < lines; ++line) {
        const int top = shown.top + (line - first) * lineHeight;
        if (top >= shown.top && top + lineHeight <= shown.bottom) continue;
        wchar_t text[512] = {};
        *reinterpret_cast<WORD*>(text) = 511;
        const LRESULT length =
            SendMessageW(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        cut.push_back(u"memo line " + Utf16(std::to_wstring(line + 1)) + u" \"" +
                      Utf16(std::wstring(text, static_cast<std::size_t>(length))) + u"\"");
    }
    return cut;
}

std::vector<Window> Items(Window group)
{
    Record* record = RecordOf(Handle(group));
    if (!record) return {};
    return {record->items.begin(), record->items.end()};
}

}  // namespace native::robot
