// A tiny deterministic drawing kit for the game's art: shapes are built as
// pixel masks from integer geometry, then painted with a few flat tones and
// a dark outline, the way hand-made pixel art is shaded. Integer maths only,
// so every machine draws exactly the same pixels.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace art {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

// Geometry is in whole pixels, a point naming a pixel's centre. Computed
// shapes work in finer steps: Sub steps to the pixel.
constexpr int Sub = 16;

struct Pt {
    int x, y;
};

// A point in 1/Sub pixel steps.
struct Fp {
    std::int64_t x, y;
};

inline Fp F(Pt p) { return {std::int64_t{p.x} * Sub, std::int64_t{p.y} * Sub}; }

// Sine and cosine of whole degrees, scaled by 4096.
int SinDeg(int degrees);
int CosDeg(int degrees);
// Floor of the square root.
std::int64_t ISqrt(std::int64_t v);
// `p` turned about `centre` by `degrees`, clockwise on screen (y down).
Fp Rotate(Fp p, Fp centre, int degrees);
// The point at `degrees` (0 = right, 90 = down) and `radius` pixels from `centre`.
Fp Polar(Fp centre, int degrees, std::int64_t radiusSub);

class Image {
public:
    Image() : Image(0, 0, Rgb{0, 0, 0}) {}
    Image(int width, int height, Rgb fill);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    void Set(int x, int y, Rgb c);  // ignores points outside
    Image Crop(int x, int y, int width, int height) const;
    // Copies `src` with its top-left at (x, y), leaving out pixels of `clear`.
    void Stamp(const Image& src, int x, int y, Rgb clear);

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

class Mask {
public:
    Mask(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool At(int x, int y) const;  // false outside
    void Set(int x, int y);  // ignores points outside

    Mask operator|(const Mask& o) const;
    Mask operator&(const Mask& o) const;
    Mask operator-(const Mask& o) const;  // this and not o
    Mask& operator|=(const Mask& o) { return *this = *this | o; }
    Mask& operator-=(const Mask& o) { return *this = *this - o; }
    // The mask moved by (dx, dy).
    Mask Shift(int dx, int dy) const;
    // Pixels of the mask with a neighbour (four-way) outside it. Beyond the
    // canvas counts as inside, so a shape running off the edge is open there
    // and joins the tile next to it.
    Mask Border() const;
    // Grown by one pixel in the four directions.
    Mask Grow() const;

private:
    int width_, height_;
    std::vector<std::uint8_t> bits_;
};

// Four tones of one material: lit side, body, shade and outline.
struct Tones {
    Rgb light, base, dark, line;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb fill);

    const Image& Pixels() const { return image_; }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }

    // ---- Shapes ----
    Mask None() const;
    // Rows y0..y1 and columns x0..x1, both inclusive.
    Mask Box(int x0, int y0, int x1, int y1) const;
    // An ellipse 2rx+1 pixels wide and 2ry+1 high.
    Mask Ellipse(Pt c, int rx, int ry) const;
    Mask Circle(Pt c, int r) const { return Ellipse(c, r, r); }
    // An ellipse with its centre and radii in sub-pixel steps.
    Mask EllipseF(Fp c, std::int64_t rx, std::int64_t ry) const;
    // An ellipse turned by `degrees`.
    Mask TiltedEllipse(Pt c, int rx, int ry, int degrees) const;
    // A round-capped stroke whose width runs from w0 to w1 pixels.
    Mask LineF(Fp a, Fp b, std::int64_t w0Sub, std::int64_t w1Sub) const;
    Mask Line(Pt a, Pt b, int width) const { return LineF(F(a), F(b), width * Sub, width * Sub); }
    // A polyline of round-capped strokes of one width.
    Mask Path(std::initializer_list<Pt> points, int width) const;
    // A quadratic curve from a to b pulled towards `ctrl`, tapering from w0 to w1 pixels.
    Mask Curve(Pt a, Pt ctrl, Pt b, int w0, int w1) const;
    Mask CurveF(Fp a, Fp ctrl, Fp b, std::int64_t w0Sub, std::int64_t w1Sub) const;
    // Filled polygon (even-odd), tested at pixel centres.
    Mask Polygon(const std::vector<Fp>& points) const;
    Mask Poly(std::initializer_list<Pt> points) const;
    // A star with `points` tips between radii rOuter and rInner, first tip at `degrees`.
    Mask Star(Fp c, int points, std::int64_t rOuterSub, std::int64_t rInnerSub, int degrees) const;

    // A leaf from its stalk end to its tip, widest a third of the way along.
    // `bend` bows the midrib by that many pixels at its middle, positive to
    // the right looking from base to tip; `lobes` waves the edge that many
    // times. The two halves come back apart so they can be shaded apart.
    struct Leaf {
        Mask left, right, rib;
    };
    Leaf LeafShape(Pt base, Pt tip, int halfWidth, int bend, int lobes) const;

    // ---- Paint ----
    void Fill(const Mask& m, Rgb c);
    void Outline(const Mask& m, Rgb c);
    // Body in `base`, a shade band on the side away from the light (the
    // light comes from the upper left) `depth` pixels deep, a lit band
    // `rim` pixels deep on the near side (0 for none), then the outline.
    void Shade(const Mask& m, const Tones& t, int depth = 2, int rim = 0);
    // Checkerboard of `c` over the mask, for soft edges between two tones.
    void Dither(const Mask& m, Rgb c, int phase = 0);

private:
    Image image_;
};

}  // namespace art
