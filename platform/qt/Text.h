// The program's code page 932 texts as Qt's Unicode, and back, by the
// core's rules (platform/core/Cp932.h).
#pragma once

#include <QString>

#include "platform/SysUtils.h"

QString ToQt(const AnsiString& text);
AnsiString FromQt(const QString& text);
// UTF-16 as it is, every unit kept (fromStdU16String would drop a leading
// U+FEFF as a byte-order mark).
QString FromUtf16(const std::u16string& text);
