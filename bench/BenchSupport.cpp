#include "bench/BenchSupport.h"

#include "game/GameState.h"
#include "platform/Forms.h"
#include "platform/TestSeam.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

RunningProgram::RunningProgram()
{
    TestSeam::Reset();
    TestSeam::FixClock(BenchClock);
    TestSeam::AnswerInputBox(u"なすこ");
    Application->Title = "ぽてりんこ";
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Form1->Show();
    TestSeam::ProcessEvents();
}

RunningProgram::~RunningProgram()
{
    TestSeam::Reset();
    Form1 = nullptr;
    Form2 = nullptr;
    GameStarted = false;
}

void KeepingReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || !(single || median)) continue;
        double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        figures_[run.run_name.function_name] = {run.GetAdjustedRealTime() * toNs, run.GetAdjustedCPUTime() * toNs,
                                                run.counters};
    }
}
