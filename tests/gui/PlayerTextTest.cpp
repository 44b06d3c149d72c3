// Whatever the player types into the naming box becomes a valid code page
// 932 name of at most 12 bytes, shown as plain text in the main window and
// in the shipping window.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/GameState.h"
#include "game/NewGame.h"
#include "platform/Cp932Literal.h"
#include "platform/seam/Inspector.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SoakText.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "BackendDifferences.h"

namespace {

using PlayerTextTest = GameFixture;

std::u16string Utf16(std::initializer_list<char16_t> units) { return std::u16string(units); }

struct NameCase {
    const char* what;
    std::optional<std::u16string> typed;  // nullopt: the box is cancelled
    AnsiString name;  // the bytes of Name
    std::u16string shown;  // what both windows show of it
};

// The name is one line: only the first line is kept, without control
// characters. Characters code page 932 lacks become "?"; the cut never
// leaves half a double-byte character behind; everything else stays as typed.
const NameCase NameCases[] = {
    {"emoji", u"🍆なすび", "?なすび"_sj, u"?なすび"},
    {"thirteen emoji", u"😀😀😀😀😀😀😀😀😀😀😀😀😀", AnsiString(12, '?'), std::u16string(12, u'?')},
    {"joined emoji", u"👨\u200D👩\u200D👧", "?????", u"?????"},
    {"variation selector", u"☺\uFE0F", "??", u"??"},
    {"combining acute", u"e\u0301a\u0301", "e?a?", u"e?a?"},
    {"combining voiced mark", u"か\u3099", "か?"_sj, u"か?"},
    {"Hangul", u"한글", "??", u"??"},
    {"outside the BMP", u"𠮷野家", "?野家"_sj, u"?野家"},
    {"Latin accents", u"Café", "Caf?", u"Caf?"},
    {"right-to-left override", u"\u202Eabc", "?abc", u"?abc"},
    {"zero-width no-break space", u"a\uFEFFb", "a?b", u"a?b"},
    {"lone surrogate", Utf16({0xD800, u'a', 0xDC00}), "?a?", u"?a?"},
    {"tab and newline", u"\tなす\n", "なす"_sj, u"なす"},
    {"carriage return", u"a\r\nb", "a", u"a"},
    {"a line break first", u"\nなす", "", u""},
    {"NUL inside", std::u16string(u"なす\0び", 4), "なすび"_sj, u"なすび"},
    {"DEL and escape", u"\x7f\x1b", "", u""},
    {"escape sequence", u"\x1b[31mあか", "[31mあか"_sj, u"[31mあか"},
    {"line and paragraph separators", u"な\u2028す\u2029び", "な"_sj, u"な"},
    {"10,000 full-width", std::u16string(10'000, u'あ'), "ああああああ"_sj, u"ああああああ"},
    {"10,000 half-width", std::u16string(10'000, u'x'), AnsiString(12, 'x'), std::u16string(12, u'x')},
    {"10,000 half-width katakana", std::u16string(10'000, u'ｱ'), "ｱｱｱｱｱｱｱｱｱｱｱｱ"_sj, u"ｱｱｱｱｱｱｱｱｱｱｱｱ"},
    {"10,000 emoji",
     [] {
         std::u16string s;
         for (int i = 0; i < 10'000; ++i) s += u"🍆";
         return s;
     }(),
     AnsiString(12, '?'), std::u16string(12, u'?')},
    {"image markup", u"<img src=x>", "<img src=x>", u"<img src=x>"},
    {"bold markup", u"<b>x</b>", "<b>x</b>", u"<b>x</b>"},
    {"entity", u"&lt;b&gt;", "&lt;b&gt;", u"&lt;b&gt;"},
    {"script markup", u"<script>alert(1)</script>", "<script>aler", u"<script>aler"},
    {"cut through a double-byte character", u"abcdefghijkあ", "abcdefghijk", u"abcdefghijk"},
    {"cut after an odd start", u"aなすびなすび", "aなすびなす"_sj, u"aなすびなす"},
    {"cut after half-width katakana", u"ｱなすびなすび", "ｱなすびなす"_sj, u"ｱなすびなす"},
    {"cut on a character edge", u"なすびなすびな", "なすびなすび"_sj, u"なすびなすび"},
    {"trail bytes that look like a backslash", u"ソソソソソソソ", "ソソソソソソ"_sj, u"ソソソソソソ"},
    {"cut after backslash-like trail bytes", u"a表示能力ソ表", "a表示能力ソ"_sj, u"a表示能力ソ"},
    {"half-width katakana", u"ﾅｽﾋﾞﾉﾀﾈｦｳｴﾃﾐﾀ", "ﾅｽﾋﾞﾉﾀﾈｦｳｴﾃﾐ"_sj, u"ﾅｽﾋﾞﾉﾀﾈｦｳｴﾃﾐ"},
    {"JIS wave dash", u"なみ\u301Cだ", "なみ～だ"_sj, u"なみ\uFF5Eだ"},
    {"full-width tilde", u"なみ\uFF5Eだ", "なみ～だ"_sj, u"なみ\uFF5Eだ"},
    {"JIS minus sign", u"\u2212１", "－１"_sj, u"\uFF0D１"},
    {"exactly 12 bytes", u"なすなすなす", "なすなすなす"_sj, u"なすなすなす"},
    {"empty", u"", "", u""},
    {"cancelled", std::nullopt, "れおなるど"_sj, u"れおなるど"},
};

TEST_F(PlayerTextTest, AnyTypedNameBecomesAValidShortNameShownAsTyped)
{
    for (const NameCase& c : NameCases) {
        SCOPED_TRACE(c.what);
        StartProgram(c.typed);
        ASSERT_TRUE(GameStarted);

        AnsiString name;
        EXPECT_EQ(soak::NameFieldFault(GameState.Name, name), "") << soak::Hex(name);
        EXPECT_EQ(soak::Hex(name), soak::Hex(c.name));
        EXPECT_EQ(soak::Hex(Form1->Label2->Caption()), soak::Hex(c.name));
        EXPECT_EQ(soak::Utf8(Robot::ShownText(Form1->Label2)), soak::Utf8(c.shown));
        EXPECT_EQ(soak::FromCp932(name), c.shown) << "the expected shown text is the name's own characters";

        ShipPlant();
        EXPECT_EQ(soak::Utf8(Robot::ShownText(Form2->Label1)), soak::Utf8(u"翌日出荷された、" + c.shown + u"は"));
        EXPECT_EQ(soak::Utf8(Robot::ShownText(Form1->Label2)), soak::Utf8(c.shown)) << "shipping keeps the name";
        TestSeam::Reset();
    }
}

// Pasted into the naming box's edit line (Ctrl+V), a text keeps only its
// first line and loses its control characters; what the line held stays.
TEST_F(PlayerTextTest, APastedNameKeepsOneLine)
{
    struct PasteCase {
        const char* what;
        std::u16string before;  // typed first, the cursor at its end
        bool home;  // the cursor moved to the start before the paste
        std::u16string pasted;
        AnsiString name;
    };
    const PasteCase cases[] = {
        {"two lines", u"", false, u"ナス\nオ", "ナス"_sj},
        {"after typed text, CR LF", u"なす", false, u"こ\r\nびと", "なすこ"_sj},
        {"before typed text", u"オ", true, u"ナス\nびと", "ナスオ"_sj},
        {"a line break first", u"なす", false, u"\nびと", "なす"_sj},
        {"tab, escape and DEL", u"", false,
         u"a\tb\x1b"
         u"c\x7f"
         u"d",
         "abcd"},
        {"NUL", u"", false, std::u16string(u"ab\0c", 4), Backend::PasteGoesOnAfterNul ? "abc" : "ab"},
        {"paragraph separator", u"", false, u"な\u2029す", "な"_sj},
        {"one line stays whole", u"", false, u"ナスオ", "ナスオ"_sj},
    };
    StartProgram();
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestSeam::UseRealBoxes(true);
        Inspector::SetClipboardText(c.pasted);
        TestSeam::WhenBoxOpens([&] {
            Inspector::ActiveBoxType(c.before);
            if (c.home) Inspector::PressFocusedKey(Robot::Key::Home);
            Inspector::PressFocusedKey(Robot::Key::V, Robot::Control);
            Inspector::PressFocusedKey(Robot::Key::Return);
        });
        NewGame();
        AnsiString name;
        EXPECT_EQ(soak::NameFieldFault(GameState.Name, name), "");
        EXPECT_EQ(soak::Hex(name), soak::Hex(c.name));
        EXPECT_EQ(soak::Utf8(Robot::ShownText(Form1->Label2)), soak::Utf8(soak::FromCp932(c.name)));
    }
}

// A label that took markup as rich text would draw "<b>x</b>" as one bold
// "x" and "&lt;" as "<", far narrower than the text itself. Each markup name
// is measured against a look-alike made of brackets, which no label reads
// as markup.
TEST_F(PlayerTextTest, MarkupInTheNameIsShownAsPlainText)
{
    struct MarkupCase {
        std::u16string markup, lookalike;
    };
    const MarkupCase cases[] = {
        {u"<b>x</b>", u"(b)x(/b)"},
        {u"<img src=x>", u"(img src=x)"},
        {u"&lt;b&gt;", u"+lt;b+gt;"},
        {u"<h1>な</h1>", u"(h1)な(/h1)"},
    };
    struct Widths {
        int main, shipping;
    };
    auto measure = [&](const std::u16string& name) {
        StartProgram(name);
        ShipPlant();
        Widths w{Form1->Label2->Width(), Form2->Label1->Width()};
        TestSeam::Reset();
        return w;
    };
    const Widths nothing = measure(u"");
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(soak::Utf8(c.markup));
        const Widths markup = measure(c.markup);
        const Widths lookalike = measure(c.lookalike);
        EXPECT_GT(lookalike.main, 0);
        EXPECT_GE(markup.main * 4, lookalike.main * 3) << markup.main << " px against " << lookalike.main;
        EXPECT_GE((markup.shipping - nothing.shipping) * 4, (lookalike.shipping - nothing.shipping) * 3)
            << markup.shipping << " px against " << lookalike.shipping;
    }
}

}  // namespace
