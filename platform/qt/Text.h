// The core's UTF-16 texts as Qt's.
#pragma once

#include <QString>
#include <string>

// UTF-16 as it is, every unit kept (fromStdU16String would drop a leading
// U+FEFF as a byte-order mark).
QString FromUtf16(const std::u16string& text);
// A button's or radio item's caption: plain text, its "&" shown as itself
// rather than taken as the mark of an access key.
QString PlainCaption(const std::u16string& caption);
