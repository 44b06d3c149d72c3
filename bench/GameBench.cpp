// A whole game in the running program, driven as the player drives it:
// the naming box, 24 days each chosen in the radio group and advanced with
// the next-day button, then the shipping window's button. After each step
// the queued events run, so the windows repaint as they would on screen.
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "game/GameState.h"
#include "game/NewGame.h"
#include "platform/Forms.h"
#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/CarefulPlayer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// Seconds spent in each part of each day played, wall and CPU time (the
// CPU time of this thread alone, which the machine's other work does not
// lengthen).
struct DayTimes {
    std::vector<double> choose, chooseCpu;  // the click on the radio item, with its own repaint
    std::vector<double> advance, advanceCpu;  // the click on the next-day button: AdvanceDay and the button's repaint
    std::vector<double> repaint, repaintCpu;  // the queued repaints of what the day changed
};

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void PlayDays(DayTimes& times)
{
    for (int day = 0; day < DayCount; ++day) {
        double t0 = NowSeconds(), c0 = ThreadCpuSeconds();
        Robot::ClickItem(Form1->RadioGroup1, CarefulChoice());
        double t1 = NowSeconds(), c1 = ThreadCpuSeconds();
        Robot::Click(Form1->Button3);
        double t2 = NowSeconds(), c2 = ThreadCpuSeconds();
        Robot::ProcessEvents();
        double t3 = NowSeconds(), c3 = ThreadCpuSeconds();
        times.choose.push_back(t1 - t0);
        times.advance.push_back(t2 - t1);
        times.repaint.push_back(t3 - t2);
        times.chooseCpu.push_back(c1 - c0);
        times.advanceCpu.push_back(c2 - c1);
        times.repaintCpu.push_back(c3 - c2);
    }
}

// Median and worst of one kind of step, in milliseconds, as counters.
void SetMedianAndWorst(benchmark::State& state, const std::string& name, std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    state.counters[name + "_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters[name + "_worst_ms"] = seconds.back() * 1e3;
}

// The last day shipped the plant. Only the naming box may have appeared:
// a message box would mean the plant withered and the game started over.
bool Shipped()
{
    return TestSeam::ShownBoxes().size() == 1 && GameState.Stage == 9 && GameState.Day == DayCount &&
           Form2->Visible() && !Form1->Enabled();
}

// One game after another in one running program, the windows made once:
// NewGame (as start-up and a restart run it), 24 days, shipping.
void WholeGame(benchmark::State& state)
{
    RunningProgram program;
    double naming = 0, days = 0, shipping = 0;
    DayTimes parts;
    for (auto _ : state) {
        TestSeam::ClearShownBoxes();
        TestSeam::AnswerInputBox(u"なすこ");
        auto t0 = NowSeconds();
        NewGame();
        Robot::ProcessEvents();
        auto t1 = NowSeconds();
        PlayDays(parts);
        bool shipped = Shipped();
        auto t2 = NowSeconds();
        Robot::Click(Form2->Button1);
        Robot::ProcessEvents();
        auto t3 = NowSeconds();
        naming += t1 - t0;
        days += t2 - t1;
        shipping += t3 - t2;
        if (!shipped || Form2->Visible()) {
            state.SkipWithError("the scripted game did not run from naming to shipping");
            break;
        }
    }
    double games = static_cast<double>(state.iterations());
    state.counters["new_game_ms"] = naming / games * 1e3;
    state.counters["per_advance_ms"] = days / games / DayCount * 1e3;
    state.counters["shipping_ms"] = shipping / games * 1e3;
    if (parts.choose.empty()) return;
    SetMedianAndWorst(state, "choose", parts.choose);
    SetMedianAndWorst(state, "click", parts.advance);
    SetMedianAndWorst(state, "repaint", parts.repaint);
    SetMedianAndWorst(state, "choose_cpu", parts.chooseCpu);
    SetMedianAndWorst(state, "click_cpu", parts.advanceCpu);
    SetMedianAndWorst(state, "repaint_cpu", parts.repaintCpu);
}

// The game's own code without the widgets' painting: the handlers that the
// clicks would run, called directly (the item chosen through ItemIndex,
// the shipping window closed through its handler), and one repaint at the
// end of the game. Shows how much of the whole game is the game itself.
void WholeGameHandlersOnly(benchmark::State& state)
{
    RunningProgram program;
    for (auto _ : state) {
        TestSeam::ClearShownBoxes();
        TestSeam::AnswerInputBox(u"なすこ");
        NewGame();
        for (int day = 0; day < DayCount; ++day) {
            Form1->RadioGroup1->ItemIndex = CarefulChoice();
            Form1->Button3Click(Form1->Button3);
        }
        bool shipped = Shipped();
        Form2->Button1Click(Form2->Button1);
        Robot::ProcessEvents();
        if (!shipped || Form2->Visible()) {
            state.SkipWithError("the scripted game did not run from naming to shipping");
            break;
        }
    }
}

// The same game in a whole program run in-process, the windows made and
// destroyed each time: WinMain with the game played inside its message
// loop, then the windows destroyed as the end of the program does.
void WholeGameWithStartup(benchmark::State& state)
{
    for (auto _ : state) {
        TestSeam::Reset();
        TestSeam::FixClock(BenchClock);
        TestSeam::AnswerInputBox(u"なすこ");
        bool played = false;
        TestSeam::WhenMessageLoopRuns([&] {
            // Whatever happens, the message loop must end.
            struct EndLoop {
                ~EndLoop()
                {
                    if (!Application->Terminated()) Application->Terminate();
                }
            } endLoop;
            DayTimes times;
            PlayDays(times);
            played = Shipped();
            Robot::Click(Form2->Button1);
        });
        TestSeam::RunProgram();
        TestSeam::Reset();
        if (!played) {
            state.SkipWithError("the scripted game did not run from naming to shipping");
            break;
        }
    }
}

}  // namespace

BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond)->Apply(Repeated);
BENCHMARK(WholeGameHandlersOnly)->Unit(benchmark::kMillisecond)->Apply(Repeated);
BENCHMARK(WholeGameWithStartup)->Unit(benchmark::kMillisecond)->Apply(Repeated);
