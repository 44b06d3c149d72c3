/*
 * Doubles ampersands and folds pairs back, so unescaping an escaped caption restores it exactly.
 */
#include "platform/core/AccessKeys.h"

std::u16string EscapeAmpersands(const std::u16string& caption)
{
    std::u16string text;
    for (char16_t c : caption) {
        if (c == u'&') text += u'&';
        text += c;
    }
    return text;
}

std::u16string UnescapeAmpersands(const std::u16string& shown)
{
    std::u16string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Skips a pair's first half; a lone "&" stays, so "&&&" gives "&&".
        if (shown[i] == u'&' && i + 1 < shown.size() && shown[i + 1] == u'&') ++i;
        text += shown[i];
    }
    return text;
}
