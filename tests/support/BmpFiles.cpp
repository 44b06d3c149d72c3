/*
 * Builds an uncompressed 24-bit BMP file in memory and writes bytes to disk. Bmp24 lays down the
 * headers through Put16 and Put32, which store the low byte first as the format demands, then asks
 * the caller's function for each pixel.
 */
#include "tests/support/BmpFiles.h"

#include <fstream>

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> Bmp24(int width, int height, const PixelFunction& pixel)
{
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    std::uint32_t dataSize = rowBytes * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The pixels follow 14 bytes of file header and 40 of info header, hence 54.
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // A positive height in the header means the bottom row is stored first.
    for (int y = height - 1; y >= 0; --y) {
        std::size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            TColor c = pixel(x, y);
            // BMP stores each pixel as blue, green, red.
            out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
            out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
            out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
        }
        while (out.size() - start < rowBytes) out.push_back(0);
    }
    return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode keeps bytes equal to a newline from being translated on Windows.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
