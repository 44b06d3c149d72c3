// The picture work counted in instructions: the program started as the
// benchmarks start it, then N rounds of one piece of work inside
// measured_loop, which callgrind alone counts (--toggle-collect). Unlike
// time, the count does not move with the machine's other work.
//
//   potterinko_instructions_probe compose|compose-floor|cut|cut-floor N
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/PictureWork.h"
#include "picture/Picture.h"
#include "platform/seam/Robot.h"

// Kept out of line and unmangled, so that callgrind can be told its name.
extern "C" [[gnu::noinline]] void measured_loop(const std::function<void(int)>* work, int rounds)
{
    for (int i = 0; i < rounds; ++i) (*work)(i);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s compose|compose-floor|cut|cut-floor N\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int rounds = std::atoi(argv[2]);
    if (chdir(POTTERINKO_ASSETS_DIR) != 0) return 1;
    Robot::Start(argc, argv);
    int status = 0;
    {
        RunningProgram program;
        std::vector<unsigned char> from, to;
        auto floor = [&](std::size_t bytes) {
            from.assign(bytes, 0x5A);
            to.assign(bytes, 0);
            return std::function<void(int)>([&, bytes](int) { std::memcpy(to.data(), from.data(), bytes); });
        };
        // The lists are made before and freed after: they belong to the
        // window, not to the cutting.
        TBitmap sheet;
        std::vector<std::unique_ptr<TImageList>> lists;
        std::function<void(int)> work;
        if (mode == "compose") {
            work = [](int) { ComposePicture(AllLayers, wtRain, 1); };
        } else if (mode == "compose-floor") {
            work = floor(ComposedBytes());
        } else if (mode == "cut" || mode == "cut-floor") {
            sheet.LoadFromFile("pat.bmp");
            for (int i = 0; i < rounds; ++i) lists.push_back(std::make_unique<TImageList>(nullptr, TileSize, TileSize));
            work = mode == "cut" ? std::function<void(int)>([&](int i) { CutTileSheet(sheet, *lists[i]); })
                                 : floor(SheetBytes());
        } else {
            std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
            status = 2;
        }
        if (work) measured_loop(&work, rounds);
        if (mode == "cut" && lists.back()->Count() != TileCount) status = 1;
    }
    Robot::Stop();
    return status;
}
