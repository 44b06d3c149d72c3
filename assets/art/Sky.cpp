// The weather (tiles 20 to 22), the umbrella up and down (23, 24) and the
// two spare tiles (25, 26). Each is drawn on its own tile-sized canvas: the
// weather fills the picture's top-left cell, and the umbrella, set 16 pixels
// further in, keeps clear of its tile's edges so nothing looks cut off.
#include <vector>

#include "assets/art/Draw.h"

namespace art {

namespace {

Canvas ClearTile() { return Canvas(TileSize, TileSize, Transparent); }

// A puffy cloud: a row of round heaps on a flat-bottomed base.
Mask CloudShape(const Canvas& c, Pt at, int s)
{
    // Every measure is a whole-number fraction of `s`, so the cloud scales as one. For s = 11 the
    // heaps have radii 8, 11 and 8, and the base reaches 19 pixels to either side.
    Mask m = c.Circle({at.x - s, at.y + s / 4}, s * 3 / 4) | c.Circle({at.x, at.y - s / 4}, s) |
             c.Circle({at.x + s, at.y + s / 5}, s * 4 / 5) | c.Ellipse({at.x, at.y + s / 2}, s * 7 / 4, s / 2 + 1);
    return m;
}

// Subtracting a moved copy of the mask leaves a rim on the side it moved away from: 3 pixels along
// the bottom for the dark tone, 2 along the top and left for the light. The light wins where the
// rims meet, and the outline comes last so that no tone covers it.
void PaintCloud(Canvas& c, const Mask& m, const Tones& t)
{
    c.Fill(m, t.base);
    c.Fill(m - m.Shift(0, -3), t.dark);  // the shaded underside
    c.Fill(m - m.Shift(2, 2), t.light);
    c.Outline(m, t.line);
}

Image Sun()
{
    Canvas c = ClearTile();
    const Pt mid{28, 27};
    Mask rays = c.None();
    for (int i = 0; i < 12; ++i) {
        int a = i * 30;
        // Long and short rays alternate. Each foot spans 18 degrees on the disc's own radius of
        // 15, so the disc painted afterwards hides the feet. The first ray starts at -9 degrees,
        // so Polar has to take negative angles.
        std::int64_t reach = (i % 2 == 0 ? 26 : 22) * Sub;
        rays |= c.Polygon({Polar(F(mid), a - 9, 15 * Sub), Polar(F(mid), a, reach), Polar(F(mid), a + 9, 15 * Sub)});
    }
    c.Shade(rays, pal::SunRay, 1, 0);
    Mask disc = c.Circle(mid, 15);
    c.Shade(disc, pal::Sun, 3, 2);
    // A sleepy, happy face.
    Mask eyes = (c.Ellipse({mid.x - 6, mid.y - 2}, 2, 2) - c.Ellipse({mid.x - 6, mid.y - 1}, 1, 2)) |
                (c.Ellipse({mid.x + 6, mid.y - 2}, 2, 2) - c.Ellipse({mid.x + 6, mid.y - 1}, 1, 2));
    // Cutting away the rows below 25 leaves only the top arcs, which read as closed eyes.
    eyes = eyes & c.Box(0, 0, 63, mid.y - 2);
    c.Fill(eyes, pal::Sun.line);
    c.Fill(c.Ellipse({mid.x - 9, mid.y + 3}, 2, 1) | c.Ellipse({mid.x + 9, mid.y + 3}, 2, 1), pal::Blush);
    Mask smile =
        (c.Ellipse({mid.x, mid.y + 3}, 4, 3) - c.Ellipse({mid.x, mid.y + 2}, 3, 3)) & c.Box(0, mid.y + 3, 63, 63);
    c.Fill(smile, pal::Sun.line);
    return c.Pixels();
}

Image Clouds()
{
    Canvas c = ClearTile();
    PaintCloud(c, CloudShape(c, {44, 16}, 7), pal::Cloud);
    PaintCloud(c, CloudShape(c, {27, 34}, 11), pal::Cloud);
    return c.Pixels();
}

Image Rain()
{
    Canvas c = ClearTile();
    // Slanting streaks in staggered rows below the cloud.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) {
            // Each row steps 3 pixels left, following the slant, and the odd row is pushed 5 to
            // the right: the rows begin at x = 9, 11 and 3.
            int x = 9 + col * 11 + (row % 2) * 5 - row * 3, y = 37 + row * 10;
            Mask streak = c.Line({x + 3, y - 4}, {x, y + 3}, 2);
            // The widened streak goes down first so that it shows as a dark rim around the base
            // tone.
            c.Fill(streak.Grow() - c.Box(0, 0, 63, 30), pal::Drop.dark);
            c.Fill(streak, pal::Drop.base);
            c.Fill(c.Box(x + 2, y - 3, x + 2, y - 2), pal::Drop.light);
        }
    PaintCloud(c, CloudShape(c, {31, 18}, 12), pal::RainCloud);
    return c.Pixels();
}

// The umbrella is drawn upright about its own axis and turned by `tilt`
// degrees about its handle.
struct Turned {
    Fp pivot;
    int tilt;
    Fp operator()(Pt p) const { return Rotate(F(p), pivot, tilt); }
    // For shapes placed on whole pixels. Adding half a pixel before the division rounds to the
    // nearest: 2.75 becomes 3.25 and is cut to 3. Positions must not be negative, since the
    // division cuts towards zero.
    Pt Whole(Pt p) const
    {
        Fp f = (*this)(p);
        return {static_cast<int>((f.x + Sub / 2) / Sub), static_cast<int>((f.y + Sub / 2) / Sub)};
    }
};

// Both umbrellas call this before painting their cloth, which then hides the shaft behind it. The
// shaft starts at y = 6 whatever `from` is; the hook is two curves joined end to end, the second
// turning up to the tip.
void PaintHandle(Canvas& c, const Turned& t, Pt from)
{
    Mask shaft = c.LineF(t({from.x, 6}), t(from), 2 * Sub, 2 * Sub);
    c.Shade(shaft, pal::Metal, 0, 0);
    Mask hook = c.CurveF(t(from), t({from.x, from.y + 10}), t({from.x - 6, from.y + 9}), 4 * Sub, 4 * Sub) |
                c.CurveF(t({from.x - 6, from.y + 9}), t({from.x - 9, from.y + 8}), t({from.x - 9, from.y + 5}), 4 * Sub,
                         3 * Sub);
    c.Shade(hook, pal::Handle, 1, 1);
}

Image UmbrellaUp()
{
    Canvas c = ClearTile();
    constexpr int Axis = 29, Span = 26, Hem = 31;
    Turned t{F({Axis, 56}), 18};
    const Pt apex{Axis, 11};
    PaintHandle(c, t, {Axis, 48});
    // The canopy: the top half of an ellipse, its hem scalloped between ribs.
    std::vector<Fp> dome;
    // The sine is zero or negative over this range, so the points run from the left end of the hem
    // over the top to the right end. Sines and cosines are scaled by 4096: at 270 degrees y is 31
    // - 20 = 11, the apex.
    for (int a = 180; a <= 360; a += 10)
        dome.push_back(t(Pt{Axis + Span * CosDeg(a) / 4096, Hem + (Hem - apex.y) * SinDeg(a) / 4096}));
    Mask canopy = c.Polygon(dome);
    const int ribX[] = {Axis - Span, Axis - Span / 2, Axis, Axis + Span / 2, Axis + Span};
    // With ribs at 3, 16, 29, 42 and 55 the bites are centred at 9, 22, 35 and 48. Only the
    // centres are turned; the ellipses stay level.
    for (int i = 0; i < 4; ++i) canopy -= c.Ellipse(t.Whole({(ribX[i] + ribX[i + 1]) / 2, Hem + 4}), 6, 5);
    c.Fill(canopy, pal::Canopy.base);
    // Cream panels between red ones.
    for (int i : {1, 3}) {
        // The triangle runs 13 pixels past the hem and is then cut to the canopy, so the panel
        // ends exactly on the scallops.
        Mask panel = c.Polygon({t(apex), t({Axis + (ribX[i] - Axis) * 3 / 2, Hem + 13}),
                                t({Axis + (ribX[i + 1] - Axis) * 3 / 2, Hem + 13})});
        c.Fill(panel & canopy, pal::CanopyStripe.base);
    }
    Mask shade = canopy - canopy.Shift(-3, -3);
    c.Fill(shade, pal::Canopy.dark);
    for (int i = 1; i < 4; ++i) c.Fill(c.LineF(t(apex), t({ribX[i], Hem}), Sub, Sub) & canopy, pal::Canopy.dark);
    c.Fill(canopy - canopy.Shift(2, 2) - shade, pal::Canopy.light);
    c.Outline(canopy, pal::Canopy.line);
    Mask knob = c.LineF(t({Axis, 5}), t({Axis, 11}), 3 * Sub, 3 * Sub);
    c.Shade(knob, pal::Metal, 0, 0);
    return c.Pixels();
}

Image UmbrellaDown()
{
    Canvas c = ClearTile();
    Turned t{F({32, 40}), 35};
    PaintHandle(c, t, {32, 46});
    // Furled cloth, widest below the middle, with a strap round it.
    Mask cloth = c.Polygon({t({32, 6}), t({35, 16}), t({38, 30}), t({37, 40}), t({27, 40}), t({26, 30}), t({29, 16})});
    c.Shade(cloth, pal::Canopy, 2, 1);
    c.Fill(c.LineF(t({31, 14}), t({29, 38}), Sub, Sub) & cloth, pal::Canopy.dark);
    c.Fill(c.LineF(t({34, 18}), t({35, 38}), Sub, Sub) & cloth, pal::Canopy.light);
    // Clipping to the grown cloth lets the strap reach slightly past the cloth's edge.
    Mask strap = c.LineF(t({25, 31}), t({39, 31}), 4 * Sub, 4 * Sub) & cloth.Grow();
    c.Shade(strap, pal::CanopyStripe, 0, 0);
    c.Fill(c.Circle(t.Whole({32, 31}), 1), pal::Metal.light);
    Mask knob = c.LineF(t({32, 2}), t({32, 7}), 2 * Sub, 2 * Sub);
    c.Shade(knob, pal::Metal, 0, 0);
    return c.Pixels();
}

Image WateringCan()
{
    Canvas c = ClearTile();
    // The spout and handle are painted before the body so that it covers their ends.
    Mask spout = c.Line({40, 44}, {55, 24}, 4);
    c.Shade(spout, pal::Can, 1, 0);
    Mask rose = c.TiltedEllipse({56, 22}, 3, 5, 35);
    c.Shade(rose, pal::Can, 1, 0);
    Mask handle = c.Ellipse({24, 28}, 11, 10) - c.Ellipse({24, 30}, 7, 7);
    handle = handle & c.Box(0, 0, 63, 36);
    c.Shade(handle, pal::Can, 1, 0);
    Mask body = c.Box(12, 30, 42, 54) | c.Ellipse({27, 30}, 15, 3) | c.Ellipse({27, 54}, 15, 3);
    c.Shade(body, pal::Can, 3, 2);
    // Two pixels narrower on each side than the body's top, which leaves a rim around the opening.
    c.Fill(c.Ellipse({27, 30}, 13, 2), pal::Can.dark);
    c.Outline(c.Ellipse({27, 30}, 13, 2), pal::Can.line);
    for (Pt d : {Pt{58, 32}, Pt{61, 38}, Pt{55, 40}}) {
        Mask drop = c.Circle(d, 1) | c.Box(d.x, d.y - 2, d.x, d.y - 1);
        c.Fill(drop, pal::Drop.base);
    }
    // A sprig painted on its side.
    Canvas::Leaf leaf = c.LeafShape({22, 46}, {32, 38}, 4, 0, 0);
    PaintLeaf(c, leaf, pal::Leaf);
    return c.Pixels();
}

Image Bee()
{
    Canvas c = ClearTile();
    Mask wings = c.TiltedEllipse({26, 20}, 6, 10, -25) | c.TiltedEllipse({36, 21}, 5, 9, 20);
    c.Shade(wings, pal::Wing, 1, 1);
    Mask sting = c.Poly({{12, 34}, {5, 38}, {13, 40}});
    c.Shade(sting, pal::Shades, 0, 0);
    Mask body = c.Ellipse({26, 36}, 14, 10);
    c.Fill(body, pal::BeeBody.base);
    // The stripes fill columns 18 to 21 and 28 to 31. The highlight leaves out the same columns to
    // keep them dark, so the two must change together.
    for (int x : {18, 28}) c.Fill(c.Box(x, 20, x + 3, 50) & body, pal::Ink);
    c.Fill(body - body.Shift(-2, -2), pal::BeeBody.dark);
    c.Fill((body - body.Shift(2, 2)) - c.Box(18, 20, 21, 50) - c.Box(28, 20, 31, 50), pal::BeeBody.light);
    c.Outline(body, pal::BeeBody.line);
    Mask head = c.Circle({44, 35}, 8);
    c.Shade(head, pal::BeeBody, 2, 1);
    c.Fill(c.Path({{44, 27}, {42, 19}, {38, 16}}, 1) | c.Path({{47, 28}, {50, 20}, {54, 18}}, 1), pal::Ink);
    c.Fill(c.Circle({38, 16}, 1) | c.Circle({54, 18}, 1), pal::Ink);
    c.Fill(c.Ellipse({42, 33}, 1, 2) | c.Ellipse({48, 33}, 1, 2), pal::Ink);
    c.Fill(c.Box(42, 32, 42, 32) | c.Box(48, 32, 48, 32), pal::White);
    c.Fill(c.Ellipse({40, 38}, 1, 1) | c.Ellipse({50, 38}, 1, 1), pal::Blush);
    c.Fill((c.Ellipse({45, 38}, 2, 2) - c.Ellipse({45, 37}, 2, 2)), pal::Ink);
    return c.Pixels();
}

}  // namespace

void DrawSkyTiles(Tiles& tiles)
{
    tiles[20] = Rain();
    tiles[21] = Clouds();
    tiles[22] = Sun();
    tiles[23] = UmbrellaUp();
    tiles[24] = UmbrellaDown();
    tiles[25] = WateringCan();
    tiles[26] = Bee();
}

}  // namespace art
