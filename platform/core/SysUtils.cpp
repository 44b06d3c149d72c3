#include "platform/SysUtils.h"

#include <cstdio>

AnsiString IntToStr(int value) { return std::to_string(value); }

AnsiString FloatToStrF(double value, TFloatFormat, int precision, int)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*G", precision, value);
    return text;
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
