// Fuzzes the loading of back.bmp and pat.bmp and the composition of the
// picture from them, through the real files, loader and picture code. The
// game's rules and windows stay out: a substitute main window offers just
// what the picture code draws on.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/FuzzInput.h"
#include "picture/Picture.h"
#include "platform/TestSeam.h"
#include "ui/Unit1.h"

TForm1* Form1 = nullptr;

// faceImg and ImageList1 as the real window has them; nothing else.
TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    faceImg = new TImage(this);
    faceImg->SetBounds(8, 48, 193, 177);
    TBitmap placeholder;
    placeholder.Width = 192;
    placeholder.Height = 176;
    faceImg->AssignPicture(placeholder);
    ImageList1 = new TImageList(this, 64, 64);
}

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

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps argc and argv, and must not see libFuzzer's flags.
    static int argc = 1;
    static char name[] = "bitmap_fuzzer";
    static char* argv[] = {name, nullptr};
    TestSeam::StartApplication(argc, argv);

    // The files go to a private directory, in memory where there is one.
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/potterinko-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("scratch directory");
        abort();
    }
    scratch = pattern;
    atexit(RemoveScratch);
    Form1 = new TForm1(Application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFiles files = SplitFuzzInput(data, size);
    WriteWhole("back.bmp", files.back);
    WriteWhole("pat.bmp", files.pat);
    delete Form1->ImageList1;  // a fresh, empty list, as at start
    Form1->ImageList1 = new TImageList(Form1, 64, 64);

    // EFOpenError is not caught: the files were just written, so it can
    // only mean a broken harness, and it should stop the run.
    try {
        InitPicture();
        if (Form1->ImageList1->Count() != TileCount) abort();
        const int layers[LayerCount] = {0, 5, 2, 3, 12, 17};
        ComposePicture(layers, wtRain, 1);
        const int none[LayerCount] = {-1, -1, -1, -1, -1, -1};
        ComposePicture(none, wtSunny, 0);
    } catch (const EInvalidGraphic&) {
    }
    FreePicture();
    return 0;
}
