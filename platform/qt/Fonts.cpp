#include "platform/qt/Fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>
#include <map>

#include "platform/core/Presentation.h"
#include "platform/qt/Text.h"

namespace {

// The design names the windows use, each resolved once.
std::map<AnsiString, QString>& Resolved()
{
    static std::map<AnsiString, QString> resolved;
    return resolved;
}

QString FirstInstalled(const std::vector<std::u16string>& families)
{
    // The installed families as listed, without hasFamily's alias look-up:
    // a stand-in is asked for by its own name.
    const QStringList installed = QFontDatabase::families();
    for (const std::u16string& family : families)
        if (installed.contains(FromUtf16(family), Qt::CaseInsensitive)) return FromUtf16(family);
    // Any other Japanese face still beats one that cannot show the texts.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.first();
}

// The height of one line as a plain text edit lays it out: ascent and
// descent, and the leading where it is positive, rounded up.
int LineHeight(const QFont& font)
{
    QFontMetricsF metrics(font);
    return qCeil(metrics.ascent() + metrics.descent() + qMax(0.0, metrics.leading()));
}

bool LaidOutWithStandIn(const AnsiString& designName)
{
    return LaidOutWith(designName, StandInFamily(designName).toStdU16String());
}

}  // namespace

QString StandInFamily(const AnsiString& designName)
{
    auto found = Resolved().find(designName);
    if (found != Resolved().end()) return found->second;
    const std::vector<std::u16string>& families = StandInFamilies(designName);
    QString family = families.empty() ? QString() : FirstInstalled(families);
    // A name with no stand-ins, or no Japanese face at all: Qt's own
    // fallback is all there is.
    if (family.isEmpty()) family = ToQt(designName);
    return Resolved()[designName] = family;
}

QFont FitLinesToHeight(const AnsiString& designName, QFont font, int lineHeight)
{
    if (LaidOutWithStandIn(designName)) return font;
    while (font.pixelSize() > 1 && LineHeight(font) > lineHeight) font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void FitCaptionToWidth(QRadioButton* item, const AnsiString& designName)
{
    if (LaidOutWithStandIn(designName)) return;
    QStyleOptionButton option;
    option.initFrom(item);
    int room = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item).width();
    QFont font = item->font();
    while (font.pixelSize() > 1 && QFontMetrics(font).size(Qt::TextShowMnemonic, item->text()).width() > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != item->font()) item->setFont(font);
}
