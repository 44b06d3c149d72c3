// The browser's C library, musl, has no code page 932 of its own (its
// iconv knows Shift_JIS, which is another table): no system to check the
// program's table against here.
#include <stdexcept>

#include "tests/support/Cp932Reference.h"

namespace cp932_reference {

System Which() { return System::None; }

std::optional<char32_t> Decode(const std::string&) { throw std::logic_error("no system table to read with"); }

std::optional<std::string> Encode(char32_t) { throw std::logic_error("no system table to write with"); }

}  // namespace cp932_reference
