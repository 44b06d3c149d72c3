// Finding another process's top-level windows by their titles, for the
// programs that drive potterinko.exe from outside (its test and its click
// benchmark). Includes <windows.h>.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring WindowText(HWND window)
{
    std::wstring text(256, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The process's shown top-level window of that title, if any.
inline HWND ShownWindow(DWORD processId, const std::wstring& title)
{
    struct Search {
        DWORD processId;
        const std::wstring* title;
        HWND found = nullptr;
    } search{processId, &title};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->processId && IsWindowVisible(window) && WindowText(window) == *search->title) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits until the process shows a window of that title; null if it shows
// none within the time.
inline HWND WaitForWindow(DWORD processId, const std::wstring& title, DWORD milliseconds = 10000)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        if (HWND window = ShownWindow(processId, title)) return window;
        if (GetTickCount64() > end) return nullptr;
        Sleep(10);
    }
}
