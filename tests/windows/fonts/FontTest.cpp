// The fonts of the test prefix, as a program sees them through GDI: the
// windows' "ＭＳ Ｐゴシック" is IPA P Gothic, as a Japanese Windows gives
// it, and no rounded Japanese font is there, so the game's own diary font
// has to come with the game.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

struct ScreenDc {
    HDC dc = GetDC(nullptr);
    ~ScreenDc() { ReleaseDC(nullptr, dc); }
};

struct SelectedFont {
    HDC dc;
    HFONT font;
    HGDIOBJ old;
    SelectedFont(HDC dc, const wchar_t* face)
        : dc(dc),
          font(CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face)),
          old(SelectObject(dc, font))
    {
    }
    ~SelectedFont()
    {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    std::wstring Face() const
    {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        return face;
    }
    // The whole font file behind the face GDI chose.
    std::vector<char> Data() const
    {
        DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
        if (size == GDI_ERROR) return {};
        std::vector<char> data(size);
        GetFontData(dc, 0, 0, data.data(), size);
        return data;
    }
};

std::set<std::wstring> JapaneseFamilies()
{
    ScreenDc screen;
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    std::set<std::wstring> families;
    EnumFontFamiliesExW(
        screen.dc, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            std::wstring face = font->lfFaceName;
            if (!face.empty() && face[0] == L'@') face.erase(0, 1);  // the vertical variant
            reinterpret_cast<std::set<std::wstring>*>(found)->insert(face);
            return 1;
        },
        reinterpret_cast<LPARAM>(&families), 0);
    return families;
}

std::string Utf8(const std::wstring& text)
{
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

TEST(PrefixFonts, MsPGothicIsIpaPGothic)
{
    ScreenDc screen;
    const std::vector<char> ipaPGothic = SelectedFont(screen.dc, L"IPAPGothic").Data();
    const std::vector<char> ipaGothic = SelectedFont(screen.dc, L"IPAGothic").Data();
    ASSERT_FALSE(ipaPGothic.empty()) << "IPA P Gothic is not in the prefix";
    ASSERT_NE(ipaPGothic, ipaGothic);

    for (const wchar_t* face : {L"ＭＳ Ｐゴシック", L"MS PGothic"}) {
        SelectedFont font(screen.dc, face);
        EXPECT_EQ(font.Face(), face) << "a program sees the face it asked for";
        EXPECT_TRUE(font.Data() == ipaPGothic) << Utf8(face) << " is not IPA P Gothic";
        // Proportional: "i" is narrower than "W".
        SIZE i{}, w{};
        GetTextExtentPoint32W(screen.dc, L"i", 1, &i);
        GetTextExtentPoint32W(screen.dc, L"W", 1, &w);
        EXPECT_LT(i.cx, w.cx) << Utf8(face);
    }
    for (const wchar_t* face : {L"ＭＳ ゴシック", L"MS Gothic"})
        EXPECT_TRUE(SelectedFont(screen.dc, face).Data() == ipaGothic) << Utf8(face) << " is not IPA Gothic";
}

// Window captions, menus and message boxes are drawn in a font with
// Japanese, as on a Japanese Windows.
TEST(PrefixFonts, UserInterfaceFontsHaveJapanese)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    ScreenDc screen;
    const std::vector<char> ipaPGothic = SelectedFont(screen.dc, L"IPAPGothic").Data();
    for (const LOGFONTW* font : {&metrics.lfCaptionFont, &metrics.lfMenuFont, &metrics.lfMessageFont}) {
        HFONT handle = CreateFontIndirectW(font);
        HGDIOBJ old = SelectObject(screen.dc, handle);
        DWORD size = GetFontData(screen.dc, 0, 0, nullptr, 0);
        std::vector<char> data(size == GDI_ERROR ? 0 : size);
        if (!data.empty()) GetFontData(screen.dc, 0, 0, data.data(), size);
        SelectObject(screen.dc, old);
        DeleteObject(handle);
        EXPECT_TRUE(data == ipaPGothic) << Utf8(font->lfFaceName) << " is not IPA P Gothic";
    }
}

TEST(PrefixFonts, NoRoundedJapaneseFont)
{
    const std::set<std::wstring> families = JapaneseFamilies();
    EXPECT_TRUE(families.count(L"IPAPGothic")) << "the enumeration found no IPA P Gothic";
    // The only Japanese families are the IPA Gothic faces and the names
    // that stand for them.
    const std::set<std::wstring> expected = {L"IPAGothic", L"IPAPGothic", L"ＭＳ ゴシック", L"ＭＳ Ｐゴシック",
                                             L"MS Gothic", L"MS PGothic", L"MS UI Gothic"};
    for (const std::wstring& family : families)
        EXPECT_TRUE(expected.count(family)) << "another Japanese font: " << Utf8(family);

    // Asked for by name, a rounded font gives way to another.
    ScreenDc screen;
    for (const wchar_t* face : {L"MotoyaLMaru", L"モトヤLマルベリ3等幅", L"ＤＦまるもじ体"}) {
        SelectedFont font(screen.dc, face);
        EXPECT_NE(font.Face(), face) << Utf8(face) << " is there";
    }
}

}  // namespace
