// Bitmap files that cannot give the game, through the real start-up: one
// error box, no game, harmless buttons. And files of odd sizes, which do.
#include <gtest/gtest.h>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <tuple>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "platform/core/BmpDecoder.h"
#include "tests/support/BitmapTestSupport.h"
#include "tests/support/BmpFiles.h"
#include "tests/support/BmpVariants.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Red and green repeat the coordinates, which stay below 192 and 176 and so fit a byte, and blue
// runs from 0 to 180 in steps of 30. A row or column read from the wrong place therefore shows as
// a wrong colour.
RgbPicture BackPicture()
{
    return MakePicture(192, 176, [](int x, int y) { return RGB(x, y, (x + y) % 7 * 30); });
}

// Sixteen colours, olive among them, so that every palette form holds it.
RgbPicture SheetPicture()
{
    // The picture is made of 16 by 16 squares, and each row of squares starts three colours
    // further on. The square at (16, 0) has n = 1 and is RGB(16, 247, 5). For n up to 15 the
    // channels stay within a byte, at most 240, 247 and 75.
    return MakePicture(576, 192, [](int x, int y) {
        int n = (x / 16 + y / 16 * 3) % 16;
        return n == 0 ? clOlive : RGB(n * 16, 255 - n * 8, n * 5);
    });
}

// The result of EncodeBmp is dereferenced without a check, so callers must pass a picture, header
// and encoding that go together. A 1-bit file, for example, needs a picture of no more than two
// colours.
Bytes Encoded(const RgbPicture& picture, BmpHeader header, BmpEncoding encoding)
{
    return EncodeBmp(picture, {header, encoding, false})->bytes;
}

// The bytes come in by value, so the whole file stays intact for the other cases built from it.
// Callers pass a `keep` below the present size, as a larger one would pad the file with zeros
// instead of cutting it.
Bytes Cut(Bytes bytes, std::size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// The change edits a copy in place and the copy is returned, so one valid file can serve as the
// base of many broken ones that each differ from it in a field or two.
template <class Change>
Bytes Changed(Bytes bytes, Change change)
{
    change(bytes);
    return bytes;
}

// The standard fixes the sequence std::mt19937 gives for a seed, so the same garbage comes up on
// each platform and a failing case can be repeated.
Bytes Garbage(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// A whole, valid 24-bit header over a few pixels, claiming 60000 by 60000.
Bytes HugeClaim(BmpHeader header, BmpEncoding encoding)
{
    Bytes bytes = Encoded(MakePicture(4, 4, [](int, int) { return clWhite; }), header, encoding);
    // A core header keeps width and height as 16-bit fields at 18 and 20, where the longer headers
    // have 32-bit fields at 18 and 22. The claim of 60000 fits both, being under 65535. The few
    // pixels that follow stay as they are, so the file is far too short for its claim.
    if (header == BmpHeader::Core) {
        Poke16(bytes, 18, 60000);
        Poke16(bytes, 20, 60000);
    } else {
        Poke32(bytes, 18, 60000);
        Poke32(bytes, 22, 60000);
    }
    return bytes;
}

// A 1-bit file with a 40-byte header, of any size: pixel (x, y), top row
// first, is `one` where bit 7 - x % 8 of OneBitByte(x / 8, y) is set, else
// `zero`.
std::uint8_t OneBitByte(int index, int y) { return static_cast<std::uint8_t>(index * 37 + y * 11 + (index ^ y) % 7); }
Bytes OneBitFile(int width, int height, TColor zero, TColor one)
{
    // A picture of two pixels, one of each colour, supplies a valid header and palette. The
    // pattern relies on the palette holding `zero` at index 0 and `one` at index 1, as the pixel
    // bits are written directly as indices.
    Bytes bytes =
        Encoded(MakePicture(2, 1, [&](int x, int) { return x ? one : zero; }), BmpHeader::Info, BmpEncoding::Bits1);
    // File header, info header and two palette entries make 62 bytes. Rows are padded to whole
    // 32-bit words: a width of 5793 gives (5793 + 31) / 32 = 182 words, or 728 bytes, and 5793
    // such rows make the file about 4.2 MB.
    const std::size_t headers = 14 + 40 + 2 * 4, stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    // This drops the pixel row of the two-pixel picture, so that the new rows start right behind
    // the palette. The size fields must then be written anew: file length at 2, width at 18,
    // height at 22 and length of the pixel data at 34.
    bytes.resize(headers);
    Poke32(bytes, 2, static_cast<std::uint32_t>(headers + stride * height));
    Poke32(bytes, 18, static_cast<std::uint32_t>(width));
    Poke32(bytes, 22, static_cast<std::uint32_t>(height));
    Poke32(bytes, 34, static_cast<std::uint32_t>(stride * height));
    bytes.reserve(headers + stride * height);
    // A positive height means the bottom line comes first in the file, so file row 0 holds the
    // pattern of y = height - 1. The padding bytes are filled from the pattern too and belong to
    // no pixel.
    for (int row = 0; row < height; ++row)
        for (std::size_t i = 0; i < stride; ++i) bytes.push_back(OneBitByte(static_cast<int>(i), height - 1 - row));
    return bytes;
}
TColor OneBitPixel(int x, int y, TColor zero, TColor one)
{
    // The leftmost pixel of a byte is its highest bit. For (10, 0) the byte is OneBitByte(1, 0) =
    // 37 + 0 + 1 = 38, binary 00100110, and bit 7 - 2 = 5 is set, so the pixel is `one`.
    return OneBitByte(x / 8, y) >> (7 - x % 8) & 1 ? one : zero;
}

// A 24-bit file of 4 by 4 pixels whose header claims width by height, made
// `size` bytes long (sparse: the disk holds no more than was written).
std::function<void()> SparseClaim(const char* file, int width, int height, std::uintmax_t size)
{
    // Nothing is written until the returned function is called, which has to happen inside the
    // scratch directory of its case. The captures are copies, but `file` is copied as a pointer,
    // so it must point to text that outlives the function, such as a literal.
    return [=] {
        Bytes bytes = Bmp24(4, 4, [](int, int) { return clWhite; });
        Poke32(bytes, 18, static_cast<std::uint32_t>(width));
        Poke32(bytes, 22, static_cast<std::uint32_t>(height));
        WriteFile(file, bytes);
        // Growing the file adds bytes that read as zero. The length then agrees with the claim, or
        // falls short of it, as the case asks, without that much data being built in memory.
        std::filesystem::resize_file(file, size);
    };
}

// The sizes the cases below take at and just over the limit.
static_assert(std::int64_t{8192} * 4096 == MaxBitmapPixels && std::int64_t{5793} * 5793 > MaxBitmapPixels);

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Loads `file` in a child process whose address space may grow by no more
// than `allowance` bytes, so that a load allocating anything the size of
// the picture a header claims (or of the file limit) fails there. True when
// the load fails there as it should: with the platform's error, `message`.
bool FailsWithin(const char* file, const std::string& message, std::size_t allowance)
{
    // The child inherits a copy of whatever the streams still hold, so output left in a buffer
    // here could appear twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        long pages = 0;
        // The first number in statm is the size of the whole address space in pages. RLIMIT_AS
        // bounds that total and not its growth, so the present size has to be added to the
        // allowance.
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        // Without a known size no meaningful limit can be set, so the child gives up instead of
        // loading unbounded. Exit codes 10 and 11 both stand for a failed set-up and not for a
        // result of the load.
        if (pages <= 0) _exit(10);
        rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + allowance;
        rlimit space{limit, limit};
        if (setrlimit(RLIMIT_AS, &space) != 0) _exit(11);
        // Each outcome handled here leaves through _exit, which runs no destructors and no exit
        // handlers. The child shares the parent's files, and unwinding into the test would run the
        // parent's clean-up and the remaining cases a second time.
        try {
            TBitmap bitmap;
            bitmap.LoadFromFile(file);
            _exit(1);
        } catch (const Exception& e) {
            _exit(e.Message == message ? 0 : 2);
        } catch (const std::bad_alloc&) {
            // Ending here means that the load asked for more than the allowance before it found
            // the file bad, which is just what this check is meant to catch.
            _exit(3);
        }
    }
    int status = 0;
    // A failed fork or wait gives false without a message of its own, and the caller's expectation
    // reports it.
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    ADD_FAILURE() << "the child "
                  << (WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                        : "died of signal " + std::to_string(WTERMSIG(status)))
                  << " (1 loaded, 2 another error, 3 out of memory; a sanitizer's own report exits with 1)";
    return false;
}
#else
// Windows and the browser have no fork: the load runs here, and only its
// error is checked; that it allocates nothing the size of the claimed
// picture first is shown on Linux, where the decoder is the same code.
bool FailsWithin(const char* file, const std::string& message, std::size_t)
{
    try {
        TBitmap bitmap;
        bitmap.LoadFromFile(file);
    } catch (const Exception& e) {
        return e.Message == message;
    }
    return false;
}
#endif

// Index 0 is white and index 1 black. In the RLE8 streams below, {8, 1} is thus a run of eight
// black pixels, {0, 0} ends a line, {0, 1} ends the picture and {0, 2, dx, dy} moves the position.
const std::vector<TColor> TwoEntries = {clWhite, clBlack};

// CannotOpen goes with EFOpenError and the other two with EInvalidGraphic, so those two can be
// told apart by message alone.
enum class Failure { CannotOpen, NotABitmap, TooLarge };

// The full message is a common beginning, the file name and this ending. The return after the
// switch is for a value outside the enumeration, as the three named ones return inside it.
const char* MessageEnd(Failure failure)
{
    switch (failure) {
    case Failure::CannotOpen: return " は開けません"_sj;
    case Failure::NotABitmap: return " は正しいビットマップではありません"_sj;
    case Failure::TooLarge: return " は画像が大きすぎます"_sj;
    }
    return "";
}

// The width and the height an info header claims.
void PokeSize(Bytes& bytes, std::uint32_t width, std::uint32_t height)
{
    Poke32(bytes, 18, width);
    Poke32(bytes, 22, height);
}

// `file` serves both as the path to load and as the name expected in the error message. The test
// writes the valid files before it calls `make`.
struct BadCase {
    const char* name;
    const char* file;  // the file that fails
    Failure failure;
    std::function<void()> make;  // writes or creates `file` (the other one is valid)
};

void Write(const char* name, const Bytes& bytes) { WriteFile(name, bytes); }

// The valid files are encoded once, and most cases damage a copy of one of them. The functions in
// the list hold their own bytes, so they stay usable after these locals are gone.
std::vector<BadCase> BadCases()
{
    const Bytes back24 = Bmp24Of(BackPicture());
    const Bytes sheet8 = Encoded(SheetPicture(), BmpHeader::Info, BmpEncoding::Bits8);
    const Bytes sheetRle8 = Encoded(SheetPicture(), BmpHeader::Info, BmpEncoding::Rle8);
    const Bytes sheetRle4 = Encoded(SheetPicture(), BmpHeader::Info, BmpEncoding::Rle4);
    // One bit per pixel leaves room for two colours, so SheetPicture with its sixteen cannot be
    // used. This is a checkerboard of 8 by 8 squares.
    const Bytes sheet1 = Encoded(MakePicture(576, 192, [](int x, int y) { return (x ^ y) & 8 ? clOlive : clBlack; }),
                                 BmpHeader::V5, BmpEncoding::Bits1);
    const Bytes sheet32 = Encoded(SheetPicture(), BmpHeader::Info, BmpEncoding::Bits32Bitfields);
    const Bytes sheet16 = Encoded(SheetPicture(), BmpHeader::Info, BmpEncoding::Bits16Bitfields);
    const Bytes sheetV4 = Encoded(SheetPicture(), BmpHeader::V4, BmpEncoding::Bits8);
    // A row of 192 pixels takes 576 bytes, a multiple of four, so it has no padding. The first cut
    // below keeps the headers, 88 of the 176 rows and 7 bytes of the next.
    const std::size_t rowBytes24 = 192 * 3;

    // The inner function captures the bytes by value, because it runs long after this call has
    // returned.
    auto back = [](Bytes bytes) { return [bytes] { Write("back.bmp", bytes); }; };
    auto pat = [](Bytes bytes) { return [bytes] { Write("pat.bmp", bytes); }; };
    // Compression lies at offset 30, bits per pixel at 28 and the header's own size at 14. These
    // three helpers change that one field and leave the rest of the file as encoded, so the
    // refusal must come from the field itself or from its clash with the others.
    auto compression = [&](std::uint32_t value) {
        return pat(Changed(sheet8, [&](Bytes& b) { Poke32(b, 30, value); }));
    };
    auto bits = [&](const Bytes& file, unsigned value) {
        return pat(Changed(file, [&](Bytes& b) { Poke16(b, 28, value); }));
    };
    auto headerSize = [&](std::uint32_t value) {
        return pat(Changed(sheet8, [&](Bytes& b) { Poke32(b, 14, value); }));
    };
    // A file that is not whole counts as no bitmap, even when its claim is over the limit.
    // TooLarge is for files that would be sound if they were smaller. This is why 60000 by 60000
    // is `invalid` on a short file but `tooLarge` as an RLE8 stream that ends properly at once.
    const Failure open = Failure::CannotOpen, invalid = Failure::NotABitmap, tooLarge = Failure::TooLarge;
    const std::uintmax_t aboveFileLimit = static_cast<std::uintmax_t>(MaxBitmapFileSize) + 1;

    std::vector<BadCase> cases = {
        {"missing back.bmp", "back.bmp", open, [] {}},
        {"missing pat.bmp", "pat.bmp", open, [] { std::filesystem::remove("pat.bmp"); }},
        {"both missing: back.bmp is read first", "back.bmp", open, [] { std::filesystem::remove("pat.bmp"); }},
        {"directory named back.bmp", "back.bmp", open, [] { std::filesystem::create_directory("back.bmp"); }},
        {"directory named pat.bmp", "pat.bmp", open,
         [] {
             // The test has already written a valid pat.bmp, and a directory cannot be created
             // under a name that a file holds. The case for back.bmp needs no such step, as that
             // file is not written when it is the one to fail.
             std::filesystem::remove("pat.bmp");
             std::filesystem::create_directory("pat.bmp");
         }},
        {"empty back.bmp", "back.bmp", invalid, back({})},
        {"empty pat.bmp", "pat.bmp", invalid, pat({})},
        {"24-bit rows cut short", "back.bmp", invalid, back(Cut(back24, 54 + rowBytes24 * 88 + 7))},
        {"24-bit last row one byte short", "back.bmp", invalid, back(Cut(back24, back24.size() - 1))},
        {"8-bit rows cut short", "pat.bmp", invalid, pat(Cut(sheet8, sheet8.size() - 1000))},
        {"1-bit rows cut short", "pat.bmp", invalid, pat(Cut(sheet1, sheet1.size() - 3))},
        {"32-bit rows cut short", "pat.bmp", invalid, pat(Cut(sheet32, sheet32.size() / 2))},
        {"header alone", "back.bmp", invalid, back(Cut(back24, 54))},
        {"palette cut short", "pat.bmp", invalid, pat(Cut(sheet8, 14 + 40 + 20))},
        {"RLE8 stream cut short", "pat.bmp", invalid, pat(Cut(sheetRle8, sheetRle8.size() / 2))},
        {"RLE4 stream cut short", "pat.bmp", invalid, pat(Cut(sheetRle4, sheetRle4.size() - 40))},
        {"RLE8 literal cut short", "pat.bmp", invalid, pat(RunLengthFile(8, 2, false, TwoEntries, {0, 5, 1, 1}))},
        {"RLE8 rows unfinished, no end mark", "pat.bmp", invalid,
         pat(RunLengthFile(8, 2, false, TwoEntries, {8, 1, 0, 0, 4, 1}))},
        {"RLE8 run past the end of its line", "pat.bmp", invalid,
         pat(RunLengthFile(8, 2, false, TwoEntries, {9, 1, 0, 0, 0, 1}))},
        {"RLE4 literal past the end of its line", "pat.bmp", invalid,
         pat(RunLengthFile(8, 2, true, TwoEntries, {6, 0x11, 0, 3, 0x11, 0x10, 0, 1}))},
        {"RLE move below the picture", "pat.bmp", invalid,
         pat(RunLengthFile(8, 2, false, TwoEntries, {0, 2, 1, 2, 1, 1, 0, 1}))},
        {"RLE pixels after the last line", "pat.bmp", invalid,
         pat(RunLengthFile(8, 1, false, TwoEntries, {8, 1, 0, 0, 1, 1, 0, 1}))},
        {"garbage", "back.bmp", invalid, back(Garbage(5000, 1))},
        {"garbage after the signature", "pat.bmp", invalid,
         pat(Changed(Garbage(5000, 2), [](Bytes& b) { std::copy_n("BM", 2, b.begin()); }))},
        {"text", "back.bmp", invalid, back({'B', 'M', ' ', 'i', 's', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'})},
        {"60000 by 60000, 24-bit", "back.bmp", invalid, back(HugeClaim(BmpHeader::Info, BmpEncoding::Bits24))},
        {"60000 by 60000, core header", "back.bmp", invalid, back(HugeClaim(BmpHeader::Core, BmpEncoding::Bits8))},
        {"5000 by 5000 (within the limit), 24-bit, on a short file", "back.bmp", invalid,
         back(Changed(Bmp24(4, 4, [](int, int) { return clWhite; }), [](Bytes& b) { PokeSize(b, 5000, 5000); }))},
        {"5000 by 5000 (within the limit), RLE8 stream cut short", "pat.bmp", invalid,
         pat(Changed(RunLengthFile(4, 4, false, TwoEntries, {255, 1, 255, 1, 0, 0, 0, 2, 9}), [](Bytes& b) { PokeSize(b, 5000, 5000); }))},
        {"60000 by 60000, RLE8 ending at once: whole, but too large", "pat.bmp", tooLarge,
         pat(Changed(RunLengthFile(4, 4, false, TwoEntries, {0, 1}), [](Bytes& b) { PokeSize(b, 60000, 60000); }))},
        {"5793 by 5793, 1-bit: just over the limit", "back.bmp", tooLarge, back(OneBitFile(5793, 5793, clBlack, clWhite))},
        {"8000 by 8000, 24-bit: too long a file to read", "back.bmp", tooLarge,
         SparseClaim("back.bmp", 8000, 8000, 54 + std::uintmax_t{8000} * 8000 * 3)},
        {"60000 by 60000, 24-bit, on a file too long to read but too short for it", "back.bmp", invalid,
         SparseClaim("back.bmp", 60000, 60000, aboveFileLimit)},
        {"file far larger than any picture", "back.bmp", invalid,
         [back24] {
             // The front of the file is a complete, valid picture, so its length of 256 MB is all
             // that can make it fail.
             Write("back.bmp", back24);
             std::filesystem::resize_file("back.bmp", std::uintmax_t{256} << 20);  // sparse
         }},
        {"top-down RLE8", "pat.bmp", invalid, pat(Changed(sheetRle8, [](Bytes& b) { Poke32(b, 22, static_cast<std::uint32_t>(-192)); }))},
        {"top-down RLE4", "pat.bmp", invalid, pat(Changed(sheetRle4, [](Bytes& b) { Poke32(b, 22, static_cast<std::uint32_t>(-192)); }))},
        {"OS/2 Huffman 1D compression", "pat.bmp", invalid,
         pat(Changed(Encoded(MakePicture(576, 192, [](int x, int y) { return (x ^ y) & 8 ? clOlive : clBlack; }),
                             BmpHeader::Os2, BmpEncoding::Bits1),
                     [](Bytes& b) { Poke32(b, 30, 3); }))},
        {"OS/2 Huffman 1D compression at 16 bits, its fields where V4's masks lie", "pat.bmp", invalid,
         pat(Changed(Encoded(SheetPicture(), BmpHeader::V4, BmpEncoding::Bits16Bitfields), [](Bytes& b) { Poke32(b, 14, 64); }))},
        {"OS/2 RLE24 compression", "pat.bmp", invalid,
         pat(Changed(Encoded(SheetPicture(), BmpHeader::Os2, BmpEncoding::Bits24), [](Bytes& b) { Poke32(b, 30, 4); }))},
        {"JPEG compression", "pat.bmp", invalid, compression(4)},
        {"PNG compression", "pat.bmp", invalid, compression(5)},
        {"alpha bit-field compression", "pat.bmp", invalid, compression(6)},
        {"unknown compression", "pat.bmp", invalid, compression(0x12345678)},
        {"0 bits per pixel", "pat.bmp", invalid, bits(sheet8, 0)},
        {"2 bits per pixel", "pat.bmp", invalid, bits(sheet8, 2)},
        {"7 bits per pixel", "pat.bmp", invalid, bits(sheet8, 7)},
        {"48 bits per pixel", "pat.bmp", invalid, bits(sheet8, 48)},
        {"RLE8 at 4 bits per pixel", "pat.bmp", invalid, bits(sheetRle8, 4)},
        {"RLE4 at 8 bits per pixel", "pat.bmp", invalid, bits(sheetRle4, 8)},
        {"bit fields at 24 bits per pixel", "pat.bmp", invalid, bits(sheet32, 24)},
        {"core header at 16 bits per pixel", "pat.bmp", invalid,
         pat(Changed(Encoded(SheetPicture(), BmpHeader::Core, BmpEncoding::Bits24), [](Bytes& b) { Poke16(b, 24, 16); }))},
        {"two colour planes", "pat.bmp", invalid, pat(Changed(sheet8, [](Bytes& b) { Poke16(b, 26, 2); }))},
        {"zero width", "pat.bmp", invalid, pat(Changed(sheet8, [](Bytes& b) { Poke32(b, 18, 0); }))},
        {"negative width", "pat.bmp", invalid, pat(Changed(sheet8, [](Bytes& b) { Poke32(b, 18, static_cast<std::uint32_t>(-576)); }))},
        {"zero height", "pat.bmp", invalid, pat(Changed(sheet8, [](Bytes& b) { Poke32(b, 22, 0); }))},
        {"header size 39", "pat.bmp", invalid, headerSize(39)},
        {"header size 16, OS/2's shortest", "pat.bmp", invalid, headerSize(16)},
        {"header size 1025, over the bound", "pat.bmp", invalid, headerSize(1025)},
        {"palette larger than 8 bits allow", "pat.bmp", invalid, pat(Changed(sheet8, [](Bytes& b) { Poke32(b, 46, 300); }))},
        {"pixel data starting inside the palette", "pat.bmp", invalid,
         pat(Changed(sheetV4, [](Bytes& b) { Poke32(b, 10, 14 + 108 + 16); }))},
        {"pixel data starting past the end", "pat.bmp", invalid,
         pat(Changed(sheet8, [](Bytes& b) { Poke32(b, 10, static_cast<std::uint32_t>(b.size() + 4)); }))},
        {"split bit-field mask", "pat.bmp", invalid, pat(Changed(sheet16, [](Bytes& b) { Poke32(b, 54, 0xF00F); }))},
        {"overlapping bit-field masks", "pat.bmp", invalid, pat(Changed(sheet16, [](Bytes& b) { Poke32(b, 58, 0xFFE0); }))},
        {"empty bit-field mask", "pat.bmp", invalid, pat(Changed(sheet16, [](Bytes& b) { Poke32(b, 62, 0); }))},
        {"bit-field mask wider than the pixel", "pat.bmp", invalid, pat(Changed(sheet16, [](Bytes& b) { Poke32(b, 62, 0x1001F); }))},
    };
// Windows has no named pipes in its folders; the browser's file system
// would make a plain file.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    cases.push_back({"pipe named back.bmp (never blocks)", "back.bmp", open, [] { mkfifo("back.bmp", 0600); }});
#endif
    return cases;
}

using BitmapBadInputTest = GameFixture;

// Each case goes through the same stages: the files are laid out, the load is tried alone, then
// under a memory limit, then through the start of the program, and last the buttons are clicked.
// An ASSERT that fails ends the whole test, so the cases after it do not run.
TEST_F(BitmapBadInputTest, EachBadFileGivesOneErrorBoxAndNoGame)
{
    const Bytes back = Bmp24Of(BackPicture()), pat = Bmp24Of(SheetPicture());
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.name);
        TestSeam::Reset();
        ScratchDirectory scratch;
        // back.bmp is left out when it is the failing file, so the case "missing back.bmp" has
        // nothing to do, and a directory or pipe of that name can be created. pat.bmp is there in
        // any case, and a case that needs it gone removes it.
        if (std::string(c.file) == "pat.bmp") Write("back.bmp", back);
        Write("pat.bmp", pat);
        c.make();
        const std::string message = std::string("ﾌｧｲﾙ "_sj) + c.file + MessageEnd(c.failure);

        // The load alone: the right exception.
        try {
            TBitmap bitmap;
            bitmap.LoadFromFile(c.file);
            // This failure does not end the test, so the later checks still show what the program
            // does with the file.
            ADD_FAILURE() << "loaded";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(c.failure, Failure::CannotOpen);
            EXPECT_EQ(e.Message, message);
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(c.failure, Failure::CannotOpen);
            EXPECT_EQ(e.Message, message);
        }
        // And without a large allocation: the largest bad file here is
        // 4.2 MB, while the pictures claimed take 100 MB and more.
        EXPECT_TRUE(FailsWithin(c.file, message, std::size_t{32} << 20));

        StartProgram();
        ASSERT_NE(Form1, nullptr) << "the main window is still created";
        EXPECT_NE(Form2, nullptr);
        const auto& boxes = TestSeam::ShownBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, TestSeam::BoxKind::Error);
        EXPECT_EQ(boxes[0].caption, "ぽてりんこ"_sj);
        // The box shows the message of the exception with a full stop added, so the two texts are
        // not equal.
        EXPECT_EQ(boxes[0].text, message + ".");
        EXPECT_EQ(TestSeam::PendingAnswers(), 1u) << "the naming box never opened";
        EXPECT_FALSE(GameStarted);
        EXPECT_EQ(Form1->ImageList1->Count(), 0);

        // The buttons have no game to act on.
        const TGameState state = GameState;
        const AnsiString dayShown = Form1->Label1->Caption(), umbrellaShown = Form1->Button2->Caption();
        const int diaryLines = Form1->Memo1->Lines->Count();
        TBitmap* shown = Form1->faceImg->Picture();
        const RgbPicture picture = CanvasPixels(Form1->faceImg->Canvas(), shown->Width, shown->Height);
        for (TButton* button : {Form1->Button1, Form1->Button2, Form1->Button3}) Robot::Click(button);
        EXPECT_EQ(TestSeam::ShownBoxes().size(), 1u);
        EXPECT_EQ(std::memcmp(&GameState, &state, sizeof state), 0);
        EXPECT_FALSE(GameStarted);
        EXPECT_EQ(Form1->Label1->Caption(), dayShown);
        EXPECT_EQ(Form1->Button2->Caption(), umbrellaShown);
        EXPECT_EQ(Form1->Memo1->Lines->Count(), diaryLines);
        EXPECT_TRUE(SamePicture(CanvasPixels(Form1->faceImg->Canvas(), shown->Width, shown->Height), picture));
    }
}

// A sheet of another size than 576 by 192 loads; each tile takes what the
// sheet has under its square, and black where the square lies outside it.
TEST_F(BitmapBadInputTest, SheetOfAnotherSizeGivesBlackOutsideIt)
{
    // No olive anywhere, so every tile pixel is drawn.
    auto sheetPixel = [](int x, int y) { return RGB(x % 251, y % 241, 1 + (x * y) % 239); };
    // The sizes cut the tiles in different places. 300 by 100 ends inside tiles, 1 by 1 leaves a
    // single sheet pixel, 576 by 191 and 575 by 192 lack just one row or column, and 640 by 256
    // has a surplus that must be ignored.
    const std::pair<int, int> sizes[] = {{300, 100}, {1, 1}, {576, 191}, {575, 192}, {576, 192}, {640, 256}};
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " by " + std::to_string(height));
        TestSeam::Reset();
        ScratchDirectory scratch;
        Write("back.bmp", Bmp24Of(BackPicture()));
        // Blue is at least 1 in the sheet's colours. Olive and black both have blue 0, so no sheet
        // pixel can be taken for transparent, and black in a tile can only mean a place outside
        // the sheet.
        Write("pat.bmp", Bmp24(width, height, sheetPixel));
        StartProgram();
        ASSERT_TRUE(GameStarted);
        ASSERT_EQ(Form1->ImageList1->Count(), TileCount);
        for (int n = 0; n < TileCount; ++n) {
            SCOPED_TRACE("tile " + std::to_string(n));
            TBitmap tile;
            tile.Width = TileSize;
            tile.Height = TileSize;
            Form1->ImageList1->Draw(tile.Canvas, 0, 0, n);
            // The sizes by value: clang before 16 cannot capture a structured binding.
            RgbPicture expected = MakePicture(TileSize, TileSize, [&, w = width, h = height](int lx, int ly) {
                // Tiles are numbered along rows of nine. Tile 13 is in column 4 of row 1 and
                // starts at (256, 64), so on a sheet of 300 by 100 its first 44 columns and 36
                // rows come from the sheet and the rest is black.
                int x = n % 9 * TileSize + lx, y = n / 9 * TileSize + ly;
                return x < w && y < h ? sheetPixel(x, y) : clBlack;
            });
            ASSERT_TRUE(SamePicture(BitmapPixels(tile), expected));
        }
    }
}

// Pictures far beyond any the game needs load, up to the limit itself: a
// background of 1415 by 1414 and one of 4000 by 4000, and a tile sheet of
// exactly the largest picture, 8192 by 4096.
TEST_F(BitmapBadInputTest, LargePicturesLoadUpToTheLimit)
{
    const TColor zero = RGB(12, 200, 90), one = RGB(240, 30, 160);
    // Red and green give the position within a block of 256 by 256, and blue numbers the block,
    // six to a row. At 1415 by 1414 there are at most six blocks each way, so no two pixels share
    // a colour and a misplaced one is noticed.
    auto backPixel = [](int x, int y) { return RGB(x % 256, y % 256, (x / 256 + y / 256 * 6) % 256); };
    const int sheetWidth = 8192, sheetHeight = 4096;
    // Every 61st column and row, and the last ones: the rows and bytes of
    // the pattern all come up, not only those of a few tiles.
    auto samples = [](int size) {
        // The step of 61 has no factor in common with 8, so the sampled columns fall on each of
        // the eight bit positions of a byte. For the 8192 by 4096 sheet this makes 136 by 69
        // samples instead of 33 million pixels.
        std::vector<int> at;
        for (int i = 0; i < size; i += 61) at.push_back(i);
        at.push_back(size - 1);
        return at;
    };
    auto sampled = [&](TBitmap& bitmap, int width, int height, auto expected) {
        // An ASSERT in a lambda leaves the lambda and not the test. A failure thus stops the
        // checks of this picture, and the next one is still loaded.
        ASSERT_EQ(bitmap.Width, width);
        ASSERT_EQ(bitmap.Height, height);
        for (int y : samples(height))
            for (int x : samples(width))
                ASSERT_EQ(bitmap.Canvas->GetPixel(x, y), expected(x, y)) << "(" << x << ", " << y << ")";
    };

    TestSeam::Reset();
    ScratchDirectory scratch;
    {
        SCOPED_TRACE("1415 by 1414, 24-bit");
        // A row here has 1415 * 3 = 4245 bytes and is padded to 4248, so this also covers large
        // rows whose length is no multiple of four.
        Write("back.bmp", Bmp24(1415, 1414, backPixel));
        TBitmap bitmap;
        bitmap.LoadFromFile("back.bmp");
        sampled(bitmap, 1415, 1414, backPixel);
    }
    // One bit per pixel keeps the files small: the sheet at the limit takes 1024 * 4096 bytes,
    // about 4 MB. This back.bmp replaces the one above, and both files must stay in place for the
    // start of the game further down.
    Write("back.bmp", OneBitFile(4000, 4000, zero, one));
    Write("pat.bmp", OneBitFile(sheetWidth, sheetHeight, zero, one));
    auto bitPixel = [&](int x, int y) { return OneBitPixel(x, y, zero, one); };
    for (auto [file, width, height] :
         {std::tuple{"back.bmp", 4000, 4000}, std::tuple{"pat.bmp", sheetWidth, sheetHeight}}) {
        SCOPED_TRACE(file);
        TBitmap bitmap;
        bitmap.LoadFromFile(file);
        sampled(bitmap, width, height, bitPixel);
    }

    // And the game starts from them, its tiles cut from the great sheet.
    StartProgram();
    ASSERT_TRUE(GameStarted);
    // Boxes asking for input are part of a normal start. One of another kind, such as an error
    // about these files, fails here with its text.
    for (const auto& box : TestSeam::ShownBoxes()) EXPECT_EQ(box.kind, TestSeam::BoxKind::Input) << box.text;
    ASSERT_EQ(Form1->ImageList1->Count(), TileCount);
    // One tile from each row of the sheet, starting at (0, 0), (320, 64) and (512, 128).
    for (int n : {0, 14, 26}) {
        SCOPED_TRACE("tile " + std::to_string(n));
        TBitmap tile;
        tile.Width = TileSize;
        tile.Height = TileSize;
        Form1->ImageList1->Draw(tile.Canvas, 0, 0, n);
        EXPECT_TRUE(SamePicture(BitmapPixels(tile), MakePicture(TileSize, TileSize, [&](int lx, int ly) {
                                    return bitPixel(n % 9 * TileSize + lx, n / 9 * TileSize + ly);
                                })));
    }
}

// Where a small background does not reach, each composition leaves what
// the one before left: the tiles drawn there, or whatever else was there.
TEST_F(BitmapBadInputTest, SmallBackgroundLeavesTheRestAsThePreviousCompositionLeftIt)
{
    // None of the three is olive, white or a colour of the background, so each pixel of the result
    // shows which step drew it last.
    const TColor down = RGB(200, 30, 40), up = RGB(30, 40, 200), marker = RGB(1, 99, 2);
    auto backPixel = [](int x, int y) { return RGB(10 + x, 20 + y, 77); };
    // Weather tiles all olive; umbrella down solid; umbrella up olive but
    // for its bottom-right corner from (40, 40).
    auto sheetPixel = [&](int x, int y) {
        // The tile number is worked out from the sheet position, nine tiles to a row, and lx and
        // ly are the position within that tile.
        int n = y / 64 * 9 + x / 64, lx = x % 64, ly = y % 64;
        if (n == TileUmbrellaDown) return down;
        if (n == TileUmbrellaUp && lx >= 40 && ly >= 40) return up;
        return clOlive;
    };
    TestSeam::Reset();
    ScratchDirectory scratch;
    Write("back.bmp", Bmp24(40, 30, backPixel));
    Write("pat.bmp", Bmp24(576, 192, sheetPixel));
    StartProgram();
    ASSERT_TRUE(GameStarted);
    ASSERT_EQ(GameState.UmbrellaOpen, 0);
    TBitmap* shown = Form1->faceImg->Picture();
    const int width = shown->Width, height = shown->Height;
    auto inBack = [](int x, int y) { return x < 40 && y < 30; };
    // The umbrella tile is drawn with its corner at (16, 16) and is 64 pixels wide and high, so it
    // ends before 80. It overlaps the 40 by 30 background from (16, 16) on.
    auto inUmbrella = [](int x, int y) { return x >= 16 && x < 80 && y >= 16 && y < 80; };

    // First composition, umbrella down, over the new buffer's white.
    EXPECT_TRUE(SamePicture(CanvasPixels(Form1->faceImg->Canvas(), width, height),
                            MakePicture(width, height, [&](int x, int y) {
                                // The umbrella is tested first because it is drawn over the
                                // background, which shows only outside the tile. The olive weather
                                // tiles add nothing.
                                return inUmbrella(x, y) ? down : inBack(x, y) ? backPixel(x, y) : clWhite;
                            })));

    // Paint the far part of the buffer, then put the umbrella up.
    for (int y = 0; y < PictureBuffer->Height; ++y)
        for (int x = 0; x < PictureBuffer->Width; ++x)
            if (x >= 100 || y >= 100) PictureBuffer->Canvas->SetPixel(x, y, marker);
    // The click switches the umbrella and composes the picture again in the same buffer, which is
    // what carries the old pixels and the marker over.
    Robot::Click(Form1->Button2);
    ASSERT_EQ(GameState.UmbrellaOpen, 1);
    EXPECT_TRUE(SamePicture(CanvasPixels(Form1->faceImg->Canvas(), width, height),
                            MakePicture(width, height, [&](int x, int y) {
                                // The background comes first this time: it is drawn again over the
                                // old umbrella, and the new tile is transparent there. At (20, 20)
                                // the result is backPixel, RGB(30, 40, 77).
                                if (inBack(x, y)) return backPixel(x, y);  // the background again
                                // The opaque corner starts at 16 + 40 = 56. So (60, 60) takes the
                                // colour of the new tile, while (50, 50), which neither the
                                // background nor the corner reaches, keeps that of the old one.
                                if (inUmbrella(x, y)) return x >= 56 && y >= 56 ? up : down;  // down: left from before
                                return x >= 100 || y >= 100 ? marker : clWhite;
                            })));
}

}  // namespace
