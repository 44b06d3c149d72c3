// glibc's iconv "CP932", one code or one character at a time.
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

#include "tests/support/Cp932Reference.h"

namespace cp932_reference {

namespace {

// Aborts rather than returning an error, so a system without this converter cannot be mistaken for
// one that knows no characters.
iconv_t Open(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open CP932");
        std::abort();
    }
    return cd;
}

}  // namespace

System Which() { return System::Glibc; }

std::optional<char32_t> Decode(const std::string& code)
{
    static iconv_t cd = Open("UTF-32LE", "CP932");
    // Puts the shared converter back in its initial state, so a code that failed earlier cannot
    // affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // The code must be one or two bytes long; inLeft keeps the filler byte of a single-byte code
    // from being read.
    char in[2] = {code[0], code.size() > 1 ? code[1] : '\0'};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = code.size();
    std::size_t outLeft = sizeof out;
    // One character for the whole code, or none.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        outLeft != sizeof out - 4)
        return std::nullopt;
    // The bytes come low first: 42 30 00 00 is U+3042. The last is widened before its shift so
    // that it cannot overflow an int.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24);
}

std::optional<std::string> Encode(char32_t character)
{
    static iconv_t cd = Open("CP932", "UTF-32LE");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[4] = {char(character & 0xFF), char((character >> 8) & 0xFF), char((character >> 16) & 0xFF),
                  char(character >> 24)};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    // iconv has moved outPtr past the last byte it wrote, so the distance from out is the length.
    return std::string(out, outPtr);
}

}  // namespace cp932_reference
