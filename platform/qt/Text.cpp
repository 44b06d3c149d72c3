#include "platform/qt/Text.h"

#include "platform/core/Cp932.h"

QString FromUtf16(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

QString ToQt(const AnsiString& text) { return FromUtf16(Utf16FromCp932(text)); }

AnsiString FromQt(const QString& text) { return Cp932FromUtf16(text.toStdU16String()); }
