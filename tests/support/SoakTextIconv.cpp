// The Unicode of a code page 932 text, from glibc's iconv: not through the
// program's own conversion, which it checks.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

#include "tests/support/SoakText.h"

namespace soak {

// The whole text in one call where it converts; where it stops at a byte
// sequence that is no character (or at a cut-off one at the end), a U+FFFD
// stands for that byte and the conversion goes on after it.
std::u16string FromCp932(const AnsiString& text)
{
    static iconv_t cd = [] {
        iconv_t d = iconv_open("UTF-16LE", "CP932");
        if (d == reinterpret_cast<iconv_t>(-1)) {
            std::perror("iconv_open CP932");
            std::abort();
        }
        return d;
    }();
    std::u16string result(text.size() + 1, u'\0');  // never more units than bytes
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(result.data());
    std::size_t outLeft = result.size() * sizeof(char16_t);
    while (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        if (errno != EILSEQ && errno != EINVAL) {
            std::perror("iconv CP932");
            std::abort();
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        *reinterpret_cast<char16_t*>(out) = u'\uFFFD';
        out += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
        ++in;
        --inLeft;
    }
    result.resize(static_cast<std::size_t>(reinterpret_cast<char16_t*>(out) - result.data()));
    return result;
}

}  // namespace soak
