/*
 * Builds Qt strings from the core's UTF-16 by length, and escapes a caption before its conversion.
 */
#include "platform/qt/Text.h"

#include "platform/core/Presentation.h"

QString FromUtf16(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString PlainCaption(const std::u16string& caption) { return FromUtf16(EscapeAmpersands(caption)); }
