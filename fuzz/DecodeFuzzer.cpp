// Fuzzes the bitmap decoder alone, without files, thousands of times
// faster than the whole-picture fuzzer. Each input is one bitmap file.
#include <cstdint>
#include <cstdlib>

#include "platform/core/BmpDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BmpDecodeResult result = DecodeBmp(data, size);
    if (!result.picture) {
        if (result.problem.empty()) abort();  // a refusal always says why
        return 0;
    }
    const BmpPicture& picture = *result.picture;
    std::int64_t pixels = static_cast<std::int64_t>(picture.width) * picture.height;
    if (picture.width <= 0 || picture.height <= 0 || pixels > MaxBitmapPixels ||
        picture.pixels.size() != static_cast<std::size_t>(pixels))
        abort();
    for (std::uint32_t pixel : picture.pixels)
        if (pixel >> 24 != 0xFF) abort();  // every pixel opaque, as a plain copy draws it
    return 0;
}
