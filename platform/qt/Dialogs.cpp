// The boxes, as Qt's message box and input dialog.
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QValidator>

#include "platform/core/OneLine.h"
#include "platform/core/Platform.h"
#include "platform/qt/Backend.h"
#include "platform/qt/Peers.h"
#include "platform/qt/Text.h"

namespace {

// A Yes/No box has no way out but its two buttons, as on Windows: Escape
// and the close box would otherwise quietly answer No.
class YesNoBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

// While the player types, the edit line keeps to one line as the system's
// own one-line edits do: a paste keeps its first line, and what follows the
// caret stays (the core keeps what the box returns to one line as well).
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        input = FromUtf16(OneLine(input.toStdU16String(), &pos));
        return Acceptable;
    }
};

// A box belongs to its owner window, which may still be hidden (the main
// window while it is being created): the desktop keeps the box above it.
QWidget* OwnerWidget(TForm* owner)
{
    QWidget* widget = owner ? WidgetOf(*owner) : nullptr;
    if (widget) widget->winId();
    return widget;
}

// Runs the box until it is answered, telling the core once it is on
// screen and modal: the first turn of the box's own loop comes after that.
int Exec(QDialog& box)
{
    QTimer::singleShot(0, &box, [] { BoxOpened(); });
    return box.exec();
}

}  // namespace

int QtBackend::ShowMessageBox(TForm* owner, const std::u16string& text, const std::u16string& caption, UINT type)
{
    QWidget* parent = OwnerWidget(owner);
    if (type == MB_YESNO) {
        YesNoBox box(QMessageBox::NoIcon, FromUtf16(caption), FromUtf16(text), QMessageBox::Yes | QMessageBox::No,
                     parent);
        box.setTextFormat(Qt::PlainText);
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
        Exec(box);
        return box.clickedButton() == box.button(QMessageBox::Yes) ? IDYES : IDNO;
    }
    QMessageBox box(QMessageBox::NoIcon, FromUtf16(caption), FromUtf16(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    Exec(box);
    return IDOK;
}

std::optional<std::u16string> QtBackend::ShowInputBox(TForm* owner, const std::u16string& caption,
                                                      const std::u16string& prompt, const std::u16string& defaultText)
{
    QInputDialog dialog(OwnerWidget(owner));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(FromUtf16(caption));
    dialog.setLabelText(FromUtf16(prompt));
    dialog.setTextValue(FromUtf16(defaultText));
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    QLineEdit* edit = dialog.findChild<QLineEdit*>();
    edit->setValidator(new OneLineValidator(edit));
    if (Exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdU16String();
}

void QtBackend::ShowErrorBox(TForm* owner, const std::u16string& caption, const std::u16string& message)
{
    QMessageBox box(QMessageBox::Critical, FromUtf16(caption), FromUtf16(message), QMessageBox::Ok, OwnerWidget(owner));
    box.setTextFormat(Qt::PlainText);
    Exec(box);
}
