// The test seam's look at fonts and painted text.
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/TestSeam.h"
#include "platform/qt/Text.h"
#include "platform/qt/Widgets.h"

namespace TestSeam {

namespace {

// Asks the widget, and its children that hold a font of their own, for
// `family`, keeping size and style.
void AskForFamily(QWidget* widget, const QString& family)
{
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
    // Children without a font of their own inherit the new one from the parent; those with one
    // would keep the old family, so they are asked in turn.
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child->testAttribute(Qt::WA_SetFont)) AskForFamily(child, family);
}

std::string Describe(const QString& what, const QString& text, QSize needed, QSize room)
{
    // Gives, for example: QLabel "Start" needs 60x12, has 50x12.
    return (what + u" \""_qs + text + u"\" needs "_qs + QString::number(needed.width()) + u'x' +
            QString::number(needed.height()) + u", has "_qs + QString::number(room.width()) + u'x' +
            QString::number(room.height()))
        .toStdString();
}

bool Fits(QSize needed, QSize room) { return needed.width() <= room.width() && needed.height() <= room.height(); }

// A button's or radio item's caption against the room its style gives it.
void CheckButton(QAbstractButton* button, QStyle::SubElement contents, std::vector<std::string>& clipped)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QSize room = button->style()->subElementRect(contents, &option, button).size();
    // With the mnemonic flag a doubled ampersand is measured as the single one that is drawn.
    QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!Fits(needed, room)) clipped.push_back(Describe(button->metaObject()->className(), button->text(), needed, room));
}

// Every line of every paragraph of the memo lies inside what it shows.
void CheckMemo(QPlainTextEdit* edit, std::vector<std::string>& clipped)
{
    // The viewport's rectangle starts at 0 and cursorRect uses the same coordinates, so the two
    // can be compared directly.
    QRect shown = edit->viewport()->rect();
    int number = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        ++number;
        QTextCursor cursor(block);
        edit->cursorRect(cursor);  // lays the block out
        for (int k = 0; k < block.layout()->lineCount(); ++k) {
            // textStart counts from the start of the paragraph: in one beginning at 10, a line
            // starting at 8 lies at document position 18.
            cursor.setPosition(block.position() + block.layout()->lineAt(k).textStart());
            QRect line = edit->cursorRect(cursor);
            // QRect's bottom is the last row inside it: a viewport 40 high ends at 39, and a line
            // reaching 40 is reported.
            if (line.top() < shown.top() || line.bottom() > shown.bottom())
                clipped.push_back((u"memo line "_qs + QString::number(number) + u" \""_qs + block.text() +
                                   u"\" spans y "_qs + QString::number(line.top()) + u".."_qs +
                                   QString::number(line.bottom()) + u", shown 0.."_qs + QString::number(shown.bottom()))
                                      .toStdString());
        }
    }
}

}  // namespace

// The family asked for, even when the system lacks it and Qt draws with another.
std::string RequestedFontFamily(TControl* control) { return control->Widget().widget->font().family().toStdString(); }

Grab GrabWindow(TForm* form)
{
    // In this format each pixel is one 32-bit word, which lets the rows be copied as integers.
    QImage image = form->Impl().widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Grab grab{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        // Rows are joined from the top without gaps, so pixel (x, y) stands at y * width + x: in a
        // grab 100 wide, (3, 2) is number 203.
        grab.pixels.insert(grab.pixels.end(), row, row + image.width());
    }
    return grab;
}

Grab GrabAskingByDesignName(TForm* form, const std::vector<std::pair<std::string, std::string>>& substitutions)
{
    // The substitutions must be in place before the window is painted, and are taken out only
    // after the grab. The widgets keep the design names as their requested families afterwards.
    for (const auto& [name, family] : substitutions) QFont::insertSubstitution(ToQt(name), QString::fromStdString(family));
    // The form comes first, because this call also gives its family to children with fonts of
    // their own; the loop then sets each control's own name.
    AskForFamily(form->Impl().widget, ToQt(form->Impl().font.Name));
    for (TControl* control : form->Impl().controls) AskForFamily(control->Widget().widget, ToQt(control->Widget().font.Name));
    Grab grab = GrabWindow(form);
    for (const auto& substitution : substitutions) QFont::removeSubstitutions(ToQt(substitution.first));
    return grab;
}

std::vector<std::string> ClippedTexts(TForm* form)
{
    std::vector<std::string> clipped;
    for (TControl* control : form->Impl().controls) {
        QWidget* widget = control->Widget().widget;
        // Each cast gives null for another kind of widget, so a control meets only the checks that
        // suit it.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) CheckMemo(edit, clipped);
        if (auto* button = qobject_cast<QPushButton*>(widget)) CheckButton(button, QStyle::SE_PushButtonContents, clipped);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Without flags an ampersand is measured as ordinary text, unlike in CheckButton.
            QSize needed = label->fontMetrics().size(0, label->text());
            if (!Fits(needed, label->contentsRect().size()))
                clipped.push_back(Describe(u"QLabel"_qs, label->text(), needed, label->contentsRect().size()));
        }
        // Radio items are not controls of the form, so they are reached through the widget that
        // holds them.
        for (QRadioButton* item : widget->findChildren<QRadioButton*>())
            CheckButton(item, QStyle::SE_RadioButtonContents, clipped);
    }
    return clipped;
}

}  // namespace TestSeam
