// The background: sky, hills, a garden fence, grass, and the flower pot the
// plant stands in. The plant's foot is at (160, 127), in the pot's soil.
#include "assets/art/Draw.h"

namespace art {

namespace {

void PaintSky(Canvas& c)
{
    struct Band {
        int top;
        Rgb colour;
    };
    const Band bands[] = {{0, pal::SkyTop}, {36, pal::SkyMid}, {74, pal::SkyLow}, {100, pal::SkyHaze}};
    // Each band is filled right down to the bottom and the next one covers its lower part, so the
    // list must run from top to bottom.
    for (const Band& b : bands) c.Fill(c.Box(0, b.top, PictureWidth - 1, PictureHeight - 1), b.colour);
    // Two checkered rows soften each step between bands.
    for (std::size_t i = 1; i < std::size(bands); ++i)
        c.Dither(c.Box(0, bands[i].top, PictureWidth - 1, bands[i].top + 1), bands[i - 1].colour);
}

void PaintHills(Canvas& c)
{
    Mask far = c.Ellipse({24, 124}, 60, 22) | c.Ellipse({120, 128}, 70, 20) | c.Ellipse({186, 122}, 40, 24);
    c.Fill(far, pal::FarHill.base);
    // A mask minus its copy moved right and down keeps just the pixels along its upper left edge,
    // which is where the light falls.
    c.Fill(far - far.Shift(1, 2), pal::FarHill.light);
    Mask near = c.Ellipse({60, 136}, 76, 22) | c.Ellipse({176, 140}, 60, 22);
    c.Fill(near, pal::Hill.base);
    c.Fill(near - near.Shift(1, 2), pal::Hill.light);
    // A three-pixel band under the crest is dithered to fade the light out. The pixels already lit
    // are taken out first, so the checkerboard shows only below them.
    c.Dither(near - near.Shift(0, 3) - (near - near.Shift(1, 2)), pal::Hill.light, 1);
}

void PaintFence(Canvas& c)
{
    Mask rails = c.Box(0, 116, 58, 119) | c.Box(0, 125, 58, 128);
    c.Shade(rails, pal::Fence, 1, 0);
    // Five posts, at x = 4, 16, 28, 40 and 52, are painted over the rails. The ground is painted
    // later and covers the row where they end.
    for (int x = 4; x <= 52; x += 12) {
        Mask post = c.Poly({{x - 3, 134}, {x - 3, 110}, {x, 107}, {x + 3, 110}, {x + 3, 134}});
        c.Shade(post, pal::Fence, 1, 1);
    }
}

void PaintGround(Canvas& c)
{
    Mask ground = c.Box(0, 134, PictureWidth - 1, PictureHeight - 1);
    // Overlapping bumps every six pixels reach up to row 131 and give the lawn a scalloped upper
    // edge.
    for (int x = 0; x < PictureWidth; x += 6) ground |= c.Ellipse({x, 134}, 4, 3);
    c.Fill(ground, pal::Grass.base);
    c.Fill(ground - ground.Shift(0, 1), pal::Grass.light);
    // Mown stripes.
    for (int y = 146; y < PictureHeight; y += 10) c.Dither(c.Box(0, y, PictureWidth - 1, y + 3), pal::Grass.dark);
    // Tufts.
    const Pt tufts[] = {{8, 142}, {36, 152}, {70, 140}, {100, 158}, {18, 166}, {60, 170}, {122, 146}, {90, 172}};
    for (Pt t : tufts)
        c.Fill(c.Path({{t.x - 3, t.y}, {t.x - 2, t.y - 3}}, 1) | c.Path({{t.x, t.y}, {t.x, t.y - 4}}, 1) |
                   c.Path({{t.x + 3, t.y}, {t.x + 2, t.y - 3}}, 1),
               pal::Grass.dark);
}

void PaintLittleFlower(Canvas& c, Pt at, Rgb petal)
{
    Mask petals = c.Box(at.x - 1, at.y, at.x + 1, at.y) | c.Box(at.x, at.y - 1, at.x, at.y + 1);
    // Growing the five-pixel cross gives a diamond of 13 pixels, two out from the centre each way.
    // The stem starts at its lowest pixel, so it has to be painted before the petals.
    petals = petals.Grow();
    c.Fill(c.Line({at.x, at.y + 2}, {at.x, at.y + 5}, 1), pal::Grass.dark);
    c.Fill(petals, petal);
    c.Fill(c.Box(at.x, at.y, at.x, at.y), pal::Pollen.base);
}

void PaintPot(Canvas& c)
{
    // The pot's shadow lies two pixels right of its centre line: a wide dithered ellipse for the
    // soft edge, then a smaller solid one.
    c.Dither(c.Ellipse({162, 171}, 30, 4), pal::Grass.line);
    c.Fill(c.Ellipse({162, 171}, 24, 3), pal::Grass.line);
    Mask body = c.Poly({{137, 132}, {183, 132}, {177, 170}, {143, 170}}) | c.Ellipse({160, 169}, 17, 2);
    c.Shade(body, pal::Pot, 4, 0);
    // Cutting the highlight stripes with the body keeps them from spilling past the slanted sides.
    c.Fill(c.Box(145, 136, 147, 164) & body, pal::Pot.light);
    c.Fill(c.Box(150, 136, 150, 166) & body, pal::Pot.light);
    // The rim overlaps the top of the body, the lip covers the rim's upper part and the soil
    // covers the lip, so these steps must stay in this order.
    Mask rim = c.Ellipse({160, 125}, 27, 5) | c.Box(133, 125, 187, 131) | c.Ellipse({160, 131}, 27, 4);
    c.Shade(rim, pal::Pot, 2, 1);
    // The rim's flat top, seen from a little above, round the soil.
    Mask lip = c.Ellipse({160, 125}, 27, 5);
    c.Fill(lip, pal::Pot.light);
    c.Outline(lip, pal::Pot.line);
    Mask opening = c.Ellipse({160, 125}, 23, 3);
    c.Fill(opening, pal::Soil.base);
    c.Fill(opening - opening.Shift(0, 2), pal::Soil.dark);
    c.Dither(opening & c.Box(0, 126, 191, 128), pal::Soil.light);
    c.Outline(opening, pal::Pot.dark);
}

}  // namespace

Image RenderBack()
{
    // Painted from far to near, since each step simply overwrites what is there. The pot comes
    // last so that no hill, grass or flower crosses it.
    Canvas c(PictureWidth, PictureHeight, pal::SkyTop);
    PaintSky(c);
    PaintHills(c);
    PaintFence(c);
    PaintGround(c);
    const Pt flowers[] = {{14, 152}, {46, 162}, {82, 150}, {112, 166}, {28, 172}, {124, 154}, {66, 160}};
    const Rgb colours[] = {pal::White,       pal::Blush, pal::Pollen.light, pal::White,
                           pal::Petal.light, pal::Blush, pal::Pollen.light};
    // Flowers and colours are paired by index and the loop counts the flowers, so a new flower
    // needs a colour too.
    for (std::size_t i = 0; i < std::size(flowers); ++i) PaintLittleFlower(c, flowers[i], colours[i]);
    for (Pt p : {Pt{56, 150}, Pt{104, 140}, Pt{6, 160}}) c.Shade(c.Ellipse(p, 3, 2), pal::Pebble, 1, 1);
    PaintPot(c);
    return c.Pixels();
}

}  // namespace art
