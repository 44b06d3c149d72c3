// The picture on a scaled screen, grabbed from the real window. At a whole
// factor every picture pixel is an exact square block. At a fractional one
// the blocks are even: each run of equal pixels in a picture row (or column)
// covers factor × its length in screen pixels, give or take a quarter pixel,
// counting a blended edge pixel by its share of the run's colour. Plain
// nearest-neighbour scaling fails that: at 1.5 its blocks are 1 and 2 pixels
// wide, mixed, half a pixel off. The factor is fixed when the application
// starts, so CTest runs this suite again under several QT_SCALE_FACTORs,
// a desktop's own 1.5 (tests/gui/qt/tests.cmake) and Windows at 144 dpi
// (cmake/WindowsTests.cmake), telling each run in POTTERINKO_EXPECTED_SCALE
// the factor it must see; a run told nothing must see 1. A run whose
// factor did not take effect then fails, rather than passing at 1. On
// every backend the picture is, pixel for pixel, the one the core made for
// the screen's factor (DevicePicture): every build shows the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "game/GameState.h"
#include "picture/Picture.h"
#include "platform/core/Access.h"
#include "platform/core/Presentation.h"
#include "platform/seam/Inspector.h"
#include "tests/support/GameFixture.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

using ScaledScreenTest = GameFixture;

struct Rgb {
    int r, g, b;
};

Rgb FromTColor(TColor c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
Rgb FromArgb(std::uint32_t p) { return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}; }
bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

int Difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// How much of `c` there is in `shown`, as a blend of `c` and `n` (0 to 1).
// Smooth scaling rounds a plain colour a little off; that counts as plain.
double ShareOf(Rgb shown, Rgb c, Rgb n)
{
    if (Difference(shown, c) <= 4) return 1;
    if (Difference(shown, n) <= 4) return 0;
    const double dot =
        double(shown.r - n.r) * (c.r - n.r) + double(shown.g - n.g) * (c.g - n.g) + double(shown.b - n.b) * (c.b - n.b);
    const double length =
        double(c.r - n.r) * (c.r - n.r) + double(c.g - n.g) * (c.g - n.g) + double(c.b - n.b) * (c.b - n.b);
    return std::clamp(dot / length, 0.0, 1.0);
}

// Runs against neighbours closer than this are not measured: their blend
// says too little about where the edge lies.
bool Contrasting(Rgb a, Rgb b) { return Difference(a, b) >= 48; }

struct Evenness {
    int runs = 0;  // runs measured
    double worst = 0;  // largest error, in screen pixels
    std::string where;  // the run with it
};

// One picture line (a row or a column) against the screen line it became.
void MeasureLine(const std::vector<Rgb>& source, const std::vector<Rgb>& shown, double factor, const std::string& name,
                 Evenness& e)
{
    const int n = static_cast<int>(source.size());
    for (int a = 1; a < n;) {
        int b = a;
        while (b < n && source[b] == source[a]) ++b;
        // Runs that touch the picture's edges have only one neighbour.
        if (b < n && Contrasting(source[a], source[a - 1]) && Contrasting(source[a], source[b])) {
            const int from = static_cast<int>(std::floor(a * factor));
            const int to = static_cast<int>(std::ceil(b * factor));
            const double middle = (a + b) * factor / 2;
            double covered = 0;
            for (int d = from; d < to; ++d)
                covered += ShareOf(shown[d], source[a], d + 0.5 < middle ? source[a - 1] : source[b]);
            const double error = std::abs(covered - (b - a) * factor);
            ++e.runs;
            if (error > e.worst) {
                std::ostringstream out;
                out << name << ", pixels " << a << " to " << b - 1 << ": " << covered << " screen pixels, not "
                    << (b - a) * factor;
                e.worst = error;
                e.where = out.str();
            }
        }
        a = b;
    }
}

// The factor this run must see. Read without the C library's locale, which
// Qt sets from the environment: "1.25" is 1.25 in every language.
double ExpectedScale()
{
    const char* text = std::getenv("POTTERINKO_EXPECTED_SCALE");
    if (!text || !*text) return 1;
    // Not std::from_chars: the browser's C++ library reads no doubles with it.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double factor = 0;
    if (!(in >> factor) || in.peek() != std::char_traits<char>::eof() || !(factor > 0)) {
        ADD_FAILURE() << "POTTERINKO_EXPECTED_SCALE is no factor: \"" << text << "\"";
        return 0;
    }
    return factor;
}

TEST_F(ScaledScreenTest, PictureBlocksAreExactAtWholeFactorsAndEvenAtFractionalOnes)
{
    StartProgram();
    // A busy picture: the grown plant with fruit and ending, rain, the umbrella up.
    const int layers[LayerCount] = {2, 6, 7, 9, 13, 16};
    ComposePicture(layers, wtRain, 1);
    Robot::ProcessEvents();

    const Inspector::Grab grab = Inspector::GrabWindow(Form1);
    const double factor = grab.ratio;
    SCOPED_TRACE(factor);
    ASSERT_EQ(factor, ExpectedScale()) << "the screen's factor is not the one this run must see";
    TCanvas* picture = Form1->faceImg->Picture()->Canvas;
    const int width = Form1->faceImg->Picture()->Width, height = Form1->faceImg->Picture()->Height;
    const double left = Form1->faceImg->Left * factor, top = Form1->faceImg->Top * factor;
    ASSERT_EQ(left, std::floor(left)) << "the picture starts on a screen pixel";
    ASSERT_EQ(top, std::floor(top));
    const int screenWidth = static_cast<int>(std::lround(width * factor));
    const int screenHeight = static_cast<int>(std::lround(height * factor));
    ASSERT_LE(int(left) + screenWidth, grab.width);
    ASSERT_LE(int(top) + screenHeight, grab.height);
    auto shownAt = [&](int x, int y) {
        return FromArgb(grab.pixels[std::size_t(int(top) + y) * std::size_t(grab.width) + std::size_t(int(left) + x)]);
    };

    // Every backend shows the very pixels the core made for this scale,
    // one for one, so every build shows the same picture.
    const TDevicePicture made = DevicePicture(TCoreAccess::Pixels(*Form1->faceImg->Picture()).image, factor);
    ASSERT_EQ(made.width, screenWidth);
    ASSERT_EQ(made.height, screenHeight);
    int different = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (!(shownAt(x, y) == FromArgb(made.pixels[std::size_t(y) * std::size_t(screenWidth) + std::size_t(x)])) &&
                different++ == 0)
                ADD_FAILURE() << "screen pixel (" << x << ", " << y << ") is not the one the core made";
    EXPECT_EQ(different, 0);

    if (factor == std::floor(factor)) {
        int wrong = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if (!(shownAt(x, y) == FromTColor(picture->GetPixel(int(x / factor), int(y / factor)))) && wrong++ == 0)
                    ADD_FAILURE() << "screen pixel (" << x << ", " << y << ") is not its picture pixel";
        EXPECT_EQ(wrong, 0);
        return;
    }

    // Screen lines that lie wholly within one picture line show it alone.
    auto within = [&](int d) {
        const int first = static_cast<int>(std::floor(d / factor));
        const int last = static_cast<int>(std::floor((d + 1) / factor - 1e-9));
        return first == last ? first : -1;
    };
    Evenness rows, columns;
    for (int d = 0; d < screenHeight; ++d) {
        const int y = within(d);
        if (y < 0) continue;
        std::vector<Rgb> source, shown;
        for (int x = 0; x < width; ++x) source.push_back(FromTColor(picture->GetPixel(x, y)));
        for (int x = 0; x < screenWidth; ++x) shown.push_back(shownAt(x, d));
        MeasureLine(source, shown, factor, "row " + std::to_string(y), rows);
    }
    for (int d = 0; d < screenWidth; ++d) {
        const int x = within(d);
        if (x < 0) continue;
        std::vector<Rgb> source, shown;
        for (int y = 0; y < height; ++y) source.push_back(FromTColor(picture->GetPixel(x, y)));
        for (int y = 0; y < screenHeight; ++y) shown.push_back(shownAt(d, y));
        MeasureLine(source, shown, factor, "column " + std::to_string(x), columns);
    }
    EXPECT_GT(rows.runs, 1000);
    EXPECT_GT(columns.runs, 1000);
    EXPECT_LT(rows.worst, 0.25) << rows.where;
    EXPECT_LT(columns.worst, 0.25) << columns.where;
}

// No text is cut off, whatever the factor: the widest name, a two-digit
// day, both umbrella captions, every stage's care actions, the shipping
// window's lines.
TEST_F(ScaledScreenTest, EveryTextShowsWhole)
{
    using Clipped = std::vector<std::string>;
    StartProgram(u"ＷＷＷＷＷＷ");  // 12 bytes of the widest letters
    Robot::ProcessEvents();
    Form1->Label1->Caption = "24";
    for (int stage = 0; stage <= 8; ++stage) {
        FillOfferedActions(stage);
        EXPECT_EQ(Inspector::ClippedTexts(Form1), Clipped{}) << "stage " << stage;
    }
    Robot::Click(Form1->Button2);
    EXPECT_EQ(Inspector::ClippedTexts(Form1), Clipped{}) << "the umbrella up";
    ShipPlant();
    Robot::ProcessEvents();
    EXPECT_EQ(Inspector::ClippedTexts(Form2), Clipped{});
}

}  // namespace
