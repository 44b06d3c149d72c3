// windows_startup_bench: start-up as whole processes under Windows (Wine):
// the program's own start-up (potterinko_startup_probe.exe) against its
// floor (windows_floor_window.exe, a plain Win32 program showing the same
// window), each started from its own folder with CreateProcessW and
// waited for, in turns, after a warm-up. For each run: the wall time, the
// CPU time (user and kernel, GetProcessTimes) and the peak working set
// (GetProcessMemoryInfo). Prints the medians, their ranges and the ratios.
// Exits with 1 if a program failed to run to its end; a missed target is
// reported, not an error.
//
// Unlike fork on Linux, CreateProcessW carries nothing of this program's
// memory into the child's figures, so it measures the children itself.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int WarmUpRounds = 2;
constexpr int DefaultRounds = 11;
constexpr double Target = 1.10;

struct ProcessRun {
    double wallMs, cpuMs, peakMb;
    DWORD exitCode;
};

std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/"));
}

double Ms(const FILETIME& time)  // FILETIME counts 100 ns
{
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e4;
}

std::optional<ProcessRun> Measure(const std::wstring& name)
{
    const std::wstring folder = ProgramFolder();
    const std::wstring path = folder + L"\\" + name;
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return std::nullopt;
    // Wine reads a process's peak working set from the system while the
    // process lives, and has nothing to say once it has ended: so the peak
    // is asked for every millisecond or two until the end, and the largest
    // answer kept. Only what the last moments before the end add is missed.
    SIZE_T peak = 0;
    do {
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
            peak = std::max(peak, memory.PeakWorkingSetSize);
    } while (WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT);
    QueryPerformanceCounter(&end);
    FILETIME created, exited, kernel, user;
    DWORD exitCode = 1;
    const bool ok = GetProcessTimes(process.hProcess, &created, &exited, &kernel, &user) &&
                    GetExitCodeProcess(process.hProcess, &exitCode) && peak > 0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!ok) return std::nullopt;
    return ProcessRun{static_cast<double>(end.QuadPart - start.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart),
                      Ms(user) + Ms(kernel), static_cast<double>(peak) / (1024.0 * 1024.0),
                      exitCode};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Range(const std::vector<double>& values, const char* format)
{
    char text[128], part[32];
    std::snprintf(text, sizeof text, format, Median(values));
    std::string result = text;
    std::snprintf(part, sizeof part, format, *std::min_element(values.begin(), values.end()));
    result += std::string(" (") + part;
    std::snprintf(part, sizeof part, format, *std::max_element(values.begin(), values.end()));
    return result + "-" + part + ")";
}

struct Series {
    std::vector<double> wall, cpu, peak;
};

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRounds;
    const wchar_t* const programs[2] = {L"potterinko_startup_probe.exe", L"windows_floor_window.exe"};
    Series series[2];
    for (int round = 0; round < WarmUpRounds + rounds; ++round) {
        // Each round starts with the other program, so that neither always
        // runs right after the same one.
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            auto run = Measure(programs[which]);
            if (!run || run->exitCode != 0) {
                std::fprintf(stderr, "windows_startup_bench: %ls did not run to its end (%s %lu)\n", programs[which],
                             run ? "exit status" : "error", run ? run->exitCode : GetLastError());
                return 1;
            }
            if (round < WarmUpRounds) continue;
            series[which].wall.push_back(run->wallMs);
            series[which].cpu.push_back(run->cpuMs);
            series[which].peak.push_back(run->peakMb);
        }
    }
    std::printf("Start-up under Wine against the floor (a plain Win32 program showing the same window), median (min-max) "
                "of %d runs each\n",
                rounds);
    std::printf("%-30s %-28s %-28s %7s  %s\n", "", "program", "floor", "ratio", "target");
    struct Row {
        const char* what;
        std::vector<double> Series::*values;
        const char* format;
        bool judged;
    };
    const Row rows[] = {{"CPU time (ms)", &Series::cpu, "%.1f", true},
                        {"peak working set (MB)", &Series::peak, "%.2f", true},
                        {"wall time (ms)", &Series::wall, "%.1f", false}};
    for (const Row& row : rows) {
        const auto& program = series[0].*row.values;
        const auto& floor = series[1].*row.values;
        const double ratio = Median(program) / Median(floor);
        std::printf("%-30s %-28s %-28s %6.3fx", row.what, Range(program, row.format).c_str(),
                    Range(floor, row.format).c_str(), ratio);
        if (row.judged) std::printf("  <= %.2fx %s", Target, ratio <= Target ? "met" : "MISSED");
        std::printf("\n");
    }
    // Wine counts a process's CPU time in the system's ticks (10 ms): the
    // medians move in whole ticks, the means less so.
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return sum / static_cast<double>(v.size());
    };
    std::printf("For context: CPU time, means %.1f / %.1f ms (%.3fx); Wine counts it in 10 ms ticks\n", mean(series[0].cpu),
                mean(series[1].cpu), mean(series[0].cpu) / mean(series[1].cpu));
    return 0;  // a missed target is reported, as on Linux, not a failure of the run
}
