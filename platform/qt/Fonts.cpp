#include "platform/qt/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>
#include <map>

#include "platform/qt/Backend.h"
#include "platform/qt/Text.h"

namespace {

// The faces the windows name, each resolved once.
std::map<std::u16string, QString>& Resolved()
{
    static std::map<std::u16string, QString> resolved;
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

// Whether the windows were laid out with the family that stands in here.
bool LaidOutWithStandIn(const TShownFont& font)
{
    return !font.standIns.empty() && FromUtf16(font.standIns.front()) == StandInFamily(font);
}

}  // namespace

QString StandInFamily(const TShownFont& font)
{
    auto found = Resolved().find(font.face);
    if (found != Resolved().end()) return found->second;
    QString family = font.standIns.empty() ? QString() : FirstInstalled(font.standIns);
    // A face with no stand-ins, or no Japanese face at all: Qt's own
    // fallback is all there is.
    if (family.isEmpty()) family = FromUtf16(font.face);
    return Resolved()[font.face] = family;
}

QFont QtFont(const TShownFont& shown)
{
    QFont font(StandInFamily(shown));
    font.setPixelSize(shown.height);
    font.setBold(shown.bold);
    font.setItalic(shown.italic);
    font.setUnderline(shown.underline);
    return font;
}

void ApplyFont(QWidget* widget, const TShownFont& font)
{
    QFont qt = QtFont(font);
    if (qobject_cast<QPlainTextEdit*>(widget)) qt = FitLinesToHeight(font, qt);
    // A widget shows its window's font already; setting the same again
    // would only lay it out again.
    if (qt != widget->font()) widget->setFont(qt);
    QPalette palette = widget->palette();
    const QColor colour =
        font.colour ? QColor::fromRgb(*font.colour) : QApplication::palette().color(QPalette::WindowText);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    if (palette != widget->palette()) widget->setPalette(palette);
}

QFont FitLinesToHeight(const TShownFont& shown, QFont font)
{
    if (LaidOutWithStandIn(shown)) return font;
    while (font.pixelSize() > 1 && LineHeight(font) > shown.height) font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void FitCaptionToWidth(QRadioButton* item, const TShownFont& shown)
{
    QFont font = QtFont(shown);
    if (!LaidOutWithStandIn(shown)) {
        QStyleOptionButton option;
        option.initFrom(item);
        const int room = item->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, item).width();
        while (font.pixelSize() > 1 && QFontMetrics(font).size(Qt::TextShowMnemonic, item->text()).width() > room)
            font.setPixelSize(font.pixelSize() - 1);
    }
    if (font != item->font()) item->setFont(font);
}

// As a plain label lays out its one line: the same size as it asks for.
TTextSize QtBackend::MeasureText(TWidget, const TShownFont& font, const std::u16string& text)
{
    const QFontMetrics metrics(QtFont(font));
    if (text.empty()) return {0, metrics.height()};
    const QSize size =
        metrics
            .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, FromUtf16(text))
            .size();
    return {size.width(), size.height()};
}
