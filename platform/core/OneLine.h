// A one-line text: what the naming box lets through, on every backend, so
// that a name gives the same bytes whichever system it was typed on.
#pragma once

#include <string>

// Of a paste with line breaks only the first line is kept, and control
// characters (U+0000 to U+001F, U+007F) are dropped. `cursor`, when given,
// stands at the end of what was just inserted (in UTF-16 units); what
// follows it stays, and the cursor moves with the text. Without it the
// text's first line is kept.
std::u16string OneLine(const std::u16string& text, int* cursor = nullptr);
