#include "platform/qt/OneLine.h"

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028) ||
           c == QChar(0x2029);
}

bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

qsizetype FirstLineBreak(const QString& text, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (IsLineBreak(text[i])) return i;
    return -1;
}

}  // namespace

QString OneLine(const QString& text, int* cursor)
{
    QString line = text;
    qsizetype at = cursor ? *cursor : text.size();
    if (qsizetype cut = FirstLineBreak(text); cut >= 0) {
        // The edit held one line before: every break came with the insert,
        // which ends at the cursor. What follows the cursor stays.
        QString rest = at > cut ? text.mid(at) : QString();
        if (qsizetype restCut = FirstLineBreak(rest); restCut >= 0) rest.truncate(restCut);
        line = text.left(cut) + rest;
        at = cut;
    }
    QString kept;
    qsizetype keptAt = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (IsControl(line[i])) continue;
        kept += line[i];
        if (i < at) ++keptAt;
    }
    if (cursor) *cursor = static_cast<int>(keptAt);
    return kept;
}
