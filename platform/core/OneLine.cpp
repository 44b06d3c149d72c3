/*
 * Cuts a text to one line and drops its control characters, moving the cursor along with what
 * remains.
 */
#include "platform/core/OneLine.h"

#include <algorithm>

namespace {

bool IsLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F; }

std::size_t FirstLineBreak(const std::u16string& text)
{
    auto found = std::find_if(text.begin(), text.end(), IsLineBreak);
    return found == text.end() ? std::u16string::npos : static_cast<std::size_t>(found - text.begin());
}

}  // namespace

std::u16string OneLine(const std::u16string& text, int* cursor)
{
    std::u16string line = text;
    std::size_t at = cursor ? static_cast<std::size_t>(std::max(0, *cursor)) : text.size();
    if (std::size_t cut = FirstLineBreak(text); cut != std::u16string::npos) {
        // The edit held one line before: every break came with the insert,
        // which ends at the cursor. What follows the cursor stays.
        std::u16string rest = at > cut && at < text.size() ? text.substr(at) : std::u16string();
        if (std::size_t restCut = FirstLineBreak(rest); restCut != std::u16string::npos) rest.resize(restCut);
        // With "ab1", a line feed, "2cd" and the cursor after the 2, cut is 3 and rest is "cd":
        // the line becomes "ab1cd" with the cursor after the 1.
        line = text.substr(0, cut) + rest;
        at = cut;
    }
    std::u16string kept;
    std::size_t keptAt = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (IsControl(line[i])) continue;
        kept += line[i];
        // Counts just the kept characters before the cursor, so a tab dropped there moves it back
        // by one.
        if (i < at) ++keptAt;
    }
    if (cursor) *cursor = static_cast<int>(keptAt);
    return kept;
}
