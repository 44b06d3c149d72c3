// The plant as it grows: tiles 0 to 9. Pieces that meet across a cell edge
// are drawn on one picture-sized canvas and cut apart, so they join.
#include "assets/art/Draw.h"

namespace art {

namespace {

// A cotyledon: a small round seed leaf.
void PaintSeedLeaf(Canvas& c, Pt centre, int rx, int ry, int turn)
{
    Mask m = c.TiltedEllipse(centre, rx, ry, turn);
    c.Shade(m, pal::YoungLeaf, 1, 1);
}

// A little heap of potting soil round the foot of a young plant; only its
// upper half is in the tile, the pot's soil in the background does the rest.
void PaintSoilHeap(Canvas& c, Pt foot, int rx)
{
    Mask heap = c.Ellipse({foot.x, foot.y + 2}, rx, 4);
    c.Shade(heap, pal::Soil, 1, 1);
    c.Fill(c.Box(foot.x - 5, foot.y - 1, foot.x - 5, foot.y - 1), pal::Soil.light);
    c.Fill(c.Box(foot.x + 4, foot.y, foot.x + 4, foot.y), pal::Soil.light);
}

void PaintStem(Canvas& c, const Mask& stem, const Tones& t = pal::Stem) { c.Shade(stem, t, 1, 1); }

// Tile 2: the lower stem with its leaves, shared by stages 3 to 8. Adds its
// stem to `stem`, which the caller paints once the leaves are down.
void LowerPlant(Canvas& c, Mask& stem)
{
    PaintLeaf(c, c.LeafShape({157, 110}, {133, 94}, 10, 3, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({163, 94}, {188, 80}, 10, -3, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({158, 84}, {142, 72}, 6, 2, 2), pal::YoungLeaf);
    stem |= c.Curve({159, 127}, {160, 96}, {160, 64}, 7, 6);
}

enum class Top { Leaves, ModestFlower, ShowyFlowers };

// Stages 3 and 4: the stem from the cell edge up, with leaves, and at stage
// 4 its flowers.
Canvas YoungPlant(Top top)
{
    Canvas c = ClearPicture();
    Mask stem = c.None();
    LowerPlant(c, stem);
    PaintLeaf(c, c.LeafShape({158, 52}, {132, 40}, 11, 3, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({162, 44}, {189, 32}, 11, -3, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({159, 28}, {138, 14}, 9, 2, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({162, 24}, {182, 10}, 8, -2, 2), pal::YoungLeaf);
    PaintLeaf(c, c.LeafShape({161, 16}, {156, 2}, 5, 1, 0), pal::YoungLeaf);
    PaintLeaf(c, c.LeafShape({162, 16}, {170, 4}, 4, -1, 0), pal::YoungLeaf);
    stem |= c.Curve({160, 64}, {160, 40}, {161, 14}, 6, 4);
    if (top == Top::ModestFlower) stem |= c.Curve({160, 38}, {150, 34}, {145, 42}, 2, 2);
    if (top == Top::ShowyFlowers) {
        stem |= c.Curve({160, 36}, {148, 28}, {143, 36}, 2, 2);
        stem |= c.Curve({161, 46}, {172, 42}, {177, 48}, 2, 2);
        stem |= c.Curve({161, 20}, {168, 14}, {171, 12}, 2, 2);
    }
    PaintStem(c, stem, pal::PurpleStem);
    if (top == Top::ModestFlower) PaintFlower(c, {145, 47}, 11, pal::PalePetal, 12);
    if (top == Top::ShowyFlowers) {
        PaintFlower(c, {142, 40}, 13, pal::Petal, 0);
        PaintFlower(c, {178, 50}, 9, pal::Petal, 20);
        Mask bud = c.TiltedEllipse({172, 10}, 3, 5, 30);
        c.Shade(bud, pal::Petal, 1, 0);
    }
    return c;
}

enum class Centre { Flowering, Fruiting };

// Stages 5 to 8: the main stem grows tall and sends a branch to the left,
// which bends down into the centre cell to carry the fruit.
Canvas GrownPlant(Centre centre)
{
    Canvas c = ClearPicture();
    Mask stem = c.None();
    LowerPlant(c, stem);
    // Top right cell.
    PaintLeaf(c, c.LeafShape({158, 40}, {133, 24}, 10, 3, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({163, 52}, {190, 38}, 12, -3, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({163, 30}, {189, 14}, 10, -3, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({160, 18}, {140, 5}, 8, 2, 2), pal::Leaf);
    PaintLeaf(c, c.LeafShape({164, 10}, {178, 2}, 6, -1, 2), pal::YoungLeaf);
    PaintLeaf(c, c.LeafShape({163, 8}, {157, 1}, 4, 1, 0), pal::YoungLeaf);
    // Top middle cell.
    PaintLeaf(c, c.LeafShape({116, 36}, {105, 6}, 10, -2, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({108, 34}, {90, 6}, 10, 2, 3), pal::Leaf);
    PaintLeaf(c, c.LeafShape({84, 24}, {66, 8}, 8, 2, 2), pal::YoungLeaf);
    PaintLeaf(c, c.LeafShape({106, 42}, {125, 56}, 8, -2, 2), pal::Leaf);
    PaintLeaf(c, c.LeafShape({98, 46}, {76, 54}, 7, 2, 2), pal::Leaf);
    stem |= c.Curve({160, 64}, {160, 36}, {164, 6}, 6, 4);
    stem |= c.Curve({160, 52}, {136, 30}, {108, 36}, 5, 4);
    stem |= c.Curve({108, 36}, {94, 30}, {82, 24}, 4, 2);
    stem |= c.Curve({108, 36}, {99, 44}, {100, 74}, 4, 3);
    // Centre cell.
    if (centre == Centre::Flowering) {
        PaintLeaf(c, c.LeafShape({101, 70}, {122, 82}, 7, -2, 2), pal::Leaf);
    } else {
        PaintLeaf(c, c.LeafShape({101, 70}, {124, 88}, 9, -2, 3), pal::Leaf);
        PaintLeaf(c, c.LeafShape({99, 70}, {80, 94}, 8, 2, 2), pal::Leaf);
    }
    PaintStem(c, stem, pal::PurpleStem);
    if (centre == Centre::Flowering) {
        PaintFlower(c, {100, 83}, 11, pal::Petal, 6);
    } else {
        // A young fruit, still small; every grown fruit covers it.
        Mask baby = c.Curve({100, 80}, {100, 83}, {100, 86}, 5, 8);
        c.Shade(baby, pal::Eggplant, 1, 1);
        Mask cap = c.Star({100 * Sub, 78 * Sub}, 5, 6 * Sub, 3 * Sub, 90) | c.Line({100, 72}, {100, 78}, 3);
        c.Shade(cap, pal::Calyx, 1, 0);
    }
    return c;
}

}  // namespace

void DrawPlantTiles(Tiles& tiles)
{
    {  // 0: the sprout.
        Canvas c = ClearPicture();
        Mask stem = c.Curve({160, 126}, {158, 116}, {160, 108}, 3, 3);
        PaintStem(c, stem);
        PaintSeedLeaf(c, {153, 104}, 7, 4, -20);
        PaintSeedLeaf(c, {167, 104}, 7, 4, 20);
        PaintSoilHeap(c, {160, 127}, 9);
        tiles[0] = CutTile(c, CellBottomRight);
    }
    {  // 1: the seedling.
        Canvas c = ClearPicture();
        PaintSeedLeaf(c, {152, 111}, 6, 3, -15);
        PaintSeedLeaf(c, {168, 111}, 6, 3, 15);
        PaintLeaf(c, c.LeafShape({159, 98}, {138, 86}, 7, 2, 2), pal::Leaf);
        PaintLeaf(c, c.LeafShape({161, 92}, {182, 80}, 7, -2, 2), pal::Leaf);
        PaintLeaf(c, c.LeafShape({160, 80}, {151, 68}, 4, 1, 0), pal::YoungLeaf);
        PaintLeaf(c, c.LeafShape({160, 80}, {169, 70}, 4, -1, 0), pal::YoungLeaf);
        Mask stem = c.Curve({160, 126}, {161, 100}, {160, 80}, 4, 3);
        PaintStem(c, stem);
        PaintSoilHeap(c, {160, 127}, 10);
        tiles[1] = CutTile(c, CellBottomRight);
    }
    Canvas leafy = YoungPlant(Top::Leaves);
    tiles[2] = CutTile(leafy, CellBottomRight);
    tiles[3] = CutTile(leafy, CellTopRight);
    tiles[4] = CutTile(YoungPlant(Top::ModestFlower), CellTopRight);
    tiles[5] = CutTile(YoungPlant(Top::ShowyFlowers), CellTopRight);
    Canvas flowering = GrownPlant(Centre::Flowering);
    tiles[6] = CutTile(flowering, CellTopRight);
    tiles[7] = CutTile(flowering, CellTopMiddle);
    tiles[8] = CutTile(flowering, CellCentre);
    tiles[9] = CutTile(GrownPlant(Centre::Fruiting), CellCentre);
}

}  // namespace art
