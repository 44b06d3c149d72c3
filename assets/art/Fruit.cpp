// The fruit (tiles 10 to 14) and the endings drawn over it (15 to 19). Every
// fruit hangs from the end of the branch of tile 9; every ending's face sits
// where even the smallest fruit has body, so any ending fits any fruit.
#include "assets/art/Draw.h"

namespace art {

namespace {

// Where the branch of tile 9 ends and the fruit's stalk begins.
constexpr Pt StalkEnd{100, 74};
// The middle of the face of every ending.
constexpr Pt Face{97, 101};

struct FruitLook {
    int neck, belly;  // widths in pixels at the top and at the bottom
    Pt bend, bottom;  // the curve of the body and the middle of its round end
    Tones skin;
    Tones cap;
    int depth, rim;  // shading
};

void PaintCap(Canvas& c, int neck, const Tones& t, bool droopy)
{
    Fp top = F({StalkEnd.x, StalkEnd.y + 6});
    std::int64_t reach = std::int64_t{neck / 2 + (droopy ? 7 : 5)} * Sub;
    Mask cap =
        c.Star(top, 5, reach, reach * 2 / 5, droopy ? 90 : 54) | c.Ellipse({StalkEnd.x, StalkEnd.y + 5}, neck / 2, 3);
    Mask stalk = c.Curve({StalkEnd.x, StalkEnd.y - 4}, {StalkEnd.x, StalkEnd.y}, {StalkEnd.x, StalkEnd.y + 4}, 5, 5);
    c.Shade(stalk | cap, t, 1, 1);
}

Mask FruitBody(const Canvas& c, const FruitLook& f)
{
    return c.Curve({StalkEnd.x, StalkEnd.y + 6}, f.bend, f.bottom, f.neck, f.belly);
}

Image FruitTile(int which)
{
    Canvas c = ClearPicture();
    switch (which) {
    case 10: {  // pale, small and shrivelled
        FruitLook f{10, 20, {106, 92}, {97, 102}, pal::PaleEggplant, pal::DryCalyx, 2, 1};
        Mask body = FruitBody(c, f);
        c.Shade(body, f.skin, f.depth, f.rim);
        c.Fill(c.Curve({92, 96}, {96, 94}, {99, 97}, 1, 1) & body, pal::Wrinkle);
        c.Fill(c.Curve({96, 104}, {101, 102}, {105, 105}, 1, 1) & body, pal::Wrinkle);
        c.Fill(c.Curve({100, 86}, {103, 88}, {103, 92}, 1, 1) & body, pal::Wrinkle);
        c.Fill(c.Ellipse({102, 108}, 1, 1) & body, pal::Spot);
        PaintCap(c, f.neck, f.cap, true);
        break;
    }
    case 11: {  // a little one, dull skin
        FruitLook f{12, 25, {101, 92}, {97, 103}, pal::DullEggplant, pal::Calyx, 2, 1};
        Mask body = FruitBody(c, f);
        c.Shade(body, f.skin, f.depth, f.rim);
        c.Fill(c.TiltedEllipse({91, 100}, 1, 3, 15) & body, f.skin.light);
        PaintCap(c, f.neck, f.cap, false);
        break;
    }
    case 12: {  // the ordinary, good eggplant
        FruitLook f{14, 31, {99, 94}, {97, 104}, pal::Eggplant, pal::Calyx, 3, 1};
        Mask body = FruitBody(c, f);
        c.Shade(body, f.skin, f.depth, f.rim);
        c.Fill(c.TiltedEllipse({89, 100}, 1, 5, 15) & body, pal::Gloss);
        c.Fill(c.Box(90, 108, 90, 109) & body, pal::Gloss);
        PaintCap(c, f.neck, f.cap, false);
        break;
    }
    case 13: {  // big and glossy
        FruitLook f{16, 37, {99, 94}, {96, 103}, pal::RichEggplant, pal::Calyx, 3, 2};
        Mask body = FruitBody(c, f);
        c.Shade(body, f.skin, f.depth, f.rim);
        c.Fill(c.TiltedEllipse({85, 99}, 2, 6, 15) & body, pal::Gloss);
        c.Fill(c.Ellipse({87, 110}, 1, 1) & body, pal::Gloss);
        PaintCap(c, f.neck, f.cap, false);
        PaintSparkle(c, {119, 90}, 4, pal::Gloss);
        break;
    }
    case 14: {  // a giant, shining
        FruitLook f{20, 45, {98, 94}, {96, 102}, pal::RichEggplant, pal::Calyx, 4, 2};
        Mask body = FruitBody(c, f);
        c.Shade(body, f.skin, f.depth, f.rim);
        c.Fill(c.TiltedEllipse({81, 98}, 2, 8, 15) & body, pal::Gloss);
        c.Fill(c.Ellipse({84, 112}, 1, 2) & body, pal::Gloss);
        PaintCap(c, f.neck, f.cap, false);
        PaintSparkle(c, {121, 80}, 5, pal::Gold.light);
        PaintSparkle(c, {72, 118}, 4, pal::Gold.light);
        PaintSparkle(c, {124, 104}, 3, pal::Gloss);
        break;
    }
    }
    return CutTile(c, CellCentre);
}

// ---- Faces

// A round dark eye, four pixels wide, with a glint.
void Eye(Canvas& c, Pt at)
{
    c.Fill(c.EllipseF({at.x * Sub + Sub / 2, at.y * Sub}, 2 * Sub, 5 * Sub / 2), pal::Ink);
    c.Fill(c.Box(at.x, at.y - 1, at.x, at.y - 1), pal::White);
}

// A curved line: the lower half of a small ring (a smile, a happy shut eye)
// or with `up` the upper half.
Mask Arc(const Canvas& c, Pt at, int rx, int ry, bool up)
{
    Mask ring = c.Ellipse(at, rx, ry) - c.Ellipse({at.x, at.y + (up ? 1 : -1)}, rx - 1, ry);
    return up ? ring & c.Box(at.x - rx, at.y - ry, at.x + rx, at.y)
              : ring & c.Box(at.x - rx, at.y, at.x + rx, at.y + ry);
}

void Cheeks(Canvas& c)
{
    c.Fill(c.Ellipse({Face.x - 8, Face.y + 3}, 2, 1), pal::Blush);
    c.Fill(c.Ellipse({Face.x + 9, Face.y + 3}, 2, 1), pal::Blush);
}

void Note(Canvas& c, Pt head, const Tones& t)
{
    Mask m = c.TiltedEllipse(head, 2, 1, -20) | c.Line({head.x + 2, head.y}, {head.x + 2, head.y - 7}, 1) |
             c.Curve({head.x + 2, head.y - 7}, {head.x + 5, head.y - 5}, {head.x + 5, head.y - 2}, 1, 1);
    c.Fill(m.Grow(), t.line);
    c.Fill(m, t.base);
}

Image EndingTile(int which)
{
    Canvas c = ClearPicture();
    const Pt l{Face.x - 6, Face.y - 2}, r{Face.x + 5, Face.y - 2};
    switch (which) {
    case 15: {  // content: bright eyes, a wide smile, and a song
        Eye(c, l);
        Eye(c, r);
        Cheeks(c);
        Mask mouth = c.Ellipse({Face.x, Face.y + 4}, 3, 3) & c.Box(0, Face.y + 4, 191, 175);
        c.Fill(mouth, pal::Mouth);
        c.Fill(c.Box(Face.x - 1, Face.y + 6, Face.x + 1, Face.y + 6), pal::Tongue);
        c.Outline(mouth, pal::Ink);
        Note(c, {118, 84}, pal::Petal);
        Note(c, {109, 76}, pal::Gold);
        Note(c, {79, 88}, pal::Petal);
        break;
    }
    case 16: {  // tough: dark glasses, a scowl and a crooked grin
        Mask lenses = c.EllipseF({l.x * Sub + Sub / 2, l.y * Sub}, 4 * Sub + 8, 3 * Sub) |
                      c.EllipseF({r.x * Sub + Sub / 2, r.y * Sub}, 4 * Sub + 8, 3 * Sub);
        lenses -= c.Box(0, 0, 191, l.y - 2);
        lenses |= c.Box(l.x - 4, l.y - 2, r.x + 5, l.y - 1);
        lenses |= c.Line({l.x - 4, l.y - 1}, {l.x - 7, l.y - 3}, 1) | c.Line({r.x + 5, r.y - 1}, {r.x + 8, r.y - 3}, 1);
        c.Shade(lenses, pal::Shades, 0, 0);
        c.Fill(c.Box(l.x - 2, l.y, l.x - 1, l.y) | c.Box(r.x - 2, r.y, r.x - 1, r.y) |
                   c.Box(l.x - 3, l.y + 1, l.x - 3, l.y + 1) | c.Box(r.x - 3, r.y + 1, r.x - 3, r.y + 1),
               pal::Shades.light);
        c.Fill(c.Line({l.x - 3, l.y - 6}, {l.x + 3, l.y - 4}, 2) | c.Line({r.x + 4, r.y - 6}, {r.x - 2, r.y - 4}, 2),
               pal::Ink);
        Mask grin = c.Curve({Face.x - 4, Face.y + 6}, {Face.x + 1, Face.y + 8}, {Face.x + 5, Face.y + 4}, 2, 2);
        c.Fill(grin, pal::Ink);
        c.Fill(c.Box(Face.x + 1, Face.y + 6, Face.x + 2, Face.y + 6), pal::White);
        PaintSparkle(c, {Face.x + 15, Face.y - 8}, 5, pal::Gold.light);
        break;
    }
    case 17: {  // in tears: shut eyes, streams of tears, a wail
        Mask eyes = Arc(c, l, 3, 2, true) | Arc(c, r, 3, 2, true);
        c.Fill(eyes, pal::Ink);
        Mask streams = c.Curve({l.x, l.y + 1}, {l.x - 2, l.y + 8}, {l.x - 1, l.y + 16}, 2, 4) |
                       c.Curve({r.x, r.y + 1}, {r.x + 2, r.y + 8}, {r.x + 1, r.y + 16}, 2, 4);
        c.Fill(streams, pal::Tear);
        c.Fill(streams - streams.Shift(1, 0), pal::TearLight);
        Mask mouth = c.Ellipse({Face.x, Face.y + 6}, 2, 3);
        c.Fill(mouth, pal::Mouth);
        c.Outline(mouth, pal::Ink);
        for (Pt d : {Pt{80, 92}, Pt{116, 90}, Pt{84, 80}, Pt{113, 78}}) {
            Mask drop = c.Circle(d, 3) | c.Poly({{d.x - 3, d.y}, {d.x, d.y - 7}, {d.x + 3, d.y}});
            c.Shade(drop, pal::Drop, 1, 0);
            c.Fill(c.Box(d.x - 1, d.y - 1, d.x - 1, d.y), pal::Drop.light);
        }
        break;
    }
    case 18: {  // at peace: a halo, shut smiling eyes, a soft smile
        Mask ring = c.Ellipse({StalkEnd.x, 70}, 13, 4) - c.Ellipse({StalkEnd.x, 70}, 9, 2);
        c.Shade(ring, pal::Gold, 1, 1);
        c.Fill(Arc(c, l, 3, 2, false) | Arc(c, r, 3, 2, false), pal::Ink);
        Cheeks(c);
        c.Fill(Arc(c, {Face.x, Face.y + 4}, 3, 2, false), pal::Ink);
        PaintSparkle(c, {81, 84}, 5, pal::Gold.light);
        PaintSparkle(c, {118, 90}, 4, pal::Gold.light);
        PaintSparkle(c, {120, 70}, 5, pal::White);
        break;
    }
    case 19: {  // in a spin: swirling eyes, tongue out, stars about the head
        for (Pt e : {l, r}) {
            c.Fill(c.Circle(e, 3), pal::White);
            c.Fill(c.Circle(e, 3) - c.Circle(e, 2), pal::Ink);
            c.Fill(c.Box(e.x, e.y, e.x, e.y) | c.Box(e.x, e.y - 1, e.x + 1, e.y - 1), pal::Ink);
        }
        Mask mouth = c.Path({{Face.x - 4, Face.y + 5},
                             {Face.x - 2, Face.y + 7},
                             {Face.x, Face.y + 5},
                             {Face.x + 2, Face.y + 7},
                             {Face.x + 4, Face.y + 5}},
                            1);
        c.Fill(mouth, pal::Ink);
        Mask tongue = c.Ellipse({Face.x + 2, Face.y + 9}, 1, 2) - mouth;
        c.Fill(tongue, pal::Tongue);
        for (Pt s : {Pt{81, 84}, Pt{100, 72}, Pt{119, 82}}) {
            Mask star = c.Star(F(s), 5, 7 * Sub, 3 * Sub, -90);
            c.Shade(star, pal::Gold, 1, 1);
        }
        break;
    }
    }
    return CutTile(c, CellCentre);
}

}  // namespace

void DrawFruitTiles(Tiles& tiles)
{
    for (int n = 10; n <= 14; ++n) tiles[static_cast<std::size_t>(n)] = FruitTile(n);
    for (int n = 15; n <= 19; ++n) tiles[static_cast<std::size_t>(n)] = EndingTile(n);
}

}  // namespace art
