#include "bench/windows/ReportCpuTime.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Under Wine a Windows process is a Linux process, whose threads' time on
// the processor the kernel keeps in nanoseconds (/proc/self/task/*/
// schedstat, first field), where GetProcessTimes rounds to its 10 ms ticks.
// Nothing there on Windows itself.
std::optional<unsigned long long> NanosecondsOnProcessor()
{
    const std::wstring tasks = L"Z:\\proc\\self\\task\\";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((tasks + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    unsigned long long total = 0;
    bool any = false;
    do {
        if (found.cFileName[0] < L'0' || found.cFileName[0] > L'9') continue;
        HANDLE file = CreateFileW((tasks + found.cFileName + L"\\schedstat").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        char text[128] = {};
        DWORD got = 0;
        ReadFile(file, text, sizeof text - 1, &got, nullptr);
        CloseHandle(file);
        char* end = nullptr;
        const unsigned long long ns = std::strtoull(text, &end, 10);
        if (end == text) continue;
        total += ns;
        any = true;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    if (!any) return std::nullopt;
    return total;
}

unsigned long long Units(const FILETIME& time)
{
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

void ReportCpuTime()
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    unsigned long long units = 0;
    if (const std::optional<unsigned long long> ns = NanosecondsOnProcessor()) {
        units = *ns / 100;
    } else {
        FILETIME created, exited, kernel, user;
        if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
        units = Units(user) + Units(kernel);
    }
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%llu\n", units);
    DWORD written = 0;
    WriteFile(out, line, static_cast<DWORD>(length), &written, nullptr);
}
