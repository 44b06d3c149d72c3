/*
 * Turns text into forms a test can compare or print, and checks the structure of code page 932
 * bytes. UTF-16 goes through code points on its way to UTF-8, so a surrogate pair comes out as one
 * character. The name field check cuts the text out of its field first and then leaves the bytes
 * to the code page walk. Both checks give the first fault they meet, in words, and an empty string
 * when they meet none.
 */
#include "tests/support/SoakText.h"

namespace soak {

std::u32string CodePoints(const std::u16string& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
            // half without its partner goes through the other branch unchanged.
            result += static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

std::string Utf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+3042 becomes E3 81 82: the top four bits, then six, then six.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8(const std::u16string& text) { return Utf8(CodePoints(text)); }

std::u16string OneLine(const std::u16string& text)
{
    std::u16string line;
    for (char16_t c : text) {
        // Tested before the control filter, which would otherwise drop the break and join the
        // lines. A tab is dropped without ending the line.
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029) break;
        if (c >= 0x20 && c != 0x7F) line += c;
    }
    return line;
}

std::string Hex(const AnsiString& bytes)
{
    std::string out;
    char buffer[4];
    for (char b : bytes) {
        // Without the cast a negative char would widen to ffffffa0 instead of a0.
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(b));
        if (!out.empty()) out += ' ';
        out += buffer;
    }
    return out;
}

std::string Cp932Fault(const AnsiString& text)
{
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        std::string at = " at byte " + std::to_string(i);
        if (b == 0) return "a NUL inside the text" + at;
        if (IsLeadByte(text[i])) {
            if (ByteType(text, i) != mbLeadByte) return "the walk from the start disagrees about a lead byte" + at;
            if (i + 1 >= text.size()) return "a dangling lead byte" + at;
            auto t = static_cast<unsigned char>(text[i + 1]);
            // The range takes in ASCII letters: in 83 41 the second byte has the value of "A". So
            // the walk must step over both bytes at once.
            if (t < 0x40 || t == 0x7F || t > 0xFC) return "a lead byte followed by no trail byte" + at;
            if (ByteType(text, i + 1) != mbTrailByte) return "the walk from the start misses a trail byte" + at;
            i += 2;
        } else {
            // 0x80, 0xA0 and 0xFD to 0xFF stand for no character of the code page.
            if (b == 0x80 || b == 0xA0 || b >= 0xFD) return "a byte that is no character" + at;
            if (ByteType(text, i) != mbSingleByte) return "the walk from the start disagrees about a single byte" + at;
            ++i;
        }
    }
    if (!text.empty() && ByteType(text, text.size() - 1) == mbLeadByte) return "the text ends in a lead byte";
    return "";
}

std::string NameFieldFault(const char (&field)[16], AnsiString& text)
{
    std::size_t length = 0;
    while (length < sizeof field && field[length] != '\0') ++length;
    // Filled before the checks, so the caller has the text even when the field fails.
    text.assign(field, length);
    if (length == sizeof field) return "no zero byte within the 16-byte field";
    if (length > 12) return "more than 12 bytes: " + std::to_string(length);
    return Cp932Fault(text);
}

}  // namespace soak
