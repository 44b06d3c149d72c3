// Writes the seed corpus of the picture fuzzer (both bitmap files in one
// input) into PAIRS and that of the decoder fuzzer (one file) into FILES:
// every form the variant generator makes, of small pictures (so that
// mutations run fast) and at the game's own sizes.
#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "tests/support/BmpVariants.h"

namespace {

RgbPicture Picture(int width, int height, bool withOlive)
{
    RgbPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int n = (x / 5 + y / 3 + (x * y) % 3) % 6;
            picture.pixels.push_back(withOlive && n == 0 ? clOlive : RGB(40 * n, 255 - 30 * n, (x * 9) % 256));
        }
    return picture;
}

// Two colours: every palette holds it.
RgbPicture TwoColours(int width, int height)
{
    RgbPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back((x + y) % 7 < 3 || x % 9 < 4 ? clOlive : clBlack);
    return picture;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PAIRS FILES\n", argv[0]);
        return 2;
    }
    int written = 0, files = 0;
    auto write = [](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    auto save = [&](const std::vector<std::uint8_t>& back, const std::vector<std::uint8_t>& pat) {
        write(std::string(argv[1]) + "/seed-" + std::to_string(written++), JoinFuzzInput(back, pat));
        write(std::string(argv[2]) + "/seed-" + std::to_string(files++), back);
        write(std::string(argv[2]) + "/seed-" + std::to_string(files++), pat);
    };
    // Small pictures: one with many colours, one that every palette holds.
    const RgbPicture pictures[] = {Picture(13, 7, true), TwoColours(21, 9)};
    std::vector<std::uint8_t> plain = EncodeBmp(pictures[0], {BmpHeader::Info, BmpEncoding::Bits24, false})->bytes;
    for (const RgbPicture& picture : pictures)
        for (const BmpVariant& variant : BmpVariants(picture)) {
            save(variant.bytes, plain);
            save(plain, variant.bytes);
        }
    // The game's sizes, in the smallest forms.
    const RgbPicture back = TwoColours(192, 176), sheet = TwoColours(576, 192);
    for (BmpEncoding encoding : {BmpEncoding::Rle4, BmpEncoding::Rle8, BmpEncoding::Bits1})
        save(EncodeBmp(back, {BmpHeader::Info, encoding, false})->bytes,
             EncodeBmp(sheet, {BmpHeader::Info, encoding, false})->bytes);
    // A whole run-length file whose picture is over the limit: refused as
    // too large, after its stream is walked and before anything is allocated.
    std::vector<std::uint8_t> huge = RunLengthFile(4, 4, false, {clWhite, clBlack}, {4, 1, 0, 0, 2, 0, 0, 1});
    Poke32(huge, 18, 9000);
    Poke32(huge, 22, 9000);
    save(huge, plain);
    std::printf("%d seeds in %s, %d in %s\n", written, argv[1], files, argv[2]);
    return 0;
}
