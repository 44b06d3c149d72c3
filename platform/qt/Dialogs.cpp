#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/Dialogs.h"
#include "platform/qt/Hooks.h"
#include "platform/qt/OneLine.h"
#include "platform/qt/Text.h"
#include "platform/qt/Widgets.h"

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

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    if (Hooks().messageBox) return Hooks().messageBox(owner, text, caption, type);
    TForm* form = owner ? TForm::FromHandle(owner) : nullptr;
    QWidget* parent = form ? form->Impl().widget : nullptr;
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

AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText)
{
    if (Hooks().inputBox) return Hooks().inputBox(caption, prompt, defaultText);
    // The box belongs to the main window, which exists (still hidden) while
    // it is being created: the desktop keeps the box above it.
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (main) main->Impl().widget->winId();
    QInputDialog dialog(main ? main->Impl().widget : nullptr);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQt(caption));
    dialog.setLabelText(ToQt(prompt));
    dialog.setTextValue(ToQt(defaultText));
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    // The name is one line: no line break or other control character gets in.
    QLineEdit* edit = dialog.findChild<QLineEdit*>();
    edit->setValidator(new OneLineValidator(edit));
    return dialog.exec() == QDialog::Accepted ? FromQt(OneLine(dialog.textValue())) : defaultText;
}
