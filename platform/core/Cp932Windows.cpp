// Windows' own code page 932 tables, through its code page functions. The
// process's ANSI code page plays no part: the code page is named.
#include <windows.h>

#include "platform/core/Cp932.h"

bool DecodeCp932(const char* bytes, int length, char32_t& character)
{
    wchar_t wide[2];
    const int count = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, length, wide, 2);
    if (count != 1) return false;  // code page 932 holds no character beyond the first plane
    character = static_cast<char32_t>(wide[0]);
    return true;
}

bool EncodeCp932(char32_t character, std::string& out)
{
    wchar_t wide[2];
    int units = 1;
    if (character >= 0x10000) {
        wide[0] = static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10));
        wide[1] = static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        units = 2;
    } else {
        wide[0] = static_cast<wchar_t>(character);
    }
    char encoded[4];
    BOOL usedDefault = FALSE;
    // No best fit: a character the code page lacks is no character, not a
    // look-alike of it.
    const int count = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, units, encoded, sizeof encoded, nullptr,
                                          &usedDefault);
    if (count <= 0 || usedDefault) return false;
    out.append(encoded, static_cast<std::size_t>(count));
    return true;
}
