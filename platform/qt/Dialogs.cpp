// The boxes, as Qt's message box and input dialog.
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QValidator>

#include "platform/core/Cp932.h"
#include "platform/core/OneLine.h"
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

// Keeps an edit line to one line, whatever is typed, pasted or dropped into it.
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

}  // namespace

int QtBackend::ShowMessageBox(TForm* owner, const AnsiString& text, const AnsiString& caption, UINT type)
{
    QWidget* parent = OwnerWidget(owner);
    if (type == MB_YESNO) {
        YesNoBox box(QMessageBox::NoIcon, ToQt(caption), ToQt(text), QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
        box.exec();
        return box.clickedButton() == box.button(QMessageBox::Yes) ? IDYES : IDNO;
    }
    QMessageBox box(QMessageBox::NoIcon, ToQt(caption), ToQt(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}

std::optional<AnsiString> QtBackend::ShowInputBox(TForm* owner, const AnsiString& caption, const AnsiString& prompt,
                                                  const AnsiString& defaultText)
{
    QInputDialog dialog(OwnerWidget(owner));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQt(caption));
    dialog.setLabelText(ToQt(prompt));
    dialog.setTextValue(ToQt(defaultText));
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    // The name is one line: no line break or other control character gets in.
    QLineEdit* edit = dialog.findChild<QLineEdit*>();
    edit->setValidator(new OneLineValidator(edit));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return Cp932FromUtf16(OneLine(dialog.textValue().toStdU16String()));
}

void QtBackend::ShowErrorBox(TForm* owner, const AnsiString& caption, const AnsiString& message)
{
    QMessageBox box(QMessageBox::Critical, ToQt(caption), ToQt(message), QMessageBox::Ok, OwnerWidget(owner));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
