// The floor for start-up on Windows: a plain Win32 program that makes,
// shows and paints a window with the kinds of controls, the fonts, the
// sizes and the texts of the game's main window as the player first sees
// it, then exits. Like the game, it loads the two bundled fonts privately
// from beside itself and carries the same resources (icon, manifest:
// common controls 6); what is left above it is the game's own work.
//
// Once its message loop runs, it paints whatever is still unpainted and
// closes, as the start-up probe does with the game's window, and reports
// its own CPU time to the bench as the probe does.
#include "bench/windows/ReportCpuTime.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <string>

namespace {

constexpr UINT PaintedAndDone = WM_APP + 1;
constexpr COLORREF Purple = RGB(128, 0, 128);

HWND mainWindow = nullptr;
HFONT windowFont, headingFont, bigButtonFont, diaryFont;
std::uint32_t pixels[192 * 176];

std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

bool FaceInstalled(const wchar_t* face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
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

// The faces the game ends up with: the system's gothic where a Japanese
// Windows has it, else the bundled one; the bundled rounded face.
HFONT Font(const wchar_t* face, int pixels, bool bold = false, bool underline = false)
{
    LOGFONTW logFont{};
    logFont.lfHeight = -pixels;
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfUnderline = underline;
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    logFont.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(logFont.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&logFont);
}

HWND Control(const wchar_t* windowClass, const wchar_t* text, DWORD style, int x, int y, int width, int height,
             HFONT font, DWORD ex = 0)
{
    HWND control = CreateWindowExW(ex, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                   mainWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

HWND heading[3];

LRESULT CALLBACK PictureProc(HWND picture, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(picture, &paint);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 192;
        info.bmiHeader.biHeight = -176;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, 0, 0, 192, 176, 0, 0, 192, 176, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
        EndPaint(picture, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(picture, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        for (HWND label : heading)
            if (reinterpret_cast<HWND>(lParam) == label) SetTextColor(dc, Purple);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case PaintedAndDone:
        // Everything shown and not yet painted is painted now, the
        // controls too; then the window closes as its close box does.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const std::wstring folder = ProgramFolder();
    for (const wchar_t* file : {L"ipagp.ttf", L"MTLmr3m.ttf"})
        AddFontResourceExW((folder + file).c_str(), FR_PRIVATE, nullptr);
    const wchar_t* gothic = FaceInstalled(L"ＭＳ Ｐゴシック") ? L"ＭＳ Ｐゴシック" : L"IPAPGothic";
    windowFont = Font(gothic, 12);
    headingFont = Font(gothic, 19, true, true);
    bigButtonFont = Font(gothic, 15, true);
    diaryFont = Font(L"MotoyaLMaru", 16);
    for (std::uint32_t& pixel : pixels) pixel = 0x80C0FF;

    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = WindowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.hIcon = LoadIconW(instance, L"MAINICON");
    form.lpszClassName = L"FloorWindow";
    RegisterClassExW(&form);
    WNDCLASSEXW picture{};
    picture.cbSize = sizeof picture;
    picture.lpfnWndProc = PictureProc;
    picture.hInstance = instance;
    picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    picture.lpszClassName = L"FloorPicture";
    RegisterClassExW(&picture);

    const DWORD style =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;  // the game's single frame
    RECT frame{0, 0, 346, 313};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    mainWindow =
        CreateWindowExW(WS_EX_CONTROLPARENT, L"FloorWindow", L"ぽてりんこ", style, 192 + frame.left, 107 + frame.top,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);

    heading[0] = Control(L"STATIC", L"０", SS_LEFT | SS_NOPREFIX, 144, 8, 15, 19, headingFont);
    heading[1] = Control(L"STATIC", L"なすこ", SS_LEFT | SS_NOPREFIX, 8, 8, 57, 19, headingFont);
    heading[2] = Control(L"STATIC", L"日め", SS_LEFT | SS_NOPREFIX, 160, 8, 40, 19, headingFont);
    Control(L"FloorPicture", L"", 0, 8, 48, 193, 177, windowFont);
    Control(L"BUTTON", L"会話", BS_PUSHBUTTON | WS_TABSTOP, 216, 8, 121, 33, bigButtonFont);
    Control(L"BUTTON", L"傘をさす", BS_PUSHBUTTON | WS_TABSTOP, 216, 40, 121, 33, bigButtonFont);
    Control(L"BUTTON", L"次の日へ >>", BS_PUSHBUTTON | WS_TABSTOP, 216, 200, 121, 25, windowFont);
    Control(L"BUTTON", L"やること", BS_GROUPBOX, 216, 80, 121, 113, windowFont);
    const wchar_t* actions[] = {L"いのる", L"水をあげる", L"ほったらかす"};
    for (int i = 0; i < 3; ++i) {
        HWND item = Control(L"BUTTON", actions[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 224,
                            98 + i * 30, 111, 30, windowFont);
        if (i == 0) SendMessageW(item, BM_SETCHECK, BST_CHECKED, 0);
    }
    Control(L"EDIT", L"\r\nなすびの種をうえてみた。\r\n雨の日も風の日も\r\n愛をもってそだてていこうね。",
            ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP, 8, 232, 329, 73, diaryFont, WS_EX_CLIENTEDGE);

    ShowWindow(mainWindow, SW_SHOW);
    SetForegroundWindow(mainWindow);
    PostMessageW(mainWindow, PaintedAndDone, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(mainWindow, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    for (const wchar_t* file : {L"ipagp.ttf", L"MTLmr3m.ttf"})
        RemoveFontResourceExW((folder + file).c_str(), FR_PRIVATE, nullptr);
    ReportCpuTime();
    return 0;
}
