#include "platform/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

AnsiString IntToStr(int value) { return std::to_string(value); }

namespace {

// Trailing zeros and a trailing decimal point go.
AnsiString WithoutTrailingZeros(AnsiString digits)
{
    if (digits.find('.') == AnsiString::npos) return digits;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits;
}

}  // namespace

AnsiString FloatToStrF(double value, TFloatFormat, int precision, int digits)
{
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 4);
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
    // Rounded to `precision` significant digits first: that decides how many
    // digits stand before the point.
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, value);
    const char* e = std::strchr(scientific, 'e');
    const int exponent = std::atoi(e + 1);
    const double magnitude = std::fabs(value);
    if (value == 0 || (exponent < precision && magnitude >= 0.00001)) {
        char fixed[400];
        std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, precision - 1 - exponent), value);
        return WithoutTrailingZeros(fixed);
    }
    // Scientific: the mantissa's digits, "E", a "-" for a negative exponent,
    // and at least `digits` digits of it.
    AnsiString text = WithoutTrailingZeros(AnsiString(scientific, static_cast<std::size_t>(e - scientific))) + "E";
    if (exponent < 0) text += '-';
    AnsiString power = std::to_string(std::abs(exponent));
    if (static_cast<int>(power.size()) < digits) power.insert(0, static_cast<std::size_t>(digits) - power.size(), '0');
    return text + power;
}

bool IsLeadByte(char byte)
{
    auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

TMbcsByteType ByteType(const AnsiString& text, std::size_t index)
{
    if (index >= text.size()) return mbSingleByte;
    std::size_t i = 0;
    while (i < index) {
        i += IsLeadByte(text[i]) ? 2 : 1;
    }
    if (i > index) return mbTrailByte;
    return IsLeadByte(text[i]) ? mbLeadByte : mbSingleByte;
}
