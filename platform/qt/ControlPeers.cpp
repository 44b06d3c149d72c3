#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/Access.h"
#include "platform/core/PlayerInput.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Peers.h"
#include "platform/qt/Text.h"

void ApplyFont(QWidget* widget, const TFont& font)
{
    QString name = ToQt(font.Name);
    QFont f(StandInFamily(name));
    f.setPixelSize(font.Height);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    if (qobject_cast<QPlainTextEdit*>(widget)) f = FitLinesToHeight(name, f, font.Height);
    // A new control is given its window's font, which it already shows;
    // setting it again would only lay the control out again.
    if (f != widget->font()) widget->setFont(f);
    QPalette palette = widget->palette();
    QColor color = font.Color == clWindowText ? QApplication::palette().color(QPalette::WindowText)
                                              : QColor(GetRValue(font.Color), GetGValue(font.Color), GetBValue(font.Color));
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    if (palette != widget->palette()) widget->setPalette(palette);
}

QWidget* ParentWidget(const TControl& control)
{
    TForm* form = TCoreAccess::Form(control);
    return form ? WidgetOf(*form) : nullptr;
}

ControlPeer::ControlPeer(TControl& control, QWidget* widget) : QtPeer(widget), control_(control)
{
    ApplyFont(widget_, control_.Font());
    if (!control_.Visible()) widget_->hide();
}

void ControlPeer::Changed(TChange what)
{
    switch (what) {
    case TChange::Bounds: widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height()); break;
    case TChange::Enabled: widget_->setEnabled(control_.Enabled()); break;
    case TChange::Visible: widget_->setVisible(control_.Visible()); break;
    case TChange::Font: ApplyFont(widget_, control_.Font()); break;
    case TChange::Accessibility:
        widget_->setAccessibleName(ToQt(control_.AccessibleName()));
        widget_->setAccessibleDescription(ToQt(control_.AccessibleDescription()));
        break;
    default: break;
    }
}

namespace {

// A caption is plain text: "&" shows as itself, not as a mnemonic.
QString PlainCaption(const AnsiString& caption) { return ToQt(caption).replace(u'&', u"&&"_qs); }

// ---- Labels

class LabelPeer : public ControlPeer {
public:
    explicit LabelPeer(TLabel& label) : ControlPeer(label, new QLabel(ParentWidget(label))), label_(label)
    {
        Label()->setTextFormat(Qt::PlainText);
        Label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption:
            Label()->setText(ToQt(label_.Caption()));
            Fit();
            break;
        case TChange::Alignment:
            Label()->setAlignment((label_.Alignment() == taRightJustify ? Qt::AlignRight
                                   : label_.Alignment() == taCenter     ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft) |
                                  Qt::AlignTop);
            Fit();
            break;
        case TChange::Accessibility: UpdateReading(); break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget_); }

    // A label read with another is heard as both captions, as one text; the
    // other is then not heard on its own.
    void UpdateReading()
    {
        QString name = ToQt(label_.AccessibleName());
        if (TLabel* other = label_.ReadWith()) name = ToQt(label_.Caption()) + ToQt(other->Caption());
        widget_->setAccessibleName(name);
        SetReadWithOther(widget_, TCoreAccess::ReadBy(label_) != nullptr);
    }

    // An auto-sized label fits its text; the justified edge stays put.
    void Fit()
    {
        UpdateReading();
        if (!label_.AutoSize()) return;
        QSize hint = Label()->sizeHint();
        QRect r = Label()->geometry();
        int right = r.x() + r.width();
        int left = label_.Alignment() == taRightJustify ? right - hint.width()
                 : label_.Alignment() == taCenter       ? r.x() + (r.width() - hint.width()) / 2
                                                        : r.x();
        Label()->setGeometry(left, r.y(), hint.width(), hint.height());
        TCoreAccess::SetFittedBounds(label_, left, r.y(), hint.width(), hint.height());
    }

    TLabel& label_;
};

// ---- Buttons

// Enter and Return press the focused button, as Space does; Qt leaves them
// to a dialog's default button, and these windows have none.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) return QPushButton::keyPressEvent(event);
        // Held down, the key would play day after day.
        if (!event->isAutoRepeat()) click();
    }
};

class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(TButton& button) : ControlPeer(button, new PushButton(ParentWidget(button))), button_(button)
    {
        QObject::connect(static_cast<QPushButton*>(widget_), &QPushButton::clicked, [this] { PlayerClick(button_); });
    }

    void Changed(TChange what) override
    {
        if (what == TChange::Caption) return static_cast<QPushButton*>(widget_)->setText(PlainCaption(button_.Caption()));
        ControlPeer::Changed(what);
    }

private:
    TButton& button_;
};

// ---- Radio groups

class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(TRadioGroup& group)
        : ControlPeer(group, new QGroupBox(ParentWidget(group))), group_(group), buttons_(new QButtonGroup(widget_))
    {
        buttons_->setExclusive(true);
        QObject::connect(buttons_, &QButtonGroup::buttonToggled, [this] { UpdateTabStop(); });
        // A click or an arrow key: the player's choice. The program's own
        // choices come the other way, through ItemIndex.
        QObject::connect(buttons_, &QButtonGroup::idClicked, [this](int id) {
            PlayerChoose(group_, id);
            if (group_.ItemIndex() != id) ShowItemIndex();
        });
    }

    std::vector<QWidget*> TabStops() const override { return {items_.begin(), items_.end()}; }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: Box()->setTitle(PlainCaption(group_.Caption())); break;
        case TChange::Appended: AddLastItem(); break;
        case TChange::Cleared:
            for (QRadioButton* item : items_) delete item;
            items_.clear();
            ItemsChanged();
            break;
        case TChange::ItemIndex: ShowItemIndex(); break;
        case TChange::Bounds:
        case TChange::Font:
            ControlPeer::Changed(what);
            Arrange();
            break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    QGroupBox* Box() const { return static_cast<QGroupBox*>(widget_); }

    void AddLastItem()
    {
        const int index = group_.Items->Count() - 1;
        auto* item = new QRadioButton(PlainCaption(group_.Items->Strings(index)), widget_);
        item->setFont(widget_->font());
        buttons_->addButton(item, index);
        items_.push_back(item);
        Arrange();
        FitCaptionToWidth(item, ToQt(group_.Font().Name));
        item->show();
        ItemsChanged();
    }

    void ShowItemIndex()
    {
        const int index = group_.ItemIndex();
        if (index >= 0 && index < static_cast<int>(items_.size())) {
            items_[static_cast<std::size_t>(index)]->setChecked(true);
        } else if (QAbstractButton* checked = buttons_->checkedButton()) {
            buttons_->setExclusive(false);
            checked->setChecked(false);
            buttons_->setExclusive(true);
        }
    }

    // Tab stops at the selected item only (the first while none is); the
    // arrow keys move the selection.
    void UpdateTabStop()
    {
        QAbstractButton* stop = buttons_->checkedButton();
        if (!stop && !items_.empty()) stop = items_.front();
        for (QRadioButton* item : items_) item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    // New items join the window's tab chain where the group stands.
    void ItemsChanged()
    {
        UpdateTabStop();
        if (TForm* form = TCoreAccess::Form(group_)) ApplyTabChain(*form);
    }

    // One column: the items share the height below the caption evenly.
    void Arrange()
    {
        if (items_.empty()) return;
        int textHeight = QFontMetrics(widget_->font()).height();
        int count = static_cast<int>(items_.size());
        int available = widget_->height() - textHeight - 5;
        int itemHeight = available / count;
        int topMargin = textHeight + 1 + (available % count) / 2;
        for (int i = 0; i < count; ++i)
            items_[static_cast<std::size_t>(i)]->setGeometry(8, topMargin + i * itemHeight, widget_->width() - 10,
                                                              itemHeight);
    }

    TRadioGroup& group_;
    QButtonGroup* buttons_;
    std::vector<QRadioButton*> items_;
};

// ---- Memos

class MemoPeer : public ControlPeer {
public:
    explicit MemoPeer(TMemo& memo) : ControlPeer(memo, new QPlainTextEdit(ParentWidget(memo))), memo_(memo)
    {
        Edit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next control, as in the component library's memo.
        Edit()->setTabChangesFocus(true);
        QObject::connect(Edit(), &QPlainTextEdit::textChanged, [this] {
            if (syncing_) return;
            // The player edited the diary: its lines are what is shown now.
            QString text = Edit()->toPlainText();
            std::vector<AnsiString> lines;
            if (!text.isEmpty())
                for (const QString& line : text.split(u'\n')) lines.push_back(FromQt(line));
            PlayerEdit(memo_, std::move(lines));
        });
    }

    void Changed(TChange what) override
    {
        syncing_ = true;
        if (what == TChange::Appended)
            AppendLastLine();
        else if (what == TChange::Cleared)
            Edit()->clear();
        else
            ControlPeer::Changed(what);
        syncing_ = false;
    }

private:
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(widget_); }

    // Appending a block is much cheaper than setting the whole text again.
    void AppendLastLine()
    {
        const int count = memo_.Lines->Count();
        if (!Edit()->document()->isEmpty()) {
            Edit()->appendPlainText(ToQt(memo_.Lines->Strings(count - 1)));
            return;
        }
        // An empty document cannot tell "no line" from "one empty line".
        QStringList shown;
        for (int i = 0; i < count; ++i) shown << ToQt(memo_.Lines->Strings(i));
        Edit()->setPlainText(shown.join(u'\n'));
    }

    TMemo& memo_;
    bool syncing_ = false;  // true while the program, not the player, changes the text
};

}  // namespace

std::unique_ptr<TPeer> MakeLabelPeer(TLabel& label) { return std::make_unique<LabelPeer>(label); }
std::unique_ptr<TPeer> MakeButtonPeer(TButton& button) { return std::make_unique<ButtonPeer>(button); }
std::unique_ptr<TPeer> MakeRadioGroupPeer(TRadioGroup& group) { return std::make_unique<RadioGroupPeer>(group); }
std::unique_ptr<TPeer> MakeMemoPeer(TMemo& memo) { return std::make_unique<MemoPeer>(memo); }
