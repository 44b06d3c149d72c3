// Fuzzes bringing a game back from a snapshot: the bytes a page keeps on
// the device, which anything there may have changed. Each input is a
// snapshot without its seal; the fuzzer seals it, so that mutations get
// past the seal to what the bytes say. A started program takes it: either
// the whole game comes back and plays on, or nothing at all changes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameState.h"
#include "platform/core/Snapshot.h"
#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/CarefulPlayer.h"
#include "tests/support/SnapshotSeal.h"
#include "ui/Unit1.h"

namespace {

void StartGame()
{
    TestSeam::Reset();
    TestSeam::FixClock(1'700'000'000);
    TestSeam::AnswerBoxesAsTheyOpen([](const TestSeam::ShownBox& box) { return box.flags == MB_YESNO ? IDNO : IDOK; },
                                    [](const TestSeam::ShownBox&) { return std::optional<std::u16string>(u"なす"); });
    TestSeam::StartProgram();
}

// Seeds for the corpus: snapshots of real games, without their seal,
// at every day of a careful game and after each kind of action.
void WriteSeeds(const std::string& folder)
{
    int written = 0;
    auto save = [&] {
        const std::string kept = TakeSnapshot(ProgramParts());
        if (kept.empty()) return;
        std::ofstream(folder + "/snapshot-" + std::to_string(written++), std::ios::binary)
            << kept.substr(0, kept.size() - 4);
    };
    StartGame();
    save();
    for (int day = 0; day < DayCount && Form1->Enabled(); ++day) {
        Form1->Button1->Click();
        Form1->Button2->Click();
        Form1->RadioGroup1->ItemIndex = CarefulChoice();
        Form1->Button3->Click();
        save();
    }
    std::printf("%d snapshot seeds in %s\n", written, folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Robot::Start(*argc, *argv);
    std::filesystem::current_path(POTTERINKO_ASSETS_DIR);
    if (const char* seeds = std::getenv("POTTERINKO_SNAPSHOT_SEEDS")) WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartGame();
    const std::string before = TakeSnapshot(ProgramParts());
    if (RestoreSnapshot(Sealed(std::string(reinterpret_cast<const char*>(data), size)), ProgramParts())) {
        // A game that came back plays on: a chat, the umbrella, days.
        for (int day = 0; day < 3 && Form1->Enabled() && !Application->Terminated(); ++day) {
            Form1->Button1->Click();
            Form1->Button2->Click();
            Form1->Button3->Click();
        }
    } else if (TakeSnapshot(ProgramParts()) != before) {
        std::fprintf(stderr, "a refused snapshot changed the game\n");
        std::abort();
    }
    TestSeam::Reset();
    return 0;
}
