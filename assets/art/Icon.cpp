// The application icon: a smiling eggplant on its stalk with a leaf, in the
// sixteen colours a 4-bit icon allows. The small sizes are drawn for their
// size, with fewer and bolder details; the large ones scale a small one, and
// so does the web app's maskable icon, on a backdrop of its own.
#include <stdexcept>
#include <string>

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
// The maskable icon's backdrop: a pale sky, against which the eggplant's
// dark outline stands out whatever shape the launcher cuts.
constexpr Rgb IconBackdrop{214, 236, 250};

}  // namespace

std::vector<Rgb> IconPalette()
{
    return {IconBlack,      IconSkin.light, IconSkin.base,  IconSkin.dark, IconSkin.line, IconGreen.light,
            IconGreen.base, IconGreen.dark, IconGreen.line, IconWhite,     IconBlush,     IconMouth};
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

namespace {

Image RenderIcon24()
{
    Canvas c(24, 24, IconTransparent);
    Canvas::Leaf leaf = c.LeafShape({13, 5}, {22, 2}, 3, -1, 0);
    PaintLeaf(c, leaf, IconGreen);
    Mask body = c.Curve({11, 8}, {12, 13}, {11, 16}, 8, 14);
    c.Shade(body, IconSkin, 2, 1);
    c.Fill(c.Box(6, 11, 6, 13) & body, IconWhite);
    Mask cap =
        c.Star(F({11, 8}), 5, 9 * Sub / 2, 9 * Sub / 4, 54) | c.LineF(F({11, 2}), F({12, 7}), 3 * Sub / 2, 3 * Sub / 2);
    c.Shade(cap, IconGreen, 1, 0);
    c.Fill(c.Box(8, 14, 8, 15) | c.Box(13, 14, 13, 15), IconSkin.line);
    c.Fill(c.Box(8, 14, 8, 14) | c.Box(13, 14, 13, 14), IconWhite);
    c.Fill(c.Box(6, 17, 7, 17) | c.Box(14, 17, 15, 17), IconBlush);
    c.Fill(c.Box(10, 18, 11, 18), IconMouth);
    return c.Pixels();
}

Image RenderIcon16()
{
    Canvas c(16, 16, IconTransparent);
    Canvas::Leaf leaf = c.LeafShape({9, 3}, {15, 1}, 2, 0, 0);
    PaintLeaf(c, leaf, IconGreen);
    Mask body = c.Curve({7, 5}, {8, 9}, {7, 11}, 5, 9);
    c.Shade(body, IconSkin, 1, 1);
    Mask cap = c.Star(F({7, 5}), 5, 3 * Sub, 3 * Sub / 2, 54) | c.Line({7, 1}, {8, 4}, 1);
    c.Shade(cap, IconGreen, 1, 0);
    c.Fill(c.Box(5, 10, 5, 10) | c.Box(9, 10, 9, 10), IconSkin.line);
    c.Fill(c.Box(7, 12, 7, 12), IconMouth);
    return c.Pixels();
}

// Each pixel of `image` as a `factor` by `factor` square.
Image ScaleUp(const Image& image, int factor)
{
    Image out(image.Width() * factor, image.Height() * factor, IconTransparent);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, image.At(x / factor, y / factor));
    return out;
}

}  // namespace

Image RenderIconAt(int size)
{
    switch (size) {
    case 16: return RenderIcon16();
    case 24: return RenderIcon24();
    case IconSize: return RenderIcon();
    }
    // The largest drawn size that divides it evenly.
    for (int drawn : {IconSize, 24, 16})
        if (size % drawn == 0) return ScaleUp(RenderIconAt(drawn), size / drawn);
    throw std::invalid_argument("no icon drawn for size " + std::to_string(size));
}

std::vector<Rgb> MaskableIconPalette()
{
    std::vector<Rgb> palette = IconPalette();
    palette.push_back(IconBackdrop);
    return palette;
}

Image RenderMaskableIcon()
{
    // Ten times the drawn icon, centred: its farthest pixel lies 18.5 icon
    // pixels from the centre, 185 of the 205 the launcher's cut leaves.
    constexpr int Factor = 10;
    const Image icon = ScaleUp(RenderIcon(), Factor);
    Image out(MaskableIconSize, MaskableIconSize, IconBackdrop);
    out.Stamp(icon, (MaskableIconSize - icon.Width()) / 2, (MaskableIconSize - icon.Height()) / 2, IconTransparent);
    return out;
}

}  // namespace art
