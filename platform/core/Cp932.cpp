/*
 * Converts whole texts between code page 932 bytes, UTF-16 and UTF-8. The text functions walk
 * their input, join a lead byte with its trail byte or two surrogates with each other, and leave
 * the mapping of one character to DecodeCp932 and EncodeCp932, which look it up in the cp932
 * table. UTF-8 is reached by way of UTF-16. Input without a mapping does not stop a conversion: a
 * replacement takes its place and the walk goes on.
 */
#include "platform/core/Cp932.h"

#include "platform/Cp932Table.h"

namespace {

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

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The remaining 20 bits are split ten and ten: U+1F600 leaves 0xF600, whose upper bits
        // 0x3D give 0xD83D and lower bits 0x200 give 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string Utf16FromCp932(const AnsiString& text)
{
    std::u16string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const bool lead = IsLeadByte(text[i]);
        // A lead byte takes the next byte with it even if the two form no character, so a bad pair
        // yields one U+FFFD, not two.
        const std::size_t length = lead && i + 1 < text.size() ? 2 : 1;
        char32_t c = 0;
        // A lead byte at the very end has lost its trail byte.
        if ((lead && length == 1) || !DecodeCp932(text.data() + i, static_cast<int>(length), c)) c = 0xFFFD;
        AppendUtf16(result, c);
        i += length;
    }
    return result;
}

AnsiString Cp932FromUtf16(const std::u16string& text)
{
    AnsiString result;
    result.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Steps past the low half, which would otherwise be read again as a lone surrogate and
            // add a "?".
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            result += '?';  // half of a pair: no character at all
            continue;
        }
        c = WindowsForm(c);
        // This relies on EncodeCp932 leaving the result untouched when it fails, so that the "?"
        // stands alone.
        if (c == 0 || !EncodeCp932(c, result)) result += '?';
    }
    return result;
}

std::string Utf8FromCp932(const AnsiString& text)
{
    const std::u16string wide = Utf16FromCp932(text);
    std::string utf8;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (IsHighSurrogate(wide[i]) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        auto byte = [&utf8](char32_t b) { utf8 += static_cast<char>(b); };
        // The top bits of the first byte tell the length. U+3042 takes three bytes: 0xE0 | 3, 0x80
        // | 1 and 0x80 | 2, which is E3 81 82.
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | c >> 12), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | c >> 18), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
                byte(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

bool DecodeCp932(const char* bytes, int length, char32_t& character)
{
    // A plain char from 0x80 up may be negative, so the byte's value is taken through unsigned
    // char.
    const auto first = static_cast<unsigned char>(bytes[0]);
    const std::uint16_t c = length == 1   ? cp932::Decode(first)
                            : length == 2 ? cp932::Decode(first, static_cast<unsigned char>(bytes[1]))
                                          : cp932::NoCharacter;
    if (c == cp932::NoCharacter) return false;
    character = c;
    return true;
}

bool EncodeCp932(char32_t character, std::string& out)
{
    const int code = cp932::Encode(character);
    if (code < 0) return false;
    // A two-byte code goes out lead byte first: 0x82A0 is appended as 82, then A0.
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    return true;
}
