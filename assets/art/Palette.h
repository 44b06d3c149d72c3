// The colours of the game's art. Tiles must never use olive (Transparent,
// in Art.h), the colour that marks their see-through pixels, nor anything
// close to it, so these stay well clear of it.
#pragma once

#include "assets/art/Canvas.h"

namespace art::pal {

// Holds the shared colours that the drawing code picks from by name, as single Rgb values for flat
// details and as Tones for shaded shapes. A Tones set runs from lightest to darkest, and the
// painters read its parts as light, base, dark and line. Everything is a compile-time constant, so
// several source files can include it without clashing, and changing one value recolours each tile
// that uses it.
constexpr Rgb Ink{48, 28, 56};  // the darkest line, for faces and details
constexpr Rgb White{255, 255, 255};
constexpr Rgb Cream{255, 248, 228};
constexpr Rgb Blush{255, 150, 170};
constexpr Rgb Mouth{200, 60, 90};
constexpr Rgb Tongue{250, 120, 140};

// Plant.
constexpr Tones Leaf{{132, 208, 96}, {82, 170, 70}, {50, 128, 64}, {26, 78, 48}};
constexpr Tones YoungLeaf{{170, 226, 118}, {120, 200, 90}, {80, 160, 76}, {40, 96, 52}};
// The default of PaintStem, seen on the sprout and seedling; later stages pass PurpleStem.
constexpr Tones Stem{{130, 190, 100}, {84, 150, 78}, {62, 108, 80}, {34, 66, 50}};
// A grown eggplant's stems are dusky purple.
constexpr Tones PurpleStem{{150, 116, 164}, {106, 72, 124}, {78, 50, 96}, {42, 26, 56}};

// Flowers.
constexpr Tones Petal{{226, 200, 250}, {180, 140, 232}, {138, 96, 200}, {78, 46, 128}};
// For the modest flower of tile 4; the showy ones use Petal.
constexpr Tones PalePetal{{236, 226, 250}, {206, 186, 238}, {166, 142, 212}, {96, 72, 140}};
constexpr Rgb PetalVein{120, 70, 180};
constexpr Tones Pollen{{255, 246, 150}, {252, 214, 52}, {226, 160, 40}, {150, 90, 30}};

// Fruit.
constexpr Tones Eggplant{{160, 100, 200}, {102, 50, 148}, {66, 28, 104}, {36, 14, 58}};
// Against Eggplant the light tone is brighter and the base darker, and this wider contrast makes
// the two largest fruits look glossier.
constexpr Tones RichEggplant{{170, 104, 220}, {88, 36, 140}, {56, 18, 96}, {30, 8, 52}};
constexpr Tones DullEggplant{{168, 130, 190}, {128, 88, 156}, {94, 62, 120}, {54, 34, 74}};
constexpr Tones PaleEggplant{{206, 186, 214}, {176, 146, 188}, {140, 110, 156}, {80, 58, 92}};
constexpr Rgb Gloss{246, 236, 255};
constexpr Tones Calyx{{120, 184, 100}, {70, 140, 74}, {46, 100, 62}, {24, 60, 40}};
constexpr Tones DryCalyx{{150, 176, 140}, {112, 146, 112}, {84, 112, 88}, {48, 66, 52}};
// Lies between the dark and line tones of PaleEggplant, so creases show on the skin but stay
// softer than the outline.
constexpr Rgb Wrinkle{120, 92, 138};
constexpr Rgb Spot{150, 110, 80};

// Sky and weather.
constexpr Tones Sun{{255, 246, 150}, {255, 216, 60}, {250, 170, 40}, {206, 104, 32}};
// Has the same line colour as Sun; change both together to keep their outlines matching.
constexpr Tones SunRay{{255, 226, 120}, {255, 190, 60}, {240, 150, 40}, {206, 104, 32}};
constexpr Tones Cloud{{255, 255, 255}, {240, 244, 252}, {200, 210, 230}, {120, 134, 168}};
constexpr Tones RainCloud{{170, 176, 196}, {140, 146, 170}, {108, 114, 140}, {62, 66, 92}};
constexpr Tones Drop{{200, 232, 255}, {96, 160, 240}, {60, 110, 210}, {40, 70, 160}};

// Umbrella.
constexpr Tones Canopy{{255, 160, 170}, {236, 78, 96}, {186, 44, 70}, {100, 20, 44}};
// Shares its line colour with Canopy, so stripes and cloth are outlined alike.
constexpr Tones CanopyStripe{{255, 252, 240}, {255, 240, 214}, {240, 206, 180}, {100, 20, 44}};
constexpr Tones Handle{{214, 150, 96}, {176, 104, 60}, {132, 72, 44}, {76, 40, 30}};
constexpr Tones Metal{{236, 236, 244}, {190, 194, 208}, {140, 144, 164}, {74, 76, 96}};

// Scene.
constexpr Rgb SkyTop{120, 190, 240};
// The sky lightens step by step: red goes 120, 150, 186, 214 from SkyTop to SkyHaze.
constexpr Rgb SkyMid{150, 208, 246};
constexpr Rgb SkyLow{186, 226, 250};
constexpr Rgb SkyHaze{214, 238, 252};
constexpr Tones Hill{{160, 216, 130}, {120, 196, 110}, {96, 170, 100}, {70, 140, 90}};
// Paler and closer in tone than Hill, which makes it recede.
constexpr Tones FarHill{{176, 220, 190}, {150, 206, 176}, {130, 190, 166}, {110, 170, 150}};
constexpr Tones Grass{{140, 214, 96}, {96, 184, 74}, {68, 150, 66}, {40, 100, 52}};
constexpr Tones Soil{{170, 116, 80}, {126, 82, 58}, {92, 58, 46}, {60, 36, 32}};
constexpr Tones Pot{{240, 156, 104}, {212, 112, 72}, {170, 80, 56}, {100, 44, 36}};
constexpr Tones Fence{{250, 236, 210}, {232, 210, 176}, {200, 172, 140}, {140, 110, 90}};
constexpr Tones Pebble{{228, 228, 236}, {196, 196, 210}, {156, 156, 176}, {100, 100, 120}};

// Odds and ends.
constexpr Tones Can{{170, 220, 255}, {90, 170, 230}, {60, 120, 190}, {34, 64, 120}};
constexpr Tones BeeBody{{255, 236, 120}, {252, 200, 40}, {220, 150, 30}, {70, 44, 30}};
constexpr Tones Wing{{255, 255, 255}, {226, 240, 255}, {190, 214, 240}, {110, 140, 180}};
constexpr Tones Shades{{110, 120, 150}, {40, 40, 56}, {24, 24, 34}, {16, 16, 24}};
constexpr Tones Gold{{255, 250, 190}, {255, 224, 90}, {236, 180, 40}, {170, 110, 30}};
constexpr Rgb Tear{110, 190, 255};
// Painted over Tear as a one-pixel strip along one side of each stream.
constexpr Rgb TearLight{210, 240, 255};

}  // namespace art::pal
