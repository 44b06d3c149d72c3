// Text helpers for the tests that feed the program odd player text: code
// page 932 structure checks, and the Unicode a code page 932 text stands for
// (from the system's own tables, not through the program's conversion).
#pragma once

#include <string>
#include <vector>

#include "platform/SysUtils.h"

namespace soak {

// The code points of UTF-16 text; an unpaired surrogate counts as one.
std::u32string CodePoints(const std::u16string& text);

// The Unicode of a code page 932 text, straight from the system's tables
// (glibc's iconv, or Windows' code page functions); each byte where no
// character can be read becomes U+FFFD.
std::u16string FromCp932(const AnsiString& text);

// What the one-line naming field keeps of a typed text: its first line,
// without control characters (U+0000 to U+001F, U+007F).
std::u16string OneLine(const std::u16string& text);

// UTF-8, for failure messages.
std::string Utf8(const std::u16string& text);
std::string Utf8(const std::u32string& text);

// Bytes in hex, e.g. "82 a0 41", for failure messages.
std::string Hex(const AnsiString& bytes);

// Why `text` is not well-formed code page 932 (a NUL, a dangling or
// ill-followed lead byte, a byte that is no character), or "" if it is.
std::string Cp932Fault(const AnsiString& text);

// Why a 16-byte name field does not hold a valid name: no zero byte within
// the field, more than 12 bytes of text, or a fault of Cp932Fault.
// `text` receives the text before the zero byte.
std::string NameFieldFault(const char (&field)[16], AnsiString& text);

}  // namespace soak
