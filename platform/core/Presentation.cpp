/*
 * Works out what a widget shows from a control's state: a label's bounds, the texts read aloud,
 * the rows of a radio group, a memo's text, the font families to try and the picture at the
 * screen's scale. Captions, lines and font names are CP932 on the controls' side and UTF-16 on the
 * backend's, and are converted here in passing. Most functions only compute from their arguments;
 * FitLabel also hands its result back to the label. The picture takes one of two ways, block
 * copying at whole scales and weighted averaging at the rest.
 */
#include "platform/core/Presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/core/Access.h"
#include "platform/core/Cp932.h"

namespace {

// Adding 48, half of 96, rounds to the nearest pixel for sizes of 0 or more: 5 at 144 dpi is 768 /
// 96 = 8, where plain division would give 7.
int Scaled(int designPixels, int dpi) { return (designPixels * dpi + 48) / 96; }

}  // namespace

// ---- Labels

TBounds FitLabel(TLabel& label, int textWidth, int textHeight)
{
    const TBounds now{label.Left(), label.Top(), label.Width(), label.Height()};
    if (!label.AutoSize()) return now;
    const int right = now.left + now.width;
    // The edge or middle that the alignment names stays put while the width changes. With Left
    // 100, Width 80 and a text 50 wide, the new left is 130 for right, 115 for centre and 100
    // otherwise. A text wider than the label makes the centre offset negative, so it grows to both
    // sides.
    const int left = label.Alignment() == taRightJustify ? right - textWidth
                     : label.Alignment() == taCenter     ? now.left + (now.width - textWidth) / 2
                                                         : now.left;
    TCoreAccess::SetFittedBounds(label, left, now.top, textWidth, textHeight);
    return {left, now.top, textWidth, textHeight};
}

std::u16string AccessibleNameOf(const TLabel& label)
{
    // The two captions are joined with nothing between them, and the label's own AccessibleName is
    // then not used.
    if (TLabel* other = label.ReadWith()) return Utf16FromCp932(label.Caption() + other->Caption());
    return Utf16FromCp932(label.AccessibleName());
}

bool HeardOnItsOwn(const TLabel& label) { return TCoreAccess::ReadBy(label) == nullptr; }

// ---- Radio groups

std::vector<TBounds> RadioItemBounds(int groupWidth, int groupHeight, int captionHeight, int count, int dpi)
{
    std::vector<TBounds> items;
    // Also keeps the divisions by `count` below from dividing by zero.
    if (count <= 0) return items;
    const int available = groupHeight - captionHeight - Scaled(5, dpi);
    const int itemHeight = available / count;
    // The pixels left over by the division are split above and below the items. At 96 dpi, height
    // 107, caption 12 and 4 items leave 90: each item gets 22, and the first starts at 12 + 1 + 2
    // / 2 = 14.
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
        // Line breaks stand between lines, not after the last, so one empty line gives the same
        // empty text as no lines at all.
        if (i > 0) text += u'\n';
        text += Utf16FromCp932(memo.Lines->Strings(i));
    }
    return text;
}

std::vector<AnsiString> MemoLines(const std::u16string& text)
{
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    // The test only keeps an empty text from yielding a line; otherwise the loop ends at the
    // break. A text ending in a line break yields a last, empty line: "a\n" gives "a" and "".
    while (!text.empty()) {
        const std::size_t end = text.find(u'\n', start);
        std::u16string line = text.substr(start, end - start);
        // A carriage return is dropped only as part of a line break; one at the very end of the
        // text stays.
        if (end != std::u16string::npos && !line.empty() && line.back() == u'\r') line.pop_back();
        lines.push_back(Cp932FromUtf16(line));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return lines;
}

TMemoAddition AfterLineAdded(const TMemo& memo, bool showsNothing)
{
    // The whole text, not just the new line, so that earlier empty lines count: "" followed by "A"
    // gives "\nA". Otherwise the memo must hold at least one line, as the last is read by index.
    if (showsNothing) return {true, MemoText(memo)};
    return {false, Utf16FromCp932(memo.Lines->Strings(memo.Lines->Count() - 1))};
}

// ---- Captions

std::u16string EscapeAmpersands(const AnsiString& caption) { return EscapeAmpersands(Utf16FromCp932(caption)); }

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
    // Built on the first call and never changed after, so StandInFamilies can return references
    // into it.
    static const std::map<std::u16string, std::vector<std::u16string>> standIns = {
        {u"ＭＳ Ｐゴシック", Joined(GothicFamilies, RoundedFamilies)},
        {u"ＤＦまるもじ体", Joined(RoundedFamilies, GothicFamilies)},
    };
    return standIns;
}

}  // namespace

const std::vector<std::u16string>& StandInFamilies(const AnsiString& designName)
{
    // Static because the caller gets a reference, which must outlive the call.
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

namespace {

// How much of each source pixel each of `shown` device pixels covers, in
// units of 1 / `shown` of a source pixel: a device pixel spans `source`
// units, a source pixel `shown` of them. Whole numbers, so every system
// makes the same pixels.
struct TCoverage {
    int first;  // the first source pixel it covers
    // They add up to `source` for every device pixel, which DevicePicture's division relies on.
    std::vector<int> weights;  // of that pixel and the ones after it
};

// For 3 source pixels shown as 2, the first device pixel spans units 0 to 3 and gets weights 2 and
// 1 from pixel 0 on; the second spans 3 to 6 and gets 1 and 2 from pixel 1 on.
std::vector<TCoverage> Coverages(int source, int shown)
{
    std::vector<TCoverage> spans(static_cast<std::size_t>(shown));
    for (int t = 0; t < shown; ++t) {
        const std::int64_t from = static_cast<std::int64_t>(t) * source, to = from + source;
        TCoverage& span = spans[static_cast<std::size_t>(t)];
        span.first = static_cast<int>(from / shown);
        for (std::int64_t s = span.first; s * shown < to && s < source; ++s)
            span.weights.push_back(static_cast<int>(std::min(to, (s + 1) * shown) - std::max(from, s * shown)));
    }
    return spans;
}

// At a whole factor every device pixel lies inside one picture pixel, so
// the average below is that pixel: each becomes a block, copied, which is
// what a start-up and every day's picture cost at the common factors.
TDevicePicture WholeBlocks(const TPixelImage& image, int factor, TDevicePicture shown)
{
    // `shown` must come with its size already set to the image's times `factor`, as the row copies
    // below step by its width.
    shown.pixels.reserve(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* line = image.Row(y);
        // An offset rather than a pointer, since the vector grows before the finished row is
        // copied `factor` - 1 times.
        const std::size_t rowStart = shown.pixels.size();
        if (factor == 1) shown.pixels.insert(shown.pixels.end(), line, line + image.width);
        else
            for (int x = 0; x < image.width; ++x)
                shown.pixels.insert(shown.pixels.end(), static_cast<std::size_t>(factor), line[x]);
        const std::size_t rowWidth = static_cast<std::size_t>(shown.width);
        for (int copy = 1; copy < factor; ++copy) {
            shown.pixels.resize(shown.pixels.size() + rowWidth);
            std::copy_n(shown.pixels.data() + rowStart, rowWidth,
                        shown.pixels.end() - static_cast<std::ptrdiff_t>(rowWidth));
        }
    }
    return shown;
}

}  // namespace

TDevicePicture DevicePicture(const TPixelImage& image, double scale)
{
    TDevicePicture shown;
    if (image.IsEmpty()) return shown;
    shown.designWidth = image.width;
    shown.designHeight = image.height;
    shown.width = static_cast<int>(std::lround(image.width * scale));
    shown.height = static_cast<int>(std::lround(image.height * scale));
    const int whole = static_cast<int>(scale);
    // A scale of 2.0 passes; 1.5 truncates to 1 and goes on to the averaging, as does any scale
    // below 1.
    if (whole == scale && whole >= 1) return WholeBlocks(image, whole, std::move(shown));
    shown.pixels.resize(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height));
    const std::vector<TCoverage> columns = Coverages(image.width, shown.width);
    const std::vector<TCoverage> rows = Coverages(image.height, shown.height);
    // Row weights add up to the image's height and column weights to its width, so each device
    // pixel's products total this area, whatever the scale. Adding half of it before dividing
    // rounds to nearest, and a patch of one colour keeps that colour exactly.
    const std::int64_t area = static_cast<std::int64_t>(image.width) * image.height;
    std::uint32_t* out = shown.pixels.data();
    for (const TCoverage& row : rows) {
        for (const TCoverage& column : columns) {
            // Sums are 64-bit because a channel of up to 255 times the area can outgrow an int in
            // a large picture.
            std::int64_t r = 0, g = 0, b = 0;
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                const std::uint32_t* line = image.Row(row.first + static_cast<int>(j)) + column.first;
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const std::int64_t w = static_cast<std::int64_t>(row.weights[j]) * column.weights[i];
                    r += (line[i] >> 16 & 0xFF) * w;
                    g += (line[i] >> 8 & 0xFF) * w;
                    b += (line[i] & 0xFF) * w;
                }
            }
            *out++ = OpaqueAlpha | static_cast<std::uint32_t>((r + area / 2) / area) << 16 |
                     static_cast<std::uint32_t>((g + area / 2) / area) << 8 |
                     static_cast<std::uint32_t>((b + area / 2) / area);
        }
    }
    return shown;
}
