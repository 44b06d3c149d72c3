// The application: DPI awareness, common controls, COM, the bundled fonts,
// the message loop and the tasks posted to it.
// <windows.h> first: the other Windows headers build on it.
#include "platform/win32/NativeShared.h"

#include <commctrl.h>
#include <objbase.h>

#include <deque>
#include <map>
#include <memory>

namespace native {

namespace {

constexpr UINT RunPostedTask = WM_APP + 1;

HWND taskWindow = nullptr;  // a message-only window that runs the posted tasks
bool looping = false;  // RunLoop runs
Font boxFont;
ItemLayout itemLayout = nullptr;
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

bool ProcessedByDialogManager(MSG& message)
{
    // Tab, the arrows, Enter and Escape move and press as in a dialog, in
    // every window of ours.
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (!root) return false;
    Record* record = RecordOf(root);
    return record && record->form && IsDialogMessageW(root, &message);
}

}  // namespace

const Font& BoxFont() { return boxFont; }
ItemLayout ItemLayoutRule() { return itemLayout; }

void Start(const Font& font, ItemLayout layout)
{
    boxFont = font;
    itemLayout = layout;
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

void Stop()
{
    tasks.clear();
    if (taskWindow) ::DestroyWindow(taskWindow);
    taskWindow = nullptr;
    for (const std::wstring& path : loadedFonts) RemoveFontResourceExW(path.c_str(), FR_PRIVATE, nullptr);
    loadedFonts.clear();
    ForgetFonts();
    CoUninitialize();
}

void RunLoop()
{
    looping = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (ProcessedByDialogManager(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    looping = false;
}

void Quit()
{
    if (looping) PostQuitMessage(0);
}

void Post(std::function<void()> task)
{
    tasks.push_back(std::move(task));
    PostMessageW(taskWindow, RunPostedTask, 0, 0);
}

}  // namespace native
