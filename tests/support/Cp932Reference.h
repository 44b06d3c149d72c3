// The system's own code page 932 tables, which the program's one table is
// checked against: glibc's iconv "CP932" on Linux, the Windows code page
// functions on Windows (or Wine's, running there). The browser's C library
// has none: there the table stands unchecked, as the Linux and Windows
// builds check it.
#pragma once

#include <optional>
#include <string>

namespace cp932_reference {

enum class System { Glibc, Windows, Wine, None };

// Whose tables these are, in this run.
System Which();

// With System::None, Decode and Encode are never asked.
// The character of one code: one byte, or a lead byte and a trail byte;
// nullopt where the system reads no character.
std::optional<char32_t> Decode(const std::string& code);
// The code of one character, without "best fit" look-alikes; nullopt where
// the system writes none.
std::optional<std::string> Encode(char32_t character);

}  // namespace cp932_reference
