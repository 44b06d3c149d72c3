// Start-up as whole processes: the program's own start-up (the probe)
// against a minimal Qt Widgets program, run in turns with two variants kept
// for comparison, each run through measure_process for its wall time, CPU
// time and peak resident memory.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

extern char** environ;

namespace {

// Runs after a warm-up; the medians are compared.
constexpr int WarmUpRounds = 2;
constexpr int Rounds = 21;

struct ProcessRun {
    double wallMs, cpuMs, peakMb;
    int exitCode;
};

std::filesystem::path BenchDirectory() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

struct Program {
    std::string name;
    std::string argument;  // empty for none
};

std::optional<ProcessRun> Measure(const Program& program)
{
    std::string measurer = (BenchDirectory() / "measure_process").string();
    std::string target = (BenchDirectory() / program.name).string();
    std::string argument = program.argument;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* argv[] = {measurer.data(), target.data(), argument.empty() ? nullptr : argument.data(), nullptr};
    pid_t pid;
    int spawned = posix_spawn(&pid, measurer.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    long long wall, user, system;
    long peakKb;
    int exitCode;
    if (std::sscanf(output.c_str(), "%lld %lld %lld %ld %d", &wall, &user, &system, &peakKb, &exitCode) != 5)
        return std::nullopt;
    return ProcessRun{wall / 1e6, (user + system) / 1e6, peakKb / 1024.0, exitCode};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<double> wall, cpu, peak;
    void Add(const ProcessRun& run)
    {
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        peak.push_back(run.peakMb);
    }
};

// The counters carry the medians of the program and of the floor; for
// comparison only, of the floor showing Japanese text and of the program
// stopped before its message loop. The benchmark's own time is the
// program's median wall time.
void Startup(benchmark::State& state)
{
    constexpr int Count = 4;
    const Program programs[Count] = {{"potterinko_startup_probe", ""},
                                     {"minimal_qt_window", ""},
                                     {"minimal_qt_window", "--japanese"},
                                     {"potterinko_startup_probe", "--before-loop"}};
    const char* prefixes[Count] = {"", "floor_", "ja_floor_", "before_loop_"};
    Series series[Count];
    for (auto _ : state) {
        for (int round = 0; round < WarmUpRounds + Rounds; ++round) {
            // Each round starts with another program, so that none always
            // runs right after the same one.
            for (int k = 0; k < Count; ++k) {
                int which = (round + k) % Count;
                auto run = Measure(programs[which]);
                if (!run || run->exitCode != 0) {
                    state.SkipWithError((programs[which].name + " " + programs[which].argument + " did not run to its end").c_str());
                    return;
                }
                if (round >= WarmUpRounds) series[which].Add(*run);
            }
        }
        state.SetIterationTime(Median(series[0].wall) / 1e3);
    }
    for (int k = 0; k < Count; ++k) {
        std::string prefix = prefixes[k];
        state.counters[prefix + "wall_ms"] = Median(series[k].wall);
        state.counters[prefix + "cpu_ms"] = Median(series[k].cpu);
        state.counters[prefix + "peak_MB"] = Median(series[k].peak);
    }
}

}  // namespace

BENCHMARK(Startup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
