// Conversion between the program's code page 932 texts and Qt's Unicode,
// done only here, at the Qt boundary.
#pragma once

#include <QString>

#include "platform/SysUtils.h"

// Bytes that do not form a code page 932 character become U+FFFD.
QString ToQt(const AnsiString& text);
// Characters code page 932 cannot hold become "?"; the JIS forms that Linux
// input methods type become the characters a Windows input method gives.
// NUL becomes "?" too, since it would silently end a zero-terminated field.
AnsiString FromQt(const QString& text);
