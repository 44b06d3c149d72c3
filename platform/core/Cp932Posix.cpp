// glibc's "CP932" is Windows' code page; "SHIFT_JIS" would map the wave
// dash and a few others to different characters.
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

#include "platform/core/Cp932.h"

namespace {

iconv_t Converter(const char* to, const char* from)
{
    // iconv_open reports failure as -1, not as null. The program ends here, so the callers get a
    // descriptor they need not check.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open CP932");
        std::abort();
    }
    return cd;
}

iconv_t ToCp932()
{
    static iconv_t cd = Converter("CP932", "UTF-32LE");
    return cd;
}

iconv_t FromCp932()
{
    // Naming the byte order keeps iconv from putting a byte order mark before the character, which
    // would fill the four bytes of output.
    static iconv_t cd = Converter("UTF-32LE", "CP932");
    return cd;
}

}  // namespace

bool DecodeCp932(const char* bytes, int length, char32_t& character)
{
    char in[2] = {bytes[0], length == 2 ? bytes[1] : '\0'};
    unsigned char out[4] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = static_cast<std::size_t>(length);
    std::size_t outLeft = sizeof out;
    if (iconv(FromCp932(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
        // Null buffers put the shared descriptor back into its initial state, so a failed
        // character cannot affect the next one.
        iconv(FromCp932(), nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    // Put together lowest byte first, whatever the machine's own byte order: 42 30 00 00 gives
    // 0x3042.
    character = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24);
    return true;
}

bool EncodeCp932(char32_t character, std::string& out)
{
    char in[4] = {char(character & 0xFF), char((character >> 8) & 0xFF), char((character >> 16) & 0xFF),
                  char(character >> 24)};
    char encoded[8];
    char* inPtr = in;
    char* outPtr = encoded;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof encoded;
    if (iconv(ToCp932(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        iconv(ToCp932(), nullptr, nullptr, nullptr, nullptr);
        return false;
    }
    // iconv has moved outPtr past the last byte written, so it marks the end.
    out.append(encoded, outPtr);
    return true;
}
