// Fuzzes the loading of back.bmp and pat.bmp and the composition of the
// picture from them, through the real files, loader, picture code and
// start-up: the program starts as its entry point starts it, on the
// windowless platform, with the naming box answered.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/FuzzInput.h"
#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"

namespace {

std::string scratch;  // the fuzzer's own directory, removed at exit

void RemoveScratch()
{
    unlink((scratch + "/back.bmp").c_str());
    unlink((scratch + "/pat.bmp").c_str());
    rmdir(scratch.c_str());
}

void WriteWhole(const char* name, const std::vector<std::uint8_t>& bytes)
{
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        std::perror(name);
        abort();
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            std::perror(name);
            abort();
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Robot::Start(*argc, *argv);

    // The files go to a private directory, in memory where there is one.
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/potterinko-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("scratch directory");
        abort();
    }
    scratch = pattern;
    atexit(RemoveScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFiles files = SplitFuzzInput(data, size);
    WriteWhole("back.bmp", files.back);
    WriteWhole("pat.bmp", files.pat);

    // Start-up up to the message loop: the bitmaps are read, the tiles cut
    // and the first picture composed, or the error box reports the file.
    TestSeam::AnswerInputBox(std::nullopt);
    TestSeam::StartProgram();
    const auto& boxes = TestSeam::ShownBoxes();
    if (GameStarted) {
        // The naming box alone, the tiles all cut; then a busy picture.
        if (boxes.size() != 1 || boxes[0].kind != TestSeam::BoxKind::Input) abort();
        const int layers[LayerCount] = {0, 5, 2, 3, 12, 17};
        ComposePicture(layers, wtRain, 1);
    } else if (boxes.size() != 1 || boxes[0].kind != TestSeam::BoxKind::Error) {
        abort();  // a file that does not load is reported, once
    }
    // The end of the run frees the picture's bitmaps.
    TestSeam::Reset();
    return 0;
}
