// Conversion between the program's code page 932 texts and Unicode
// (UTF-16), for the backends' boundaries and for file names. The same rules
// on every system, so a name typed on one gives the same bytes as on another.
#pragma once

#include <string>

#include "platform/SysUtils.h"

// Bytes that do not form a code page 932 character become U+FFFD.
std::u16string Utf16FromCp932(const AnsiString& text);
// Characters code page 932 cannot hold become "?"; the JIS forms that Linux
// input methods type become the characters a Windows input method gives.
// NUL becomes "?" too, since it would silently end a zero-terminated field.
AnsiString Cp932FromUtf16(const std::u16string& text);
// For a console or a log: UTF-8.
std::string Utf8FromCp932(const AnsiString& text);

// One character each way, by the code page's table as Windows maps it
// (platform/Cp932Table.h), the same on every system.
// Decode: one byte, or a lead byte and its trail byte; false when the bytes
// are no character. Encode: false when code page 932 has no such character.
bool DecodeCp932(const char* bytes, int length, char32_t& character);
bool EncodeCp932(char32_t character, std::string& out);
