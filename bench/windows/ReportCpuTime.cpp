/*
 * Joins the halves of this process's kernel and user times and writes their sum straight to the
 * handle.
 */
#include "bench/windows/ReportCpuTime.h"

#include <windows.h>

#include <cstdio>

void ReportCpuTime()
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
    auto units = [](const FILETIME& time) {
        // High half 1 and low half 5 give 4294967301; without the cast the shift would overflow 32
        // bits.
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    char line[32];
    // At most 20 digits, newline and terminator: 22 of the 32 bytes.
    const int length = std::snprintf(line, sizeof line, "%llu\n", units(user) + units(kernel));
    DWORD written = 0;
    WriteFile(out, line, static_cast<DWORD>(length), &written, nullptr);
}
