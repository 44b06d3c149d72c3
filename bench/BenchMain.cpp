// The benchmark program: every figure, then each one's ratio to its floor
// side by side. Run it through scripts/bench.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/seam/Robot.h"

namespace {

// The text after the colon is taken from the first matching line, skipping two characters to drop
// the colon and the space behind it. With no such line, or no readable file, the loop ends and the
// answer is "unknown".
std::string CpuModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// A figure against its floor: medians with their ranges over the
// repetitions, and the ratio of the medians.
void PrintRatio(const char* what, const Figure& measured, const Figure& floor, double scale, const char* unit,
                double target)
{
    // `scale` only changes the printed unit (1e3 turns nanoseconds into microseconds) and plays no
    // part in the ratio. The verdict uses the unrounded ratio: 3.004 against a target of 3.0
    // prints as 3.00x and still counts as missed, while exactly 3.0 is met.
    double ratio = measured.realNs / floor.realNs;
    std::printf("%-36s %8.2f (%.2f-%.2f) %-3s %8.2f (%.2f-%.2f) %-3s %6.2fx  <= %.2fx  %s\n", what,
                measured.realNs / scale, measured.realMinNs / scale, measured.realMaxNs / scale, unit,
                floor.realNs / scale, floor.realMinNs / scale, floor.realMaxNs / scale, unit, ratio, target,
                Verdict(ratio <= target));
}

// "median (min-max)" of counter NAME.
std::string Range(const benchmark::UserCounters& c, const std::string& name, const char* format)
{
    char text[96];
    // One buffer serves all three values, so each is copied into `result` before the next
    // overwrites it. `at` throws if the counter, NAME_min or NAME_max is missing, so the benchmark
    // must supply all three.
    std::snprintf(text, sizeof text, format, c.at(name).value);
    std::string result = text;
    std::snprintf(text, sizeof text, format, c.at(name + "_min").value);
    result += std::string(" (") + text;
    std::snprintf(text, sizeof text, format, c.at(name + "_max").value);
    return result + "-" + text + ")";
}

// Start-up against the floor: instructions, CPU time, peak memory, wall
// time, each a median with its range, and the ratio of the medians.
void PrintStartup(const std::map<std::string, Figure>& figures)
{
    std::printf("\nStart-up against the floor (a plain Qt program showing the same window), median (min-max)\n");
    std::printf("%-30s %-28s %-28s %7s  %s\n", "", "program", "floor", "ratio", "target");
    struct Row {
        const char* benchmark;
        const char* what;
        const char* counter;
        const char* format;
        double target;  // 0: none
    };
    // `counter` names the program's value; the same name behind "floor_" is the floor's, so Minstr
    // is set against floor_Minstr. The two rows without a target print no verdict.
    const Row rows[] = {
        {"StartupInstructions", "instructions (millions)", "Minstr", "%.1f", 1.05},
        {"Startup", "peak resident memory (MB)", "peak_MB", "%.2f", 1.05},
        {"Startup", "CPU time (ms)", "cpu_ms", "%.1f", 0},
        {"Startup", "wall time (ms)", "wall_ms", "%.1f", 0},
    };
    for (const Row& row : rows) {
        // A benchmark that was filtered out or failed has no entry, and `at` would throw.
        if (!figures.count(row.benchmark)) continue;
        const auto& c = figures.at(row.benchmark).counters;
        double ratio = c.at(row.counter).value / c.at(std::string("floor_") + row.counter).value;
        std::printf("%-30s %-28s %-28s %6.3fx", row.what, Range(c, row.counter, row.format).c_str(),
                    Range(c, std::string("floor_") + row.counter, row.format).c_str(), ratio);
        if (row.target > 0) std::printf("  <= %.2fx %s", row.target, Verdict(ratio <= row.target));
        std::printf("\n");
    }
    // For context: the program against the one-label floors, and the
    // program stopped before its message loop against the floor.
    std::printf("For context (medians):\n");
    // Each row holds the prefix of the measured counter, the prefix of the floor's and the label.
    // An empty prefix means the program itself. The last row sets before_loop_Minstr against
    // floor_Minstr, and before_loop_peak_MB against floor_peak_MB.
    const char* contexts[][3] = {{"", "label_floor_", "the program against one label, \"Hello\""},
                                 {"", "ja_floor_", "the program against one label in Japanese"},
                                 {"before_loop_", "floor_", "stopped before its message loop, against the floor"}};
    for (const auto& context : contexts) {
        std::string measured = context[0], floor = context[1];
        std::printf("  %-52s", context[2]);
        // The two halves of the line come from different benchmarks, so either may be absent
        // without the other.
        if (figures.count("StartupInstructions")) {
            const auto& c = figures.at("StartupInstructions").counters;
            std::printf(" %.1f / %.1f M instructions (%.2fx)", c.at(measured + "Minstr").value,
                        c.at(floor + "Minstr").value, c.at(measured + "Minstr").value / c.at(floor + "Minstr").value);
        }
        if (figures.count("Startup")) {
            const auto& c = figures.at("Startup").counters;
            std::printf("  %.2f / %.2f MB (%.2fx)", c.at(measured + "peak_MB").value, c.at(floor + "peak_MB").value,
                        c.at(measured + "peak_MB").value / c.at(floor + "peak_MB").value);
        }
        std::printf("\n");
    }
}

// Prints a block only where its benchmark left a figure, so a filtered run still gives a summary.
// The counters are read with `at` and no check: a benchmark that is present must carry every
// counter its block names. Times are kept in nanoseconds, hence the divisions by 1e3 for
// microseconds and 1e6 for milliseconds.
void PrintSummary(const std::map<std::string, Figure>& figures)
{
    auto has = [&](const char* name) { return figures.count(name) != 0; };
    std::printf("\nRatios (medians; CPU: %s, %ld online)\n", CpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-36s %-26s %-26s %6s  %-7s\n", "figure", "measured, median (min-max)", "floor", "ratio", "target");
    if (has("ComposePicture") && has("ComposePicture_floor"))
        PrintRatio("ComposePicture, all layers", figures.at("ComposePicture"), figures.at("ComposePicture_floor"), 1e3,
                   "us", 3.0);
    if (has("CutTiles") && has("CutTiles_floor")) {
        // In microseconds, to match the BuildTileSheet time that is divided by it below.
        double floor = figures.at("CutTiles_floor").realNs / 1e3;
        PrintRatio("cutting 27 tiles with masks", figures.at("CutTiles"), figures.at("CutTiles_floor"), 1e3, "us", 5.0);
        // Taken from the benchmark's own counter, not from the two medians above, so the two
        // ratios may differ.
        std::printf("%-36s %32.2fx  (each cut timed with its own memcpy right after)\n", "  paired ratio, median",
                    figures.at("CutTiles").counters.at("paired_ratio").value);
        if (has("LoadTileSheet"))
            std::printf("%-36s %10.3f us  (not in the ratio above)\n", "  reading pat.bmp",
                        figures.at("LoadTileSheet").realNs / 1e3);
        if (has("BuildTileSheet"))
            std::printf("%-36s %10.3f us  %7.2fx the sheet's memcpy\n", "  BuildTileSheet, reading + cutting",
                        figures.at("BuildTileSheet").realNs / 1e3, figures.at("BuildTileSheet").realNs / 1e3 / floor);
    }
    if (has("PictureInstructions")) {
        // Instructions do not move with the machine's other work.
        const auto& c = figures.at("PictureInstructions").counters;
        // The second field is a counter's name, and with "-floor" added its floor's: "cut" is set
        // against "cut-floor". The target is text because the table holds only strings; atof turns
        // it into a number.
        const char* rows[][3] = {{"ComposePicture, all layers, instructions", "compose", "3.0"},
                                 {"cutting 27 tiles with masks, instructions", "cut", "5.0"}};
        for (const auto& row : rows) {
            const double measured = c.at(row[1]).value, floor = c.at(std::string(row[1]) + "-floor").value;
            const double ratio = measured / floor, target = std::atof(row[2]);
            std::printf("%-42s %10.0f %-12s %10.0f %-10s %6.2fx  <= %.2fx  %s\n", row[0], measured, "", floor, "",
                        ratio, target, Verdict(ratio <= target));
        }
    }
    // The figures nested in this block are context for the whole game and are printed only along
    // with it.
    if (has("WholeGame")) {
        const Figure& game = figures.at("WholeGame");
        const auto& c = game.counters;
        std::printf("%-36s %10.3f ms  (CPU %.3f ms)\n", "whole 24-day game, per game", game.realNs / 1e6,
                    game.cpuNs / 1e6);
        std::printf(
            "\nPer click, in-process (median and worst of every day of every game), against a 60 Hz frame (16.7 ms)\n");
        const char* steps[][2] = {{"choose", "choose an item (with its repaint)"},
                                  {"click", "next day (AdvanceDay, button repaint)"},
                                  {"repaint", "the repaint of what the day changed"}};
        // Each step's name is a counter prefix: "choose" gives choose_ms, choose_worst_ms,
        // choose_cpu_ms and choose_cpu_worst_ms, which are printed as milliseconds without
        // conversion.
        for (const auto& step : steps) {
            std::string name = step[0];
            std::printf("  %-40s median %7.3f ms  worst %7.3f ms   CPU: median %7.3f ms  worst %7.3f ms\n", step[1],
                        c.at(name + "_ms").value, c.at(name + "_worst_ms").value, c.at(name + "_cpu_ms").value,
                        c.at(name + "_cpu_worst_ms").value);
        }
        std::printf("  (worst: the median over the repetitions of each repetition's worst)\n");
        std::printf("%-36s %10.3f ms\n", "  new game (naming, first picture)", c.at("new_game_ms").value);
        std::printf("%-36s %10.3f ms\n", "  shipping window closed", c.at("shipping_ms").value);
        if (has("WholeGameHandlersOnly"))
            std::printf("%-36s %10.3f ms  (CPU %.3f ms)\n", "  handlers only, one repaint at end",
                        figures.at("WholeGameHandlersOnly").realNs / 1e6,
                        figures.at("WholeGameHandlersOnly").cpuNs / 1e6);
        if (has("RepaintMainWindow"))
            std::printf("%-36s %10.3f ms  (CPU %.3f ms)\n", "  one full repaint of the main window",
                        figures.at("RepaintMainWindow").realNs / 1e6, figures.at("RepaintMainWindow").cpuNs / 1e6);
        if (has("WholeGameWithStartup"))
            std::printf("%-36s %10.3f ms  (windows made and destroyed too)\n", "  whole program in-process",
                        figures.at("WholeGameWithStartup").realNs / 1e6);
    }
    if (has("StartupInstructions") || has("Startup")) PrintStartup(figures);
}

}  // namespace

int main(int argc, char** argv)
{
    // Every figure is defined under the offscreen platform; the start-up
    // processes inherit it.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Takes the library's own flags out of argv; whatever is left over is then reported as
    // unrecognized and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The program reads its bitmaps from the current directory.
    if (chdir(POTTERINKO_ASSETS_DIR) != 0) {
        std::perror(POTTERINKO_ASSETS_DIR);
        return 1;
    }
    // Comes after the platform and the directory are set, so that whatever it starts sees both.
    Robot::Start(argc, argv);

    KeepingReporter reporter(isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Needs the figures the reporter gathered during the run, so it has to follow it. A missed
    // target is only printed; the exit status stays 0.
    PrintSummary(reporter.Figures());
    benchmark::Shutdown();
    Robot::Stop();
    return 0;
}
