/*
 * Paints leaves, flowers and sparkles from Canvas shapes, and provides the blank picture and the
 * cut that turns part of it into a tile. The recipes draw straight onto the caller's canvas.
 * Within each, later parts cover earlier ones, so the order of calls shapes the result.
 */
#include "assets/art/Draw.h"

namespace art {

namespace {

// Mean row of a mask, to tell which half of a leaf faces the sky.
std::int64_t MeanRow(const Mask& m)
{
    std::int64_t sum = 0, count = 0;
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            if (m.At(x, y)) {
                sum += y;
                ++count;
            }
    // Kept in sixteenths of a row so that close means still differ; an empty mask gives 0.
    return count ? sum * 16 / count : 0;
}

}  // namespace

Canvas ClearPicture() { return Canvas(PictureWidth, PictureHeight, Transparent); }

Image CutTile(const Canvas& c, Pt corner) { return c.Pixels().Crop(corner.x, corner.y, TileSize, TileSize); }

void PaintLeaf(Canvas& c, const Canvas::Leaf& leaf, const Tones& t)
{
    // Rows count downwards, so the smaller mean is the upper half.
    bool leftUp = MeanRow(leaf.left) <= MeanRow(leaf.right);
    const Mask& up = leftUp ? leaf.left : leaf.right;
    const Mask& down = leftUp ? leaf.right : leaf.left;
    Mask all = leaf.left | leaf.right;
    c.Fill(up, t.base);
    c.Fill(up - up.Shift(1, 1), t.light);
    c.Fill(down, t.dark);
    c.Fill(leaf.rib & all, t.light);
    c.Outline(all, t.line);
}

void PaintFlower(Canvas& c, Pt centre, int radius, const Tones& petals, int turn)
{
    Fp mid = F(centre);
    std::int64_t r = std::int64_t{radius} * Sub;
    // Green sepals peep out between the petals.
    Mask sepals = c.Star(mid, 5, r + Sub * 2, r / 3, turn - 90 + 36);
    c.Shade(sepals, pal::Calyx, 1, 0);
    Mask corolla = c.Star(mid, 5, r, r * 7 / 10, turn - 90) | c.EllipseF(mid, r * 7 / 10, r * 7 / 10);
    c.Shade(corolla, petals, 1, 1);
    for (int i = 0; i < 5; ++i) {
        Fp tip = Polar(mid, turn - 90 + 72 * i, r * 3 / 4);
        c.Fill(c.LineF(Polar(mid, turn - 90 + 72 * i, r / 4), tip, Sub, Sub), petals.dark);
    }
    int heart = radius >= 10 ? 3 : 2;
    c.Shade(c.Circle(centre, heart), pal::Pollen, 1, 0);
    c.Fill(c.Box(centre.x - 1, centre.y - 1, centre.x - 1, centre.y - 1), pal::Pollen.light);
}

void PaintSparkle(Canvas& c, Pt centre, int radius, Rgb colour)
{
    // The centre pixel is added by itself, so it is painted whatever the radius.
    Mask m = c.Star(F(centre), 4, std::int64_t{radius} * Sub, Sub, -90) | c.Box(centre.x, centre.y, centre.x, centre.y);
    c.Fill(m, colour);
}

}  // namespace art
