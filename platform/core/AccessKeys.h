// Captions where a toolkit takes "&" as the mark of an access key (Qt,
// Windows' buttons): the program's captions are plain text, so each "&"
// goes to them doubled. Plain C++ with nothing of the platform's own, so a
// backend may include it beside its toolkit's headers.
#pragma once

#include <string>

std::u16string EscapeAmpersands(const std::u16string& caption);
std::u16string UnescapeAmpersands(const std::u16string& shown);
