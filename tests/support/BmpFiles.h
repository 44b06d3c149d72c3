// Small Windows bitmap files written for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Graphics.h"

using PixelFunction = std::function<TColor(int x, int y)>;

// A 24-bit, bottom-up bitmap with a 40-byte header.
std::vector<std::uint8_t> Bmp24(int width, int height, const PixelFunction& pixel);
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
