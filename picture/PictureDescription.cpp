#include "picture/PictureDescription.h"

#include "picture/Picture.h"
#include "platform/Cp932Literal.h"

namespace {

// What each tile the picture draws adds to it, by tile number; the tiles of
// one plant read on from each other, in the order the layers are drawn.
const char* const TilePhrases[TileUmbrellaDown + 1] = {
    "双葉が出たばかりのなすび。"_sj,  // 0: the sprout
    "本葉が出てきた小さな苗。"_sj,  // 1: the seedling
    "葉をしげらせたなすびの株。"_sj,  // 2: the lower stem with its leaves
    "まだ花はついていない。"_sj,  // 3: the young plant's top, no flowers
    "紫の花がひとつ咲いている。"_sj,  // 4: one modest flower
    "紫の花がいくつも咲いている。"_sj,  // 5: showy flowers
    "背が高く伸びている。"_sj,  // 6: the grown plant's top
    "横に枝を張っている。"_sj,  // 7: its branch
    "枝の先に紫の花が咲いている。"_sj,  // 8: the branch in flower
    "枝の先に実がついている。"_sj,  // 9: the branch with a young fruit
    "実はしなびて色がうすい。"_sj,  // 10: pale and shrivelled
    "実は小ぶりでつやがない。"_sj,  // 11: small and dull
    "実はつややかなふつうのなすび。"_sj,  // 12: the ordinary, good fruit
    "実は大きくてつやつや。"_sj,  // 13: big and glossy
    "実は特大でぴかぴか光っている。"_sj,  // 14: a giant, shining
    "実はにっこり笑って歌っている。"_sj,  // 15: content, singing
    "実はサングラスをかけてにやりと笑っている。"_sj,  // 16: tough
    "実は目をつぶって大泣きしている。"_sj,  // 17: in tears
    "実の上に光の輪が浮かび、安らかにほほえんでいる。"_sj,  // 18: at peace
    "実は目を回して舌を出している。"_sj,  // 19: in a spin
    "雨が降っている。"_sj,  // 20: rain
    "くもっている。"_sj,  // 21: clouds
    "よく晴れている。"_sj,  // 22: sun
    "傘をさしている。"_sj,  // 23: umbrella up
    "傘は閉じている。"_sj,  // 24: umbrella down
};

const char* const NoPlant = "なすびの芽はまだ出ていない。"_sj;

const char* Phrase(int tile) { return tile >= 0 && tile <= TileUmbrellaDown ? TilePhrases[tile] : ""; }

}  // namespace

AnsiString DescribePicture(const int layers[LayerCount], int weatherTile, int umbrellaTile)
{
    AnsiString text;
    for (int i = 0; i < LayerCount; ++i) text += Phrase(layers[i]);
    if (text.empty()) text = NoPlant;
    return text + Phrase(weatherTile) + Phrase(umbrellaTile);
}
