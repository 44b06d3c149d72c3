// windows_startup_bench: start-up as whole processes under Windows (Wine):
// the program's own start-up (potterinko_startup_probe.exe) against its
// floor (windows_floor_window.exe, a plain Win32 program showing the same
// window), each started from its own folder with CreateProcessW and
// waited for, in turns, after a warm-up. For each run: the wall time, the
// CPU time (user and kernel) and the peak working set
// (GetProcessMemoryInfo). Prints the medians (for CPU time the means),
// their ranges and the ratios. Exits with 1 if a program failed to run to
// its end; a missed target is reported, not an error.
//
// Unlike fork on Linux, CreateProcessW carries nothing of this program's
// memory into the child's figures, so it measures the children itself,
// all but their CPU time: Wine's GetProcessTimes about another process
// gives figures that grow from run to run whichever program ran (the
// asking process's, not the child's), so each child reports its own at
// the end of its main function, through a pipe as its standard output.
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
constexpr int DefaultRounds = 31;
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

// The CPU time the child wrote to the pipe, in ms; nullopt if it wrote none.
std::optional<double> ReportedCpuMs(HANDLE pipe)
{
    char text[64] = {};
    DWORD got = 0, total = 0;
    while (total < sizeof text - 1 && ReadFile(pipe, text + total, sizeof text - 1 - total, &got, nullptr) && got > 0)
        total += got;
    char* end = nullptr;
    const unsigned long long units = std::strtoull(text, &end, 10);
    if (end == text || *end != '\n') return std::nullopt;
    return static_cast<double>(units) / 1e4;
}

std::optional<ProcessRun> Measure(const std::wstring& name)
{
    const std::wstring folder = ProgramFolder();
    const std::wstring path = folder + L"\\" + name;
    std::wstring commandLine = L"\"" + path + L"\"";
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return std::nullopt;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const bool started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder.c_str(), &startup, &process);
    CloseHandle(writeEnd);  // the child's copy is the only one left: the pipe ends with the child
    if (!started) {
        CloseHandle(readEnd);
        return std::nullopt;
    }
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
    DWORD exitCode = 1;
    const bool exited = GetExitCodeProcess(process.hProcess, &exitCode);
    const std::optional<double> cpuMs = ReportedCpuMs(readEnd);
    CloseHandle(readEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!exited || !cpuMs || peak == 0) return std::nullopt;
    return ProcessRun{static_cast<double>(end.QuadPart - start.QuadPart) * 1e3 /
                          static_cast<double>(frequency.QuadPart),
                      *cpuMs, static_cast<double>(peak) / (1024.0 * 1024.0), exitCode};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double x : values) sum += x;
    return sum / static_cast<double>(values.size());
}

std::string Range(double centre, const std::vector<double>& values, const char* format)
{
    char text[128], part[32];
    std::snprintf(text, sizeof text, format, centre);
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
                std::fprintf(stderr,
                             "windows_startup_bench: %ls did not run to its end and report its CPU time (%s %lu)\n",
                             programs[which], run ? "exit status" : "error", run ? run->exitCode : GetLastError());
                return 1;
            }
            if (round < WarmUpRounds) continue;
            series[which].wall.push_back(run->wallMs);
            series[which].cpu.push_back(run->cpuMs);
            series[which].peak.push_back(run->peakMb);
        }
    }
    std::printf("Start-up under Wine against the floor (a plain Win32 program showing the same window), of %d runs "
                "each\n",
                rounds);
    std::printf("%-30s %-28s %-28s %7s  %s\n", "", "program", "floor", "ratio", "target");
    // Wine counts a process's CPU time in the system's ticks (10 ms), so
    // every run's figure is a whole number of ticks: a median then moves a
    // whole tick at a time (15% of this start-up), and even the mean of
    // many runs moves by more than the target's margin from one run of the
    // bench to the next. The CPU time is judged by bench/windows/
    // startup-cpu instead, which reads it to the millisecond from outside.
    using Figures = std::vector<double> Series::*;
    struct Row {
        const char* what;
        Figures values;
        const char* format;
        bool byMean;
        bool judged;
    };
    const Row rows[] = {{"CPU time (ms), mean", &Series::cpu, "%.1f", true, false},
                        {"CPU time (ms), median", &Series::cpu, "%.1f", false, false},
                        {"peak working set (MB), median", &Series::peak, "%.2f", false, true},
                        {"wall time (ms), median", &Series::wall, "%.1f", false, false}};
    for (const Row& row : rows) {
        const auto& program = series[0].*row.values;
        const auto& floor = series[1].*row.values;
        const double measured = row.byMean ? Mean(program) : Median(program);
        const double least = row.byMean ? Mean(floor) : Median(floor);
        const double ratio = measured / least;
        std::printf("%-30s %-28s %-28s %6.3fx", row.what, Range(measured, program, row.format).c_str(),
                    Range(least, floor, row.format).c_str(), ratio);
        if (row.judged) std::printf("  <= %.2fx %s", Target, ratio <= Target ? "met" : "MISSED");
        std::printf("\n");
    }
    return 0;  // a missed target is reported, as on Linux, not a failure of the run
}
