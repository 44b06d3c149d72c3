#include "platform/qt/Text.h"

#include <QList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

namespace {

// glibc's "CP932" is Windows' code page; "SHIFT_JIS" would map the wave
// dash and a few others to different characters.
iconv_t Converter(const char* to, const char* from)
{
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
    static iconv_t cd = Converter("UTF-32LE", "CP932");
    return cd;
}

// JIS X 0208 forms (as typed on Linux) and the code point of the same
// code page 932 character (as typed on Windows).
char32_t WindowsForm(char32_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E;  // wave dash → fullwidth tilde
    case 0x2016: return 0x2225;  // double vertical line → parallel to
    case 0x2212: return 0xFF0D;  // minus sign → fullwidth hyphen-minus
    case 0x00A2: return 0xFFE0;  // cent sign
    case 0x00A3: return 0xFFE1;  // pound sign
    case 0x00AC: return 0xFFE2;  // not sign
    case 0x2014: return 0x2015;  // em dash → horizontal bar
    case 0x00A6: return 0xFFE4;  // broken bar
    default: return c;
    }
}

}  // namespace

AnsiString FromQt(const QString& text)
{
    AnsiString result;
    result.reserve(static_cast<std::size_t>(text.size()) * 2);
    for (char32_t c : text.toUcs4()) {
        c = WindowsForm(c);
        if (c == 0) {
            result += '?';
            continue;
        }
        char in[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), char(c >> 24)};
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        if (iconv(ToCp932(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            iconv(ToCp932(), nullptr, nullptr, nullptr, nullptr);
            result += '?';
        } else {
            result.append(out, outPtr);
        }
    }
    return result;
}

QString ToQt(const AnsiString& text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
        char in[2] = {text[i], length == 2 ? text[i + 1] : '\0'};
        char32_t out = 0;
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(&out);
        std::size_t inLeft = length;
        std::size_t outLeft = sizeof out;
        bool ok = !(IsLeadByte(text[i]) && length == 1) &&
                  iconv(FromCp932(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                  inLeft == 0;
        if (!ok) {
            iconv(FromCp932(), nullptr, nullptr, nullptr, nullptr);
            out = 0xFFFD;
        }
        result += QString::fromUcs4(&out, 1);
        i += length;
    }
    return result;
}
