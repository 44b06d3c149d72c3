// "..."_sj: the code page 932 bytes of a UTF-8 literal, made while
// compiling, used as a string literal of those bytes is used.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Cp932Literal.h"
#include "platform/core/Cp932.h"
#include "tests/support/SoakText.h"

namespace {

// Its type is a char array of the code page 932 bytes and a zero, so its
// size counts bytes, a full-width character taking two.
static_assert(std::is_same_v<decltype("ぽてりんこ"_sj), const char (&)[11]>);
static_assert(sizeof "a"_sj == 2 && sizeof ""_sj == 1 && sizeof "ｱ"_sj == 2 && sizeof "あ"_sj == 3);
static_assert("あ"_sj[0] == '\x82' && "あ"_sj[1] == '\xA0' && "あ"_sj[2] == '\0');
// A trail byte may be 0x5C, and ASCII's backslash and tilde stay as they are.
static_assert("ソ\\~"_sj[1] == '\x5C' && "ソ\\~"_sj[2] == '\x5C' && "ソ\\~"_sj[3] == '~');

// A table of pointers to converted literals is constant-initialised, as a
// table of string literals is.
constinit const char* const Lines[] = {"話しかけんな！"_sj, "ぷぅぷぅ。"_sj, "ok"_sj};

struct Record {
    char Name[16];
    int Number;
};
constexpr Record MakeRecord()
{
    Record record{};
    FillField(record.Name, "なすびなすび"_sj);
    record.Number = 7;
    return record;
}
constinit const Record Filled = MakeRecord();

// What the program's own conversion makes of the same characters, typed.
std::string AtRunTime(const std::u16string& text) { return Cp932FromUtf16(text); }

TEST(Cp932LiteralTest, GivesTheBytesTheProgramWritesForTheSameCharacters)
{
    struct Case {
        const char* converted;
        std::size_t size;
        std::u16string typed;
        const char* bytes;  // as written by hand, for the first cases
    };
    const Case cases[] = {
        {"ぽてりんこ"_sj, sizeof "ぽてりんこ"_sj, u"ぽてりんこ", "\x82\xDB\x82\xC4\x82\xE8\x82\xF1\x82\xB1"},
        {"ﾅｽﾋﾞ"_sj, sizeof "ﾅｽﾋﾞ"_sj, u"ﾅｽﾋﾞ", "\xC5\xBD\xCB\xDE"},
        {"ソ表\\"_sj, sizeof "ソ表\\"_sj, u"ソ表\\", "\x83\x5C\x95\x5C\x5C"},
        {"～"_sj, sizeof "～"_sj, u"\uFF5E", "\x81\x60"},
        {"①Ⅰ㈱"_sj, sizeof "①Ⅰ㈱"_sj, u"①Ⅰ㈱", "\x87\x40\x87\x54\x87\x8A"},
        {"ⅰ￢∵"_sj, sizeof "ⅰ￢∵"_sj, u"ⅰ￢∵", "\xFA\x40\x81\xCA\x81\xE6"},
        {"\uE000\uE757"_sj, sizeof "\uE000\uE757"_sj, u"\uE000\uE757", "\xF0\x40\xF9\xFC"},
        {"次の日へ >>"_sj, sizeof "次の日へ >>"_sj, u"次の日へ >>", nullptr},
        {"名前をつけてあげて。（半角１２文字以内）"_sj, sizeof "名前をつけてあげて。（半角１２文字以内）"_sj,
         u"名前をつけてあげて。（半角１２文字以内）", nullptr},
        {"﨑髙"_sj, sizeof "﨑髙"_sj, u"﨑髙", nullptr},
        {"\t\n"_sj, sizeof "\t\n"_sj, u"\t\n", "\t\n"},
        {""_sj, sizeof ""_sj, u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(soak::Utf8(c.typed));
        const std::string expected = AtRunTime(c.typed);
        EXPECT_EQ(soak::Hex(c.converted), soak::Hex(expected));
        EXPECT_EQ(c.size, expected.size() + 1) << "the array holds the bytes and one zero";
        EXPECT_EQ(c.converted[c.size - 1], '\0');
        if (c.bytes) {
            EXPECT_EQ(soak::Hex(c.converted), soak::Hex(c.bytes));
        }
    }
}

TEST(Cp932LiteralTest, BehavesAsAStringLiteral)
{
    const char* pointer = "なすび"_sj;
    EXPECT_EQ(std::strlen(pointer), 6u);
    EXPECT_TRUE(std::string("\x82\xC8\x82\xB7\x82\xD1") == "なすび"_sj);
    EXPECT_EQ(AnsiString("翌日出荷された、"_sj) + "x" + "は"_sj, std::string("翌日出荷された、xは"_sj));
    EXPECT_EQ(pointer, "なすび"_sj) << "one array for each text, as with string literals merged";

    EXPECT_EQ(std::vector<std::string>(std::begin(Lines), std::end(Lines)),
              (std::vector<std::string>{"話しかけんな！"_sj, "ぷぅぷぅ。"_sj, "ok"}));
    EXPECT_EQ(Utf16FromCp932(Lines[1]), u"ぷぅぷぅ。");
}

TEST(Cp932LiteralTest, FillFieldCopiesTheTextAndZeroesTheRest)
{
    EXPECT_EQ(soak::Hex(std::string(Filled.Name, sizeof Filled.Name)),
              soak::Hex(std::string("なすびなすび"_sj) + std::string(4, '\0')));
    EXPECT_EQ(Filled.Number, 7);

    // A text that fills the field to its last byte, the zero.
    char exact[13];
    FillField(exact, "なすびなすび"_sj);
    EXPECT_EQ(std::string(exact), "なすびなすび"_sj);
}

}  // namespace
