// One whole repaint of the main window, as the offscreen platform paints
// it: every control drawn into the window's backing store. Not a target of
// its own; it shows how much of a game's time the painting of the windows
// takes, which no change to the game's code can remove.
#include <QApplication>
#include <QWidget>

#include "bench/BenchSupport.h"
#include "platform/Forms.h"
#include "ui/Unit1.h"

namespace {

// The main window is the only visible top-level window once the program
// has started.
QWidget* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == QString::fromUtf8("ぽてりんこ")) return widget;
    return nullptr;
}

void RepaintMainWindow(benchmark::State& state)
{
    RunningProgram program;
    QWidget* window = MainWindow();
    if (!window) {
        state.SkipWithError("the main window is not shown");
        return;
    }
    for (auto _ : state) window->repaint();
}

}  // namespace

BENCHMARK(RepaintMainWindow)->Unit(benchmark::kMicrosecond)->Apply(Repeated);
