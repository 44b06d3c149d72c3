// The application: DPI awareness, the common controls, COM, the bundled
// fonts; the message loop and the tasks posted to it; the end of a program
// that cannot go on.
#include "platform/win32/Widgets.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/win32/Backend.h"

namespace native {

namespace {

constexpr UINT RunPostedTask = WM_APP + 1;

HWND taskWindow = nullptr;  // a message-only window that runs the posted tasks
std::deque<std::function<void()>> tasks;
std::vector<std::wstring> loadedFonts;

LRESULT CALLBACK TaskProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RunPostedTask && !tasks.empty()) {
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        task();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The folder the program lies in: the bundled fonts lie beside it.
std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The fonts the program brings, for this process only: nothing is
// installed into Windows.
void LoadBundledFonts()
{
    const std::wstring folder = ProgramFolder();
    for (const wchar_t* file : {L"ipagp.ttf", L"MTLmr3m.ttf"}) {
        std::wstring path = folder + file;
        if (AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) > 0) loadedFonts.push_back(path);
    }
}

}  // namespace

bool ToDialogManager(MSG& message)
{
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (!root) return false;
    const Record* record = RecordOf(root);
    return ((record && record->form) || root == BoxWindow()) && IsDialogMessageW(root, &message);
}

}  // namespace native

using namespace native;

void Win32Backend::Start(const TShownFont& boxFont)
{
    boxFont_ = boxFont;
    // Each window follows its screen's DPI; the manifest says so for the
    // program, and this for any other program that shows our windows.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    LoadBundledFonts();

    WNDCLASSEXW taskClass{};
    taskClass.cbSize = sizeof taskClass;
    taskClass.lpfnWndProc = TaskProc;
    taskClass.hInstance = GetModuleHandleW(nullptr);
    taskClass.lpszClassName = L"PotterinkoTasks";
    RegisterClassExW(&taskClass);
    taskWindow = CreateWindowExW(0, taskClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 taskClass.hInstance, nullptr);
}

void Win32Backend::Stop()
{
    tasks.clear();
    if (taskWindow) DestroyWindow(taskWindow);
    taskWindow = nullptr;
    for (const std::wstring& path : loadedFonts) RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr);
    loadedFonts.clear();
    ForgetFonts();
    CoUninitialize();
}

void Win32Backend::RunMessageLoop()
{
    looping_ = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (ToDialogManager(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    looping_ = false;
}

void Win32Backend::Terminate()
{
    // Outside the loop a quit message would end the next one at once.
    if (looping_) PostQuitMessage(0);
}

void Win32Backend::Post(std::function<void()> task)
{
    tasks.push_back(std::move(task));
    PostMessageW(taskWindow, RunPostedTask, 0, 0);
}

void Win32Backend::Fail(const std::string& what)
{
    const std::string told = "potterinko: " + what + "\n";
    std::fputs(told.c_str(), stderr);
    OutputDebugStringA(told.c_str());
    std::abort();
}
