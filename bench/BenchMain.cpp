// The benchmark program: every figure, then each one's ratio to its floor
// side by side. Run it through scripts/bench.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/TestSeam.h"

namespace {

std::string CpuModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintRatio(const char* what, double measured, double floor, const char* unit, double target)
{
    double ratio = measured / floor;
    std::printf("%-36s %10.3f %-3s %10.3f %-3s %7.2fx  <= %.2fx  %s\n", what, measured, unit, floor, unit, ratio, target,
                Verdict(ratio <= target));
}

void PrintSummary(const std::map<std::string, Figure>& figures)
{
    auto has = [&](const char* name) { return figures.count(name) != 0; };
    std::printf("\nRatios (medians; CPU: %s, %ld online)\n", CpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-36s %14s %14s %8s  %-7s\n", "figure", "measured", "floor", "ratio", "target");
    if (has("ComposePicture") && has("ComposePicture_floor"))
        PrintRatio("ComposePicture, all layers", figures.at("ComposePicture").realNs / 1e3,
                   figures.at("ComposePicture_floor").realNs / 1e3, "us", 3.0);
    if (has("CutTiles") && has("CutTiles_floor")) {
        double floor = figures.at("CutTiles_floor").realNs / 1e3;
        PrintRatio("cutting 27 tiles with masks", figures.at("CutTiles").realNs / 1e3, floor, "us", 5.0);
        if (has("LoadTileSheet"))
            std::printf("%-36s %10.3f us  (not in the ratio above)\n", "  reading pat.bmp",
                        figures.at("LoadTileSheet").realNs / 1e3);
        if (has("BuildTileSheet"))
            std::printf("%-36s %10.3f us  %7.2fx the sheet's memcpy\n", "  BuildTileSheet, reading + cutting",
                        figures.at("BuildTileSheet").realNs / 1e3, figures.at("BuildTileSheet").realNs / 1e3 / floor);
    }
    if (has("WholeGame")) {
        const Figure& game = figures.at("WholeGame");
        const auto& c = game.counters;
        double ms = game.realNs / 1e6;
        std::printf("%-36s %10.3f ms %14s %8s  < 5 ms   %s\n", "whole 24-day game, per game", ms, "", "",
                    Verdict(ms < 5.0));
        std::printf("%-36s %10.3f ms\n", "  the same, CPU time", game.cpuNs / 1e6);
        std::printf("%-36s %10.3f ms  = choose %.3f + next day %.3f + repaint %.3f\n", "  per advance",
                    c.at("per_advance_ms").value, c.at("choose_ms").value, c.at("click_ms").value,
                    c.at("repaint_ms").value);
        std::printf("%-36s %10.3f ms\n", "  new game (naming, first picture)", c.at("new_game_ms").value);
        std::printf("%-36s %10.3f ms\n", "  shipping window closed", c.at("shipping_ms").value);
        if (has("WholeGameHandlersOnly"))
            std::printf("%-36s %10.3f ms  (CPU %.3f ms)\n", "  handlers only, one repaint at end",
                        figures.at("WholeGameHandlersOnly").realNs / 1e6, figures.at("WholeGameHandlersOnly").cpuNs / 1e6);
        if (has("RepaintMainWindow"))
            std::printf("%-36s %10.3f ms  (CPU %.3f ms)\n", "  one full repaint of the main window",
                        figures.at("RepaintMainWindow").realNs / 1e6, figures.at("RepaintMainWindow").cpuNs / 1e6);
        if (has("WholeGameWithStartup"))
            std::printf("%-36s %10.3f ms  (windows made and destroyed too)\n", "  whole program in-process",
                        figures.at("WholeGameWithStartup").realNs / 1e6);
    }
    if (has("Startup")) {
        const auto& c = figures.at("Startup").counters;
        auto at = [&](const char* name) { return c.at(name).value; };
        PrintRatio("start-up, wall time", at("wall_ms"), at("floor_wall_ms"), "ms", 1.2);
        PrintRatio("start-up, peak resident memory", at("peak_MB"), at("floor_peak_MB"), "MB", 1.15);
        std::printf("%-36s %10.3f ms %10.3f ms %7.2fx\n", "  start-up, CPU time", at("cpu_ms"), at("floor_cpu_ms"),
                    at("cpu_ms") / at("floor_cpu_ms"));
        std::printf("%-36s %10.3f ms %10.3f ms %7.2fx  (floor's label in Japanese)\n", "  wall time", at("wall_ms"),
                    at("ja_floor_wall_ms"), at("wall_ms") / at("ja_floor_wall_ms"));
        std::printf("%-36s %10.3f MB %10.3f MB %7.2fx  (floor's label in Japanese)\n", "  peak memory", at("peak_MB"),
                    at("ja_floor_peak_MB"), at("peak_MB") / at("ja_floor_peak_MB"));
        std::printf("%-36s %10.3f ms %10.3f ms %7.2fx  (program stopped before its message loop)\n", "  wall time",
                    at("before_loop_wall_ms"), at("floor_wall_ms"), at("before_loop_wall_ms") / at("floor_wall_ms"));
        std::printf("%-36s %10.3f MB %10.3f MB %7.2fx  (program stopped before its message loop)\n", "  peak memory",
                    at("before_loop_peak_MB"), at("floor_peak_MB"), at("before_loop_peak_MB") / at("floor_peak_MB"));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Every figure is defined under the offscreen platform; the start-up
    // processes inherit it.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The program reads its bitmaps from the current directory.
    if (chdir(POTTERINKO_ASSETS_DIR) != 0) {
        std::perror(POTTERINKO_ASSETS_DIR);
        return 1;
    }
    TestSeam::StartApplication(argc, argv);

    KeepingReporter reporter(isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter.Figures());
    benchmark::Shutdown();
    TestSeam::StopApplication();
    return 0;
}
