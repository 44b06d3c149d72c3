// The fonts: each of the core's fonts made once for each DPI, with the face
// the windows name where Windows has it, else the stand-in the program
// brings; and texts measured in them without a window.
#include "platform/win32/Widgets.h"

#include <map>

#include "platform/win32/Backend.h"

namespace native {

namespace {

bool FaceInstalled(const std::u16string& face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(reinterpret_cast<char16_t*>(wanted.lfFaceName), LF_FACESIZE - 1);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// The face the windows name where Windows has it (a Japanese Windows has
// the gothic one), else the first stand-in, which the program brings along.
// Asked once a face: listing the fonts is slow.
const std::u16string& FaceFor(const TShownFont& font)
{
    static std::map<std::u16string, std::u16string> resolved;
    auto found = resolved.find(font.face);
    if (found != resolved.end()) return found->second;
    const bool standIn = !font.standIns.empty() && !FaceInstalled(font.face);
    return resolved[font.face] = standIn ? font.standIns.front() : font.face;
}

HFONT MakeFont(const TShownFont& font, UINT dpi)
{
    LOGFONTW logFont{};
    logFont.lfHeight = -Scaled(font.height, dpi);  // the character height, as the design gives it
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic;
    logFont.lfUnderline = font.underline;
    logFont.lfCharSet = SHIFTJIS_CHARSET;
    logFont.lfQuality = CLEARTYPE_QUALITY;
    FaceFor(font).copy(reinterpret_cast<char16_t*>(logFont.lfFaceName), LF_FACESIZE - 1);
    return CreateFontIndirectW(&logFont);
}

// The colour is the window's to draw, not the font's.
struct FontKey {
    std::u16string face;
    int height;
    bool bold, italic, underline;
    UINT dpi;
    auto operator<=>(const FontKey&) const = default;
};

std::map<FontKey, HFONT>& Fonts()
{
    static std::map<FontKey, HFONT> fonts;
    return fonts;
}

}  // namespace

HFONT FontFor(const TShownFont& font, UINT dpi)
{
    FontKey key{font.face, font.height, font.bold, font.italic, font.underline, dpi};
    auto found = Fonts().find(key);
    if (found != Fonts().end()) return found->second;
    return Fonts()[std::move(key)] = MakeFont(font, dpi);
}

void ForgetFonts()
{
    for (auto& [key, font] : Fonts()) DeleteObject(font);
    Fonts().clear();
}

HDC MeasuringDc()
{
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

}  // namespace native

TTextSize Win32Backend::MeasureText(TWidget form, const TShownFont& font, const std::u16string& text)
{
    const native::Record* record = native::RecordOf(form);
    const UINT dpi = record ? native::DpiOf(*record) : 96;
    HDC dc = native::MeasuringDc();
    HGDIOBJ before = SelectObject(dc, native::FontFor(font, dpi));
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, text.empty() ? L" " : native::WideText(text), -1, &box, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, before);
    const int d = static_cast<int>(dpi);
    // Back to design pixels, rounding up: the text must fit whole.
    return {text.empty() ? 0 : (box.right * 96 + d - 1) / d, (box.bottom * 96 + d - 1) / d};
}
