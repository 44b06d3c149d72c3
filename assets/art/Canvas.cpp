/*
 * Builds shapes as pixel masks and paints them into an image, using integer arithmetic throughout.
 * A shape method tests pixels against its geometry and returns a Mask the size of the canvas,
 * leaving the image alone; masks are then joined, cut or shifted, and a paint method writes
 * colours where the mask is set. Paint has no layers, so a later call overwrites an earlier one.
 * Fine geometry is held in 1/Sub pixel steps, and the whole-pixel methods mostly convert their
 * points and pass them on to the finer ones.
 */
#include "assets/art/Canvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

namespace art {

namespace {

// sin(d) for d = 0..90 degrees, times 4096, rounded.
constexpr std::array<int, 91> SineTable = {
    0,    71,   143,  214,  286,  357,  428,  499,  570,  641,  711,  782,  852,  921,  991,  1060, 1129, 1198, 1266,
    1334, 1401, 1468, 1534, 1600, 1666, 1731, 1796, 1860, 1923, 1986, 2048, 2110, 2171, 2231, 2290, 2349, 2408, 2465,
    2522, 2578, 2633, 2687, 2741, 2793, 2845, 2896, 2946, 2996, 3044, 3091, 3138, 3183, 3228, 3271, 3314, 3355, 3396,
    3435, 3474, 3511, 3547, 3582, 3617, 3650, 3681, 3712, 3742, 3770, 3798, 3824, 3849, 3873, 3896, 3917, 3937, 3956,
    3974, 3991, 4006, 4021, 4034, 4046, 4056, 4065, 4074, 4080, 4086, 4090, 4094, 4095, 4096};

// C++ division rounds towards zero, which would shift shapes with negative coordinates. Here -7 /
// 2 gives -4, not -3.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// a / b rounded to nearest, halves upwards; b > 0.
std::int64_t DivRound(std::int64_t a, std::int64_t b) { return FloorDiv(2 * a + b, 2 * b); }

// Pixel bounds of a box given in sub-pixel steps, clipped to the canvas.
struct Bounds {
    int x0, y0, x1, y1;
};

// The low side rounds down and the high side up, so no touched pixel is missed: a maximum of 33
// steps gives pixel 3. A shape wholly off the canvas gets a high bound below its low one, and the
// callers' loops do not run.
Bounds Clip(std::int64_t minX, std::int64_t minY, std::int64_t maxX, std::int64_t maxY, int width, int height)
{
    auto lo = [](std::int64_t v) { return static_cast<int>(FloorDiv(v, Sub)); };
    auto hi = [](std::int64_t v) { return static_cast<int>(FloorDiv(v + Sub - 1, Sub)); };
    Bounds b{std::max(0, lo(minX)), std::max(0, lo(minY)), std::min(width - 1, hi(maxX)),
             std::min(height - 1, hi(maxY))};
    return b;
}

}  // namespace

int SinDeg(int degrees)
{
    // Brings any angle, negative ones too, into 0..359; the table's quarter wave is then mirrored
    // and negated. For 210 degrees the result is -SineTable[30] = -2048.
    int d = ((degrees % 360) + 360) % 360;
    if (d <= 90) return SineTable[static_cast<std::size_t>(d)];
    if (d <= 180) return SineTable[static_cast<std::size_t>(180 - d)];
    if (d <= 270) return -SineTable[static_cast<std::size_t>(d - 180)];
    return -SineTable[static_cast<std::size_t>(360 - d)];
}

int CosDeg(int degrees) { return SinDeg(degrees + 90); }

// Finds the root one binary digit at a time, starting from the largest power of four that fits.
// For 10 it tries 4, then 1, and ends with 3. Zero and negative input give 0.
std::int64_t ISqrt(std::int64_t v)
{
    if (v <= 0) return 0;
    std::int64_t r = 0;
    std::int64_t bit = std::int64_t{1} << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return r;
}

// With y pointing down, a point 16 steps to the right of the centre turned by 90 degrees ends up
// 16 steps below it.
Fp Rotate(Fp p, Fp centre, int degrees)
{
    std::int64_t c = CosDeg(degrees), s = SinDeg(degrees);
    std::int64_t dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + DivRound(dx * c - dy * s, 4096), centre.y + DivRound(dx * s + dy * c, 4096)};
}

// The radius is in sub-pixel steps like the centre: 32 at 90 degrees is two pixels straight down.
Fp Polar(Fp centre, int degrees, std::int64_t radiusSub)
{
    return {centre.x + DivRound(radiusSub * CosDeg(degrees), 4096),
            centre.y + DivRound(radiusSub * SinDeg(degrees), 4096)};
}

// ---------------------------------------------------------------- Image

Image::Image(int width, int height, Rgb fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), fill)
{
}

void Image::Set(int x, int y, Rgb c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
}

// Image::At does no range check, so the rectangle must lie wholly inside this image.
Image Image::Crop(int x, int y, int width, int height) const
{
    Image out(width, height, Rgb{0, 0, 0});
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.Set(i, j, At(x + i, y + j));
    return out;
}

// Parts that fall outside this image are dropped by Set, so a stamp may overhang an edge.
void Image::Stamp(const Image& src, int x, int y, Rgb clear)
{
    for (int j = 0; j < src.Height(); ++j)
        for (int i = 0; i < src.Width(); ++i) {
            Rgb c = src.At(i, j);
            if (!(c == clear)) Set(x + i, y + j, c);
        }
}

// ---------------------------------------------------------------- Mask

Mask::Mask(int width, int height) : width_(width), height_(height), bits_(static_cast<std::size_t>(width * height), 0)
{
}

// Shift relies on the false answer outside the canvas, as it looks up pixels beyond the edges.
bool Mask::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return bits_[static_cast<std::size_t>(y * width_ + x)] != 0;
}

void Mask::Set(int x, int y)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    bits_[static_cast<std::size_t>(y * width_ + x)] = 1;
}

// Both masks must have the same size: the loop runs over this mask's pixels and indexes the other
// without a check. The same goes for & and -.
Mask Mask::operator|(const Mask& o) const
{
    Mask r = *this;
    for (std::size_t i = 0; i < bits_.size(); ++i) r.bits_[i] = bits_[i] | o.bits_[i];
    return r;
}

Mask Mask::operator&(const Mask& o) const
{
    Mask r = *this;
    for (std::size_t i = 0; i < bits_.size(); ++i) r.bits_[i] = bits_[i] & o.bits_[i];
    return r;
}

Mask Mask::operator-(const Mask& o) const
{
    Mask r = *this;
    // Each entry is 0 or 1, so the logical not yields a proper bit to combine with.
    for (std::size_t i = 0; i < bits_.size(); ++i) r.bits_[i] = bits_[i] & !o.bits_[i];
    return r;
}

// Pixels moved off the canvas are lost and the uncovered side is empty. Subtracting a shifted copy
// gives an edge band: columns 2 to 5 moved by one are 3 to 6, which leaves column 2.
Mask Mask::Shift(int dx, int dy) const
{
    Mask r(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x - dx, y - dy)) r.Set(x, y);
    return r;
}

Mask Mask::Border() const
{
    // At would report the outside as empty and so draw a line along the canvas edge; this test
    // counts it as inside.
    auto inside = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
        return At(x, y);
    };
    Mask r(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                r.Set(x, y);
    return r;
}

Mask Mask::Grow() const { return *this | Shift(1, 0) | Shift(-1, 0) | Shift(0, 1) | Shift(0, -1); }

// ---------------------------------------------------------------- Canvas shapes

Canvas::Canvas(int width, int height, Rgb fill) : image_(width, height, fill) {}

// Every shape starts from this mask, which is why shapes of one canvas can be combined freely.
Mask Canvas::None() const { return Mask(Width(), Height()); }

Mask Canvas::Box(int x0, int y0, int x1, int y1) const
{
    Mask m = None();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m.Set(x, y);
    return m;
}

Mask Canvas::EllipseF(Fp c, std::int64_t rx, std::int64_t ry) const
{
    Mask m = None();
    Bounds b = Clip(c.x - rx, c.y - ry, c.x + rx, c.y + ry, Width(), Height());
    // The ellipse equation is multiplied through by the squared product of the radii, so there is
    // no division to round. That value grows with the fourth power of the size and must fit in 64
    // bits.
    std::int64_t limit = (rx * ry) * (rx * ry);
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            std::int64_t dx = std::int64_t{x} * Sub - c.x, dy = std::int64_t{y} * Sub - c.y;
            if ((dx * ry) * (dx * ry) + (dy * rx) * (dy * rx) <= limit) m.Set(x, y);
        }
    return m;
}

// A radius of 3 becomes 56 steps: the pixel 48 steps away is in, the one at 64 is out, and the
// shape is seven pixels wide.
Mask Canvas::Ellipse(Pt c, int rx, int ry) const
{
    // Half a pixel more than the radius gives the familiar round pixel circle.
    return EllipseF(F(c), std::int64_t{rx} * Sub + Sub / 2, std::int64_t{ry} * Sub + Sub / 2);
}

Mask Canvas::TiltedEllipse(Pt c, int rx, int ry, int degrees) const
{
    // In half pixels, so the products stay well inside 64 bits.
    std::int64_t hx = 2 * rx + 1, hy = 2 * ry + 1;
    std::int64_t cs = CosDeg(degrees), sn = SinDeg(degrees);
    std::int64_t limit = (hx * hy * 4096) * (hx * hy * 4096);
    int reach = std::max(rx, ry) + 1;
    Mask m = None();
    for (int y = c.y - reach; y <= c.y + reach; ++y)
        for (int x = c.x - reach; x <= c.x + reach; ++x) {
            std::int64_t dx = 2 * (x - c.x), dy = 2 * (y - c.y);
            // Rather than turning the ellipse, this turns each pixel's offset back into the
            // ellipse's own axes. Both results carry a factor of 4096, as does the limit.
            std::int64_t u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
            if ((u * hy) * (u * hy) + (v * hx) * (v * hx) <= limit) m.Set(x, y);
        }
    return m;
}

Mask Canvas::LineF(Fp a, Fp b, std::int64_t w0, std::int64_t w1) const
{
    Mask m = None();
    std::int64_t reach = std::max(w0, w1) / 2 + Sub;
    Bounds bb = Clip(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                     std::max(a.y, b.y) + reach, Width(), Height());
    std::int64_t ex = b.x - a.x, ey = b.y - a.y;
    std::int64_t len2 = ex * ex + ey * ey;
    for (int y = bb.y0; y <= bb.y1; ++y)
        for (int x = bb.x0; x <= bb.x1; ++x) {
            std::int64_t px = std::int64_t{x} * Sub - a.x, py = std::int64_t{y} * Sub - a.y;
            // The pixel is projected onto the segment, with t / len2 as the position from a to b.
            // Clamping it makes pixels past an end measure to the end point, which rounds the
            // caps. If both ends coincide, the stroke is a dot of width w0 and the divisions are
            // skipped.
            std::int64_t t = len2 == 0 ? 0 : std::clamp<std::int64_t>(px * ex + py * ey, 0, len2);
            std::int64_t qx = len2 == 0 ? 0 : DivRound(ex * t, len2);
            std::int64_t qy = len2 == 0 ? 0 : DivRound(ey * t, len2);
            std::int64_t w = len2 == 0 ? w0 : w0 + DivRound((w1 - w0) * t, len2);
            std::int64_t dx = px - qx, dy = py - qy;
            // Compares twice the distance with the width, both squared to avoid a root. At width 3
            // a row 16 steps away is in, since 4 * 256 < 48 * 48.
            if (4 * (dx * dx + dy * dy) < w * w) m.Set(x, y);
        }
    return m;
}

Mask Canvas::Path(std::initializer_list<Pt> points, int width) const
{
    Mask m = None();
    const Pt* prev = nullptr;
    for (const Pt& p : points) {
        if (prev) m |= Line(*prev, p, width);
        prev = &p;
    }
    // A single point has no segment to draw, so it becomes a dot; an empty list gives an empty
    // mask.
    if (points.size() == 1) m |= Line(*points.begin(), *points.begin(), width);
    return m;
}

Mask Canvas::CurveF(Fp a, Fp c, Fp b, std::int64_t w0, std::int64_t w1) const
{
    std::int64_t span = ISqrt((a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y)) +
                        ISqrt((c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y));
    // About one straight piece for every two pixels of the way through the control point, within 4
    // to 64. A span of 640 steps gives 20 pieces.
    std::int64_t n = std::clamp<std::int64_t>(span / (2 * Sub), 4, 64);
    auto at = [&](std::int64_t i) {
        // The three weights add up to n * n, so one rounded division is enough and the curve
        // starts exactly at a and ends exactly at b.
        std::int64_t u = n - i, n2 = n * n;
        return Fp{DivRound(u * u * a.x + 2 * i * u * c.x + i * i * b.x, n2),
                  DivRound(u * u * a.y + 2 * i * u * c.y + i * i * b.y, n2)};
    };
    Mask m = None();
    Fp prev = at(0);
    for (std::int64_t i = 1; i <= n; ++i) {
        Fp next = at(i);
        m |= LineF(prev, next, w0 + DivRound((w1 - w0) * (i - 1), n), w0 + DivRound((w1 - w0) * i, n));
        prev = next;
    }
    return m;
}

Mask Canvas::Curve(Pt a, Pt ctrl, Pt b, int w0, int w1) const
{
    return CurveF(F(a), F(ctrl), F(b), std::int64_t{w0} * Sub, std::int64_t{w1} * Sub);
}

Mask Canvas::Polygon(const std::vector<Fp>& pts) const
{
    Mask m = None();
    if (pts.size() < 3) return m;
    std::int64_t minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Fp& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Bounds b = Clip(minX, minY, maxX, maxY, Width(), Height());
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            std::int64_t px = std::int64_t{x} * Sub, py = std::int64_t{y} * Sub;
            bool inside = false;
            // Here j trails i by one and starts at the last point, so the closing edge is tested
            // as well.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Fp& p1 = pts[j];
                const Fp& p2 = pts[i];
                // An edge counts only if its ends lie on different sides of the row. This skips
                // level edges, counts a corner passed on the way only once and ensures the heights
                // below differ.
                if ((p1.y > py) == (p2.y > py)) continue;
                // Is the pixel left of where this edge crosses its row?
                std::int64_t lhs = (px - p1.x) * (p2.y - p1.y);
                std::int64_t rhs = (py - p1.y) * (p2.x - p1.x);
                // Multiplying out avoids a division, but the comparison flips when the edge runs
                // upwards. Pixels exactly on a right or bottom edge stay out: a square with
                // corners (2, 2) and (5, 5) fills 2 to 4 each way, unlike Box.
                if (p2.y > p1.y ? lhs < rhs : lhs > rhs) inside = !inside;
            }
            if (inside) m.Set(x, y);
        }
    return m;
}

Mask Canvas::Poly(std::initializer_list<Pt> points) const
{
    std::vector<Fp> v;
    for (const Pt& p : points) v.push_back(F(p));
    return Polygon(v);
}

Mask Canvas::Star(Fp c, int points, std::int64_t rOuter, std::int64_t rInner, int degrees) const
{
    std::vector<Fp> v;
    // Whole degrees only, so `points` must divide 180 for evenly spaced tips: 5 gives steps of 36.
    int step = 180 / points;
    for (int i = 0; i < 2 * points; ++i) v.push_back(Polar(c, degrees + i * step, i % 2 == 0 ? rOuter : rInner));
    return Polygon(v);
}

// Walks from base to tip in 24 steps, collecting the bowed midrib and an edge point on either side
// of it, then closes each half into a polygon. `left` takes the side the normal points to, the
// same one a positive bend bows towards.
Canvas::Leaf Canvas::LeafShape(Pt base, Pt tip, int halfWidth, int bend, int lobes) const
{
    constexpr int Steps = 24;
    Fp a = F(base), t = F(tip);
    std::int64_t ax = t.x - a.x, ay = t.y - a.y;
    // At least 1, so that a leaf whose base and tip coincide does not divide by zero.
    std::int64_t len = std::max<std::int64_t>(1, ISqrt(ax * ax + ay * ay));
    // Unit normal, times 4096.
    std::int64_t nx = DivRound(-ay * 4096, len), ny = DivRound(ax * 4096, len);
    std::vector<Fp> rib, left, right;
    for (int i = 0; i <= Steps; ++i) {
        // Width profile sqrt(s) * (1 - s): a round base, a pointed tip,
        // widest a third of the way; 2.6 brings its peak to one.
        std::int64_t s1000 = 1000 * i / Steps;
        // At step 8, s1000 is 333 and the profile is 577 * 667 * 2598 / 1000000 = 999, practically
        // the full half width.
        std::int64_t profile = ISqrt(s1000 * 1000) * (1000 - s1000) * 2598 / 1000000;  // 0..1000
        // Scales the width between eight ninths and one, so the lobes only ever cut into the plain
        // outline.
        if (lobes > 0) profile = profile * (4096 * 8 + std::abs(SinDeg(i * 180 * lobes / Steps))) / (4096 * 9);
        std::int64_t w = std::int64_t{halfWidth} * Sub * profile / 1000;
        // A parabola that is zero at both ends and reaches the full bend at step 12, where 4 * 12
        // * 12 / 576 is one.
        std::int64_t off = std::int64_t{bend} * Sub * 4 * i * (Steps - i) / (Steps * Steps);
        Fp p{a.x + ax * i / Steps + DivRound(off * nx, 4096), a.y + ay * i / Steps + DivRound(off * ny, 4096)};
        rib.push_back(p);
        left.push_back({p.x + DivRound(w * nx, 4096), p.y + DivRound(w * ny, 4096)});
        right.push_back({p.x - DivRound(w * nx, 4096), p.y - DivRound(w * ny, 4096)});
    }
    std::vector<Fp> leftPoly(rib), rightPoly(rib);
    // The rib runs out to the tip and the edge is added backwards, so the points go once round the
    // half.
    leftPoly.insert(leftPoly.end(), left.rbegin(), left.rend());
    rightPoly.insert(rightPoly.end(), right.rbegin(), right.rend());
    Leaf leaf{Polygon(leftPoly), Polygon(rightPoly), None()};
    // A pixel claimed by both halves stays with the left one, which keeps them disjoint.
    leaf.right -= leaf.left;
    // The drawn rib stops after 19 of the 24 steps, short of the narrow tip.
    for (int i = 1; i <= Steps * 4 / 5; ++i) leaf.rib |= LineF(rib[i - 1], rib[i], Sub, Sub);
    return leaf;
}

// ---------------------------------------------------------------- Canvas paint

void Canvas::Fill(const Mask& m, Rgb c)
{
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (m.At(x, y)) image_.Set(x, y, c);
}

void Canvas::Outline(const Mask& m, Rgb c) { Fill(m.Border(), c); }

void Canvas::Shade(const Mask& m, const Tones& t, int depth, int rim)
{
    // A pixel is in shade when the shape ends within `depth` pixels of it
    // down and to the right, lit when it ends within `rim` up and to the left.
    Mask shade = depth > 0 ? m - m.Shift(-depth, -depth) : None();
    Fill(m, t.base);
    Fill(shade, t.dark);
    // Shade wins over light where a thin shape has both. The outline comes last and takes the
    // outermost pixels, so on a straight edge a depth of 2 leaves one row of shade visible.
    if (rim > 0) Fill(m - m.Shift(rim, rim) - shade, t.light);
    Outline(m, t.line);
}

// The pattern follows canvas coordinates, not the mask, so neighbouring areas line up; phases 0
// and 1 fill opposite squares.
void Canvas::Dither(const Mask& m, Rgb c, int phase)
{
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (m.At(x, y) && (x + y + phase) % 2 == 0) image_.Set(x, y, c);
}

}  // namespace art
