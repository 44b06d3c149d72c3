// Texts that must not compile, each chosen by a macro, and beside them the
// nearest ones that must (no macro): tests/CMakeLists.txt compiles this
// file once for each.
#include "game/GameState.h"

#if defined(TOO_LONG)
// 26 bytes and the zero: one full-width character too many for Caption[25].
constinit const TCareAction Action{0, "ほったらかすほったらかすほ"_sj, "。"_sj, {0, 0, 0, 0, 0}};
#elif defined(NO_SUCH_CHARACTER)
const char* const Text = "なすび🍆"_sj;
#elif defined(WAVE_DASH)
// The JIS wave dash: code page 932 has only the full-width tilde.
const char* const Text = "なみ〜だ"_sj;
#elif defined(NOT_UTF8)
const char* const Text = "\xE3\x81"_sj;
#else
// 24 bytes and the zero fill Caption[25].
constinit const TCareAction Action{0, "ほったらかすほったらかす"_sj, "。"_sj, {0, 0, 0, 0, 0}};
const char* const Text = "なみ～だ"_sj;
#endif
