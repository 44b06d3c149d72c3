// The application icon: a smiling eggplant on its stalk with a leaf, in the
// sixteen colours a 4-bit icon allows.
#include "assets/art/Draw.h"

namespace art {

namespace {

// The icon's own sixteen colours; index 0 is black, what the see-through
// pixels hold under the mask.
constexpr Rgb IconBlack{0, 0, 0};
constexpr Tones IconSkin{{172, 112, 214}, {110, 52, 160}, {70, 28, 110}, {40, 14, 64}};
constexpr Tones IconGreen{{140, 210, 100}, {70, 150, 70}, {40, 100, 50}, {20, 60, 34}};
constexpr Rgb IconWhite{255, 255, 255};
constexpr Rgb IconBlush{255, 140, 170};
constexpr Rgb IconMouth{200, 50, 80};

}  // namespace

std::vector<Rgb> IconPalette()
{
    return {IconBlack,       IconSkin.light,  IconSkin.base,  IconSkin.dark, IconSkin.line,
            IconGreen.light, IconGreen.base,  IconGreen.dark, IconGreen.line, IconWhite,
            IconBlush,       IconMouth};
}

Image RenderIcon()
{
    Canvas c(IconSize, IconSize, IconTransparent);
    Canvas::Leaf leaf = c.LeafShape({17, 6}, {29, 3}, 4, -1, 0);
    PaintLeaf(c, leaf, IconGreen);
    Mask body = c.Curve({15, 10}, {16, 17}, {15, 21}, 10, 19);
    c.Shade(body, IconSkin, 2, 1);
    c.Fill(c.Box(8, 14, 8, 18) & body, IconWhite);
    Mask cap = c.Star(F({15, 10}), 5, 6 * Sub, 3 * Sub, 54) | c.Line({15, 3}, {16, 9}, 2);
    c.Shade(cap, IconGreen, 1, 0);
    c.Fill(c.Box(11, 19, 11, 20) | c.Box(17, 19, 17, 20), IconSkin.line);
    c.Fill(c.Box(11, 19, 11, 19) | c.Box(17, 19, 17, 19), IconWhite);
    c.Fill(c.Box(9, 22, 10, 22) | c.Box(18, 22, 19, 22), IconBlush);
    c.Fill(c.Box(13, 23, 15, 23) | c.Box(14, 24, 14, 24), IconMouth);
    return c.Pixels();
}

}  // namespace art
