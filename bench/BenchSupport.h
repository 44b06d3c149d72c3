// What the benchmarks share: the program started in-process under the test
// seam, and the figures kept for the ratio table printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

// Clock second used for every game: the weather it seeds is one that the
// scripted player gets through without the plant withering.
constexpr long long BenchClock = 1'700'000'000;

// Start-up as WinMain does it, up to the message loop: the title, Form1
// (bitmaps, tiles, the first game with its naming box answered, the first
// picture), Form2, the main window shown. The destructor destroys the
// windows as the end of the program does.
class RunningProgram {
public:
    RunningProgram();
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
};

// One benchmark's figures: the median over its repetitions (or its one
// run), in nanoseconds per iteration, and its counters.
struct Figure {
    double realNs = 0;
    double cpuNs = 0;
    benchmark::UserCounters counters;
    double realMinNs = 0, realMaxNs = 0;  // over the repetitions
};

// Prints the usual console report and keeps each benchmark's figure by
// the benchmark's name.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal.
    explicit KeepingReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    const std::map<std::string, Figure>& Figures() const { return figures_; }

private:
    std::map<std::string, Figure> figures_;
};

// Monotonic seconds.
inline double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Repetitions of each in-process benchmark; the medians are compared, and
// the least and most are reported beside them.
constexpr int Repetitions = 5;
void Repeated(benchmark::internal::Benchmark* benchmark);
