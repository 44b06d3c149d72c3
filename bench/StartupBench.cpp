// Start-up as whole processes: the program's own start-up (the probe)
// against its floor, a plain Qt Widgets program showing the same window,
// run in turns with three variants kept for context, each run through
// measure_process for its wall time, CPU time and peak resident memory,
// and under callgrind for its instructions.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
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

// The program, its floor (a plain Qt program showing the same window), and
// for context the one-label floors and the program stopped before its
// message loop.
constexpr int Count = 5;
const Program Programs[Count] = {{"potterinko_startup_probe", ""},
                                 {"floor_window", ""},
                                 {"minimal_qt_window", ""},
                                 {"minimal_qt_window", "--japanese"},
                                 {"potterinko_startup_probe", "--before-loop"}};
const char* const Prefixes[Count] = {"", "floor_", "label_floor_", "ja_floor_", "before_loop_"};

// Median, least and most of a series, as counters NAME, NAME_min, NAME_max.
void SetRange(benchmark::State& state, const std::string& name, std::vector<double> values)
{
    state.counters[name] = Median(values);
    state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
    state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
}

// The counters carry the median, least and most of each program's wall
// time, CPU time and peak memory. The benchmark's own time is the
// program's median wall time.
void Startup(benchmark::State& state)
{
    const Program* programs = Programs;
    const char* const* prefixes = Prefixes;
    Series series[Count];
    for (auto _ : state) {
        for (int round = 0; round < WarmUpRounds + Rounds; ++round) {
            // Each round starts with another program, so that none always
            // runs right after the same one.
            for (int k = 0; k < Count; ++k) {
                int which = (round + k) % Count;
                auto run = Measure(programs[which]);
                if (!run || run->exitCode != 0) {
                    state.SkipWithError(
                        (programs[which].name + " " + programs[which].argument + " did not run to its end").c_str());
                    return;
                }
                if (round >= WarmUpRounds) series[which].Add(*run);
            }
        }
        state.SetIterationTime(Median(series[0].wall) / 1e3);
    }
    for (int k = 0; k < Count; ++k) {
        std::string prefix = prefixes[k];
        SetRange(state, prefix + "wall_ms", series[k].wall);
        SetRange(state, prefix + "cpu_ms", series[k].cpu);
        SetRange(state, prefix + "peak_MB", series[k].peak);
    }
}

// Instructions of one run under callgrind, which counts every instruction
// the process executes: unlike time, the same from run to run up to Qt's
// randomised hashing, and blind to the other work on the machine.
// `options` go to callgrind, e.g. to count only one function's work;
// `environment` is set for the run.
std::optional<double> CountInstructions(const Program& program, const std::string& options = "",
                                        const std::string& environment = "")
{
    std::string command = environment + " valgrind --tool=callgrind --callgrind-out-file=/dev/null " + options + " '" +
                          (BenchDirectory() / program.name).string() + "' " + program.argument + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::optional<double> count;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        // "==PID== Collected : N"
        if (const char* at = std::strstr(line, "Collected : ")) count = std::atof(at + 12);
    }
    if (pclose(pipe) != 0) return std::nullopt;
    return count;
}

constexpr int InstructionRounds = 3;

// Millions of instructions of each program, median, least and most of
// three runs each.
void StartupInstructions(benchmark::State& state)
{
    std::vector<double> counts[Count];
    for (auto _ : state) {
        for (int round = 0; round < InstructionRounds; ++round)
            for (int k = 0; k < Count; ++k) {
                auto count = CountInstructions(Programs[k]);
                if (!count) {
                    state.SkipWithError(
                        ("valgrind could not count " + Programs[k].name + " " + Programs[k].argument).c_str());
                    return;
                }
                counts[k].push_back(*count / 1e6);
            }
        state.SetIterationTime(1);
    }
    for (int k = 0; k < Count; ++k) SetRange(state, std::string(Prefixes[k]) + "Minstr", counts[k]);
}

// Instructions of one composition and of one cutting of the tile sheet,
// each against its memcpy floor: callgrind counts only what runs inside
// the probe's measured_loop, over this many rounds.
constexpr int PictureRounds = 100;
// Callgrind counts every step of a `rep movsb` as an instruction, and
// glibc's memcpy copies large blocks with it: the floor would count one
// instruction a byte. With the threshold out of reach, glibc copies with
// its vector loop instead, in the work and in its floor alike.
const char* const VectorMemcpy = "GLIBC_TUNABLES=glibc.cpu.x86_rep_movsb_threshold=4294967295";

void PictureInstructions(benchmark::State& state)
{
    const char* modes[] = {"compose", "compose-floor", "cut", "cut-floor"};
    for (auto _ : state) {
        for (const char* mode : modes) {
            Program probe{"potterinko_instructions_probe", std::string(mode) + " " + std::to_string(PictureRounds)};
            auto count = CountInstructions(probe, "--collect-atstart=no --toggle-collect=measured_loop", VectorMemcpy);
            if (!count) {
                state.SkipWithError((std::string("valgrind could not count ") + mode).c_str());
                return;
            }
            state.counters[mode] = *count / PictureRounds;
        }
        state.SetIterationTime(1);
    }
}

}  // namespace

BENCHMARK(PictureInstructions)->UseManualTime()->Iterations(1);
BENCHMARK(Startup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(StartupInstructions)->UseManualTime()->Iterations(1);
