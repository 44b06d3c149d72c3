/*
 * Starts the game in-process in a repeatable state and turns the benchmark library's reports into
 * the figures kept for the summary. Repeated adds the statistics "least" and "most", and
 * ReportRuns picks them out by those names, so the two must agree. Figures are keyed by function
 * name: the median, least and most of one benchmark arrive as separate runs and fill one entry
 * between them.
 */
#include "bench/BenchSupport.h"

#include <algorithm>

#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"

RunningProgram::RunningProgram()
{
    TestSeam::Reset();
    // The clock and the naming answer must be in place before StartProgram, which uses both for
    // the first game.
    TestSeam::FixClock(BenchClock);
    TestSeam::AnswerInputBox(u"なすこ");
    TestSeam::StartProgram();
    Robot::ProcessEvents();
}

RunningProgram::~RunningProgram() { TestSeam::Reset(); }

namespace {

// A run that ended in an error (or was skipped) carries no figure. Google
// Benchmark 1.8 replaced Run::error_occurred with Run::skipped; Debian 12
// ships 1.7, Debian 13 1.9.
template <typename R>
bool Failed(const R& run)
{
    if constexpr (requires { run.skipped; }) return run.skipped != decltype(run.skipped){};
    else return run.error_occurred;
}

}  // namespace

void KeepingReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        bool aggregate = run.run_type == Run::RT_Aggregate;
        if (Failed(run) || !(single || aggregate)) continue;
        // The multiplier is units per second: 1e3 for milliseconds, which makes `toNs` 1e6.
        double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        Figure& figure = figures_[run.run_name.function_name];
        double realNs = run.GetAdjustedRealTime() * toNs;
        if (single || run.aggregate_name == "median") {
            figure.realNs = realNs;
            figure.cpuNs = run.GetAdjustedCPUTime() * toNs;
            figure.counters = run.counters;
        }
        if (single || run.aggregate_name == "least") figure.realMinNs = realNs;
        if (single || run.aggregate_name == "most") figure.realMaxNs = realNs;
    }
}

void Repeated(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(Repetitions)
        ->ReportAggregatesOnly()
        ->ComputeStatistics("least", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("most", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
