// The one box: a dialog of the core's look (BoxLook.h), modal to the whole
// program, which answers through AnswerBox and never waits.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

#include "platform/core/OneLine.h"
#include "platform/core/PlayerInput.h"
#include "platform/qt/Backend.h"
#include "platform/qt/Boxes.h"
#include "platform/qt/Text.h"
#include "platform/qt/WidgetMap.h"

namespace {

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

class BoxDialog : public QDialog {
public:
    BoxDialog(QWidget* owner, const TBoxView& view) : QDialog(owner), look_(*view.look)
    {
        setWindowTitle(FromUtf16(view.caption));
        setWindowModality(Qt::ApplicationModal);
        // A box with no escape answer has no close box either.
        Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (look_.escape) flags |= Qt::WindowCloseButtonHint;
        setWindowFlags(flags);

        auto* message = new QHBoxLayout;
        if (look_.errorIcon) {
            auto* icon = new QLabel(this);
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
            icon->setAlignment(Qt::AlignTop);
            message->addWidget(icon);
        }
        auto* text = new QLabel(this);
        text->setTextFormat(Qt::PlainText);
        text->setText(FromUtf16(view.text));
        message->addWidget(text, 1);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const TBoxButton& button : look_.buttons) {
            // The caption as the look words it, "&" marking the access key.
            auto* push = new QPushButton(FromUtf16(button.caption), this);
            connect(push, &QPushButton::clicked, this, [this, result = button.result] { Answer(result); });
            buttons->addWidget(push);
            buttons_.push_back(push);
        }
        buttons_.front()->setDefault(true);

        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addLayout(message);
        if (look_.editLine) {
            edit_ = new QLineEdit(FromUtf16(view.defaultText), this);
            edit_->setValidator(new OneLineValidator(edit_));
            layout->addWidget(edit_);
        }
        layout->addLayout(buttons);
    }

    // On screen and modal, the focus on the edit line with its text
    // selected, or on the first button.
    void Open()
    {
        show();
        if (edit_) {
            edit_->selectAll();
            edit_->setFocus(Qt::OtherFocusReason);
        } else {
            buttons_.front()->setFocus(Qt::OtherFocusReason);
        }
        if (QGuiApplication::platformName() != u"offscreen"_qs) raise();
        activateWindow();
    }

    // Escape.
    void reject() override
    {
        if (look_.escape) Answer(*look_.escape);
    }

protected:
    // The title bar's close box answers as Escape does.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        reject();
    }

private:
    void Answer(int result)
    {
        if (edit_) AnswerBox(result, edit_->text().toStdU16String());
        else AnswerBox(result);
    }

    const TBoxLook& look_;
    std::vector<QPushButton*> buttons_;
    QLineEdit* edit_ = nullptr;
};

QPointer<BoxDialog>& OpenDialog()
{
    static QPointer<BoxDialog> dialog;
    return dialog;
}

}  // namespace

// The box belongs to its owner window, which may still be hidden (the main
// window while it is being created): the desktop keeps the box above it.
void QtBackend::ShowBox(TWidget owner, const TBoxView& box)
{
    QWidget* ownerWidget = QtWidget(owner);
    if (ownerWidget) ownerWidget->winId();
    auto* dialog = new BoxDialog(ownerWidget, box);
    OpenDialog() = dialog;
    dialog->Open();
}

// The box may close from inside its own button's click: it goes once that
// event is over.
void QtBackend::CloseBox()
{
    BoxDialog* dialog = OpenDialog();
    OpenDialog() = nullptr;
    if (!dialog) return;
    dialog->hide();
    dialog->deleteLater();
}

QDialog* OpenBoxDialog() { return OpenDialog(); }
