#include "platform/core/Presentation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Access.h"
#include "platform/core/Cp932.h"

namespace {

int Scaled(int designPixels, int dpi) { return (designPixels * dpi + 48) / 96; }

}  // namespace

// ---- Labels

TBounds FitLabel(TLabel& label, int textWidth, int textHeight)
{
    const TBounds now{label.Left(), label.Top(), label.Width(), label.Height()};
    if (!label.AutoSize()) return now;
    const int right = now.left + now.width;
    const int left = label.Alignment() == taRightJustify ? right - textWidth
                     : label.Alignment() == taCenter     ? now.left + (now.width - textWidth) / 2
                                                         : now.left;
    TCoreAccess::SetFittedBounds(label, left, now.top, textWidth, textHeight);
    return {left, now.top, textWidth, textHeight};
}

std::u16string AccessibleNameOf(const TLabel& label)
{
    if (TLabel* other = label.ReadWith()) return Utf16FromCp932(label.Caption() + other->Caption());
    return Utf16FromCp932(label.AccessibleName());
}

bool HeardOnItsOwn(const TLabel& label) { return TCoreAccess::ReadBy(label) == nullptr; }

// ---- Radio groups

std::vector<TBounds> RadioItemBounds(int groupWidth, int groupHeight, int captionHeight, int count, int dpi)
{
    std::vector<TBounds> items;
    if (count <= 0) return items;
    const int available = groupHeight - captionHeight - Scaled(5, dpi);
    const int itemHeight = available / count;
    const int top = captionHeight + Scaled(1, dpi) + (available % count) / 2;
    for (int i = 0; i < count; ++i)
        items.push_back({Scaled(8, dpi), top + i * itemHeight, groupWidth - Scaled(10, dpi), itemHeight});
    return items;
}

// ---- Memos

std::u16string MemoText(const TMemo& memo)
{
    std::u16string text;
    for (int i = 0; i < memo.Lines->Count(); ++i) {
        if (i > 0) text += u'\n';
        text += Utf16FromCp932(memo.Lines->Strings(i));
    }
    return text;
}

std::vector<AnsiString> MemoLines(const std::u16string& text)
{
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    while (!text.empty()) {
        const std::size_t end = text.find(u'\n', start);
        std::u16string line = text.substr(start, end - start);
        if (end != std::u16string::npos && !line.empty() && line.back() == u'\r') line.pop_back();
        lines.push_back(Cp932FromUtf16(line));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return lines;
}

TMemoAddition AfterLineAdded(const TMemo& memo, bool showsNothing)
{
    if (showsNothing) return {true, MemoText(memo)};
    return {false, Utf16FromCp932(memo.Lines->Strings(memo.Lines->Count() - 1))};
}

// ---- Captions

std::u16string EscapeAmpersands(const AnsiString& caption)
{
    std::u16string text;
    for (char16_t c : Utf16FromCp932(caption)) {
        if (c == u'&') text += u'&';
        text += c;
    }
    return text;
}

std::u16string UnescapeAmpersands(const std::u16string& shown)
{
    std::u16string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == u'&' && i + 1 < shown.size() && shown[i + 1] == u'&') ++i;
        text += shown[i];
    }
    return text;
}

// ---- Fonts

namespace {

// Free Japanese families that Debian ships (or the Windows build brings),
// best first, by kind of face.
const std::vector<std::u16string> GothicFamilies = {
    u"IPAPGothic",   u"IPAGothic",   u"IPAexGothic",      u"VL PGothic",       u"VL Gothic",
    u"TakaoPGothic", u"TakaoGothic", u"UmePlus P Gothic", u"Noto Sans CJK JP",
};
const std::vector<std::u16string> RoundedFamilies = {u"MotoyaLMaru", u"Konatu", u"Komatuna P"};

std::vector<std::u16string> Joined(std::vector<std::u16string> first, const std::vector<std::u16string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Each font the windows name: the same kind of face first, then the other.
const std::map<std::u16string, std::vector<std::u16string>>& StandIns()
{
    static const std::map<std::u16string, std::vector<std::u16string>> standIns = {
        {u"ＭＳ Ｐゴシック", Joined(GothicFamilies, RoundedFamilies)},
        {u"ＤＦまるもじ体", Joined(RoundedFamilies, GothicFamilies)},
    };
    return standIns;
}

}  // namespace

const std::vector<std::u16string>& StandInFamilies(const AnsiString& designName)
{
    static const std::vector<std::u16string> none;
    auto found = StandIns().find(Utf16FromCp932(designName));
    return found == StandIns().end() ? none : found->second;
}

bool LaidOutWith(const AnsiString& designName, const std::u16string& family)
{
    const std::vector<std::u16string>& families = StandInFamilies(designName);
    return !families.empty() && families.front() == family;
}

// ---- The picture

TSharpScaling SharpScalingFor(double ratio)
{
    const int blocks = std::max(1, static_cast<int>(std::ceil(ratio - 1e-9)));
    return {blocks, ratio != std::floor(ratio)};
}
