#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/Dialogs.h"
#include "platform/qt/OneLine.h"
#include "platform/qt/Seam.h"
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

template <class T>
T NextAnswer(const char* what)
{
    auto& answers = Seam().answers;
    if (answers.empty() || !std::holds_alternative<T>(answers.front()))
        throw TestSeam::Unanswered(std::string("no scripted answer for the ") + what);
    T answer = std::get<T>(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    if (Seam().enabled && !Seam().realBoxes) {
        Seam().boxes.push_back({TestSeam::BoxKind::Message, caption, text, type, owner, {}});
        return NextAnswer<int>("message box");
    }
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
    if (Seam().enabled && !Seam().realBoxes) {
        Seam().boxes.push_back({TestSeam::BoxKind::Input, caption, prompt, 0, nullptr, defaultText});
        auto typed = NextAnswer<std::optional<std::u16string>>("input box");
        return typed ? FromQt(OneLine(Typed(*typed))) : defaultText;
    }
    QInputDialog dialog;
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
