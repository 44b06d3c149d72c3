// The program's one code page 932 table against the system's own, for every
// code of the code page and every character of the first plane: glibc's
// iconv on Linux, the Windows code page functions on Windows (Wine's, under
// Wine). Where they part, the table follows Windows: each known difference
// is listed below with its reason, and the test fails on any other and on a
// listed one that no longer occurs.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Cp932.h"
#include "tests/support/Cp932Reference.h"

namespace {

using cp932_reference::System;

enum class Direction { Decode, Encode };

struct Difference {
    Direction direction;
    char32_t what;  // the code (a byte, or lead << 8 | trail), or the character
    const char* table;  // the table's answer
    const char* reference;  // the system's answer
    const char* why;
};

// Where glibc's "CP932" is not Windows' code page 932.
const std::vector<Difference> GlibcDifferences = {
    {Direction::Decode, 0x80, "U+0080", "none", "Windows reads 0x80 as U+0080"},
    {Direction::Decode, 0xA0, "U+F8F0", "none", "Windows reads 0xA0 as a private-use character"},
    {Direction::Decode, 0xFD, "U+F8F1", "none", "Windows reads 0xFD as a private-use character"},
    {Direction::Decode, 0xFE, "U+F8F2", "none", "Windows reads 0xFE as a private-use character"},
    {Direction::Decode, 0xFF, "U+F8F3", "none", "Windows reads 0xFF as a private-use character"},
    {Direction::Encode, 0x0080, "80", "none", "Windows writes back what it reads from 0x80"},
    {Direction::Encode, 0xF8F0, "a0", "none", "Windows writes back what it reads from 0xA0"},
    {Direction::Encode, 0xF8F1, "fd", "none", "Windows writes back what it reads from 0xFD"},
    {Direction::Encode, 0xF8F2, "fe", "none", "Windows writes back what it reads from 0xFE"},
    {Direction::Encode, 0xF8F3, "ff", "none", "Windows writes back what it reads from 0xFF"},
    {Direction::Encode, 0x00A2, "none", "81 91", "cent sign: 0x8191 reads back as U+FFE0; only a best fit on Windows"},
    {Direction::Encode, 0x00A3, "none", "81 92", "pound sign: 0x8192 reads back as U+FFE1; only a best fit on Windows"},
    {Direction::Encode, 0x00A5, "none", "5c", "yen sign: 0x5C reads back as a backslash; only a best fit on Windows"},
    {Direction::Encode, 0x00AC, "none", "81 ca", "not sign: 0x81CA reads back as U+FFE2; only a best fit on Windows"},
    {Direction::Encode, 0x2014, "none", "81 5c", "em dash: 0x815C reads back as U+2015; only a best fit on Windows"},
    {Direction::Encode, 0x2016, "none", "81 61",
     "double vertical line: 0x8161 reads back as U+2225; only a best fit on Windows"},
    {Direction::Encode, 0x203E, "none", "7e", "overline: 0x7E reads back as a tilde; only a best fit on Windows"},
    {Direction::Encode, 0x2212, "none", "81 7c", "minus sign: 0x817C reads back as U+FF0D; only a best fit on Windows"},
    {Direction::Encode, 0x301C, "none", "81 60", "wave dash: 0x8160 reads back as U+FF5E; only a best fit on Windows"},
};

// Where Wine's tables are not Windows'. Wine writes these four characters
// as Windows does but refuses to read them back.
const std::vector<Difference> WineDifferences = {
    {Direction::Decode, 0xA0, "U+F8F0", "none", "Windows reads 0xA0 as a private-use character; Wine reads none"},
    {Direction::Decode, 0xFD, "U+F8F1", "none", "Windows reads 0xFD as a private-use character; Wine reads none"},
    {Direction::Decode, 0xFE, "U+F8F2", "none", "Windows reads 0xFE as a private-use character; Wine reads none"},
    {Direction::Decode, 0xFF, "U+F8F3", "none", "Windows reads 0xFF as a private-use character; Wine reads none"},
};

const std::vector<Difference>& Known()
{
    static const std::vector<Difference> none;
    switch (cp932_reference::Which()) {
    case System::Glibc: return GlibcDifferences;
    case System::Wine: return WineDifferences;
    case System::Windows:
    case System::None: return none;
    }
    return none;
}

bool HasReference() { return cp932_reference::Which() != System::None; }

std::string SystemName()
{
    switch (cp932_reference::Which()) {
    case System::Glibc: return "glibc's iconv";
    case System::Wine: return "Wine";
    case System::Windows: return "Windows";
    case System::None: return "no system table";
    }
    return "";
}

std::string Answer(std::optional<char32_t> character)
{
    if (!character) return "none";
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(*character));
    return text;
}

std::string Answer(const std::optional<std::string>& code)
{
    if (!code) return "none";
    std::string text;
    for (char byte : *code) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
        if (!text.empty()) text += ' ';
        text += hex;
    }
    return text;
}

std::string Describe(Direction direction, char32_t what, const std::string& table, const std::string& reference)
{
    char key[32];
    std::snprintf(key, sizeof key, direction == Direction::Decode ? "reading 0x%02X" : "writing U+%04X",
                  static_cast<unsigned>(what));
    return std::string(key) + ": the table gives " + table + ", " + SystemName() + " " + reference;
}

// Fails on every difference found that is not known, and on every known
// one (of this direction) that was not found.
void ExpectOnlyTheKnownDifferences(Direction direction, const std::vector<std::string>& found)
{
    std::set<std::string> known;
    for (const Difference& d : Known())
        if (d.direction == direction) known.insert(Describe(d.direction, d.what, d.table, d.reference));
    const std::set<std::string> seen(found.begin(), found.end());
    for (const std::string& difference : found)
        EXPECT_TRUE(known.count(difference)) << "a difference not known: " << difference;
    for (const Difference& d : Known()) {
        if (d.direction != direction) continue;
        const std::string difference = Describe(d.direction, d.what, d.table, d.reference);
        EXPECT_TRUE(seen.count(difference))
            << "a known difference that no longer occurs: " << difference << " (" << d.why << ")";
    }
    std::cout << "[ cp932    ] " << found.size()
              << (direction == Direction::Decode ? " codes read" : " characters written") << " otherwise than by "
              << SystemName() << "\n";
}

// Every code of the code page: the 256 single bytes, then every lead byte
// with every trail byte.
std::vector<std::string> EveryCode()
{
    std::vector<std::string> codes;
    for (int byte = 0; byte < 256; ++byte) codes.push_back(std::string(1, static_cast<char>(byte)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            codes.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    return codes;
}

char32_t Key(const std::string& code)
{
    char32_t key = 0;
    for (char byte : code) key = key << 8 | static_cast<unsigned char>(byte);
    return key;
}

// The forms Linux input methods type, and the character Windows types for
// the same code.
char32_t WindowsForm(char32_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E;
    case 0x2016: return 0x2225;
    case 0x2212: return 0xFF0D;
    case 0x00A2: return 0xFFE0;
    case 0x00A3: return 0xFFE1;
    case 0x00AC: return 0xFFE2;
    case 0x2014: return 0x2015;
    case 0x00A6: return 0xFFE4;
    default: return c;
    }
}

TEST(Cp932Test, EveryCodeReadsAsWindowsReadsIt)
{
    std::vector<std::string> found;
    int characters = 0;
    for (const std::string& code : EveryCode()) {
        char32_t c = 0;
        std::optional<char32_t> table;
        if (DecodeCp932(code.data(), static_cast<int>(code.size()), c)) table = c;
        if (HasReference()) {
            const std::optional<char32_t> reference = cp932_reference::Decode(code);
            if (table != reference)
                found.push_back(Describe(Direction::Decode, Key(code), Answer(table), Answer(reference)));
        }
        if (table) ++characters;

        // The text function reads the code the same way; a code that is no
        // character becomes one replacement character.
        const std::u16string text = Utf16FromCp932(code);
        ASSERT_EQ(text, std::u16string(1, table ? static_cast<char16_t>(*table) : u'\uFFFD'))
            << "Utf16FromCp932 of " << Answer(std::optional<std::string>(code));
    }
    // 196 single bytes, 7724 double-byte characters and the 1880 codes of
    // the user-defined area.
    EXPECT_EQ(characters, 196 + 7724 + 1880);
    ExpectOnlyTheKnownDifferences(Direction::Decode, found);
}

TEST(Cp932Test, EveryCharacterIsWrittenAsWindowsWritesIt)
{
    std::vector<std::string> found;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        std::string out;
        std::optional<std::string> table;
        if (EncodeCp932(c, out)) table = out;
        if (HasReference()) {
            const std::optional<std::string> reference = cp932_reference::Encode(c);
            if (table != reference) found.push_back(Describe(Direction::Encode, c, Answer(table), Answer(reference)));
        }

        // The text function writes the Windows form of a character, "?" for
        // one the code page lacks, a NUL and half of a surrogate pair.
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        std::string expected;
        if (c == 0 || surrogate || !EncodeCp932(WindowsForm(c), expected)) expected = "?";
        ASSERT_EQ(Cp932FromUtf16(std::u16string(1, static_cast<char16_t>(c))), expected)
            << "Cp932FromUtf16 of " << Answer(std::optional<char32_t>(c));
    }
    ExpectOnlyTheKnownDifferences(Direction::Encode, found);
}

// What is written reads back as the same character, and every character
// read has a code to be written with.
TEST(Cp932Test, WritingWhatWasReadGivesTheSameCharacter)
{
    for (const std::string& code : EveryCode()) {
        char32_t c = 0;
        if (!DecodeCp932(code.data(), static_cast<int>(code.size()), c)) continue;
        std::string written;
        ASSERT_TRUE(EncodeCp932(c, written)) << Answer(std::optional<char32_t>(c));
        char32_t back = 0;
        ASSERT_TRUE(DecodeCp932(written.data(), static_cast<int>(written.size()), back));
        EXPECT_EQ(back, c) << Answer(std::optional<std::string>(code)) << " is written as "
                           << Answer(std::optional<std::string>(written));
    }
    for (char32_t c : {U'\U0001F346', U'\U00020BB7', U'\U0010FFFF'}) {
        std::string out;
        EXPECT_FALSE(EncodeCp932(c, out)) << "code page 932 has nothing beyond the first plane";
    }
}

}  // namespace
