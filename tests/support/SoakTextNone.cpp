// The browser's C library has no code page 932 of its own: the Unicode of
// a text comes from the core's table here, which the Linux and Windows
// builds check against their systems' tables, code by code.
#include "platform/core/Cp932.h"
#include "tests/support/SoakText.h"

namespace soak {

std::u16string FromCp932(const AnsiString& text) { return Utf16FromCp932(text); }

}  // namespace soak
