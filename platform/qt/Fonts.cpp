#include "platform/qt/Fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QFontMetricsF>
#include <QtMath>
#include <map>

namespace {

// Free Japanese families that Debian ships, best first, by kind of face.
const QStringList GothicFamilies = {
    u"IPAPGothic"_qs,   u"IPAGothic"_qs,   u"IPAexGothic"_qs,      u"VL PGothic"_qs,       u"VL Gothic"_qs,
    u"TakaoPGothic"_qs, u"TakaoGothic"_qs, u"UmePlus P Gothic"_qs, u"Noto Sans CJK JP"_qs,
};
const QStringList RoundedFamilies = {u"MotoyaLMaru"_qs, u"Konatu"_qs, u"Komatuna P"_qs};

// Each font the windows name: the same kind of face first, then the other.
const std::map<QString, QStringList> StandIns = {
    {u"ＭＳ Ｐゴシック"_qs, GothicFamilies + RoundedFamilies},
    {u"ＤＦまるもじ体"_qs, RoundedFamilies + GothicFamilies},
};

struct Resolution {
    QString family;
    bool designed;  // the first of its list: the windows were laid out with it
};

std::map<QString, Resolution>& Resolved()
{
    static std::map<QString, Resolution> resolved;
    return resolved;
}

QString FirstInstalled(const QStringList& families)
{
    // The installed families as listed, without hasFamily's alias look-up:
    // a stand-in is asked for by its own name.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families)
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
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

// Whether the stand-in is the family the windows were laid out with.
bool LaidOutWith(const QString& designName)
{
    auto found = Resolved().find(designName);
    return found != Resolved().end() && found->second.designed;
}

}  // namespace

void ResolveStandInFonts()
{
    for (const auto& [designName, families] : StandIns) {
        QString family = FirstInstalled(families);
        // With no Japanese face at all, Qt's own fallback is all there is.
        Resolved()[designName] = {family.isEmpty() ? designName : family, family == families.first()};
    }
}

QString StandInFamily(const QString& designName)
{
    auto found = Resolved().find(designName);
    return found != Resolved().end() ? found->second.family : designName;
}

QFont FitLinesToHeight(const QString& designName, QFont font, int lineHeight)
{
    if (LaidOutWith(designName)) return font;
    while (font.pixelSize() > 1 && LineHeight(font) > lineHeight) font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void FitCaptionToWidth(QRadioButton* item, const QString& designName)
{
    if (LaidOutWith(designName)) return;
    QStyleOptionButton option;
    option.initFrom(item);
    int room = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item).width();
    QFont font = item->font();
    while (font.pixelSize() > 1 && QFontMetrics(font).size(Qt::TextShowMnemonic, item->text()).width() > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != item->font()) item->setFont(font);
}
