/*
 * Pairs the program's labels, buttons, radio groups and memos with Qt widgets and keeps the two
 * sides in step. The program's changes arrive through Changed, which reads the current value from
 * the control and applies it to the widget. The player's clicks, choices and edits go the other
 * way, through PlayerClick, PlayerChoose and PlayerEdit. The base constructor applies the state
 * common to all controls before a derived one adds its own. Peers hold references to their
 * controls, so a control must outlive its peer.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/Access.h"
#include "platform/core/Presentation.h"
#include "platform/core/PlayerInput.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Peers.h"
#include "platform/qt/Text.h"

// Applies the font and the text colour, touching the widget only where they differ from what it
// has. Height is used as a pixel size, which Qt accepts only above zero.
void ApplyFont(QWidget* widget, const TFont& font)
{
    QFont f(StandInFamily(font.Name));
    f.setPixelSize(font.Height);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    if (qobject_cast<QPlainTextEdit*>(widget)) f = FitLinesToHeight(font.Name, f, font.Height);
    // A new control is given its window's font, which it already shows;
    // setting it again would only lay the control out again.
    if (f != widget->font()) widget->setFont(f);
    QPalette palette = widget->palette();
    // clWindowText names a system colour rather than holding red, green and blue, so it is looked
    // up in the application's palette. Any other value is split into bytes with red lowest:
    // 0x0000FF is pure red.
    QColor color = font.Color == clWindowText
                       ? QApplication::palette().color(QPalette::WindowText)
                       : QColor(GetRValue(font.Color), GetGValue(font.Color), GetBValue(font.Color));
    // Labels, buttons and editors draw their text with different palette roles; setting all three
    // lets one function serve every kind of control.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    if (palette != widget->palette()) widget->setPalette(palette);
}

// Null for a control that is on no form; its widget then has no parent, which is why the
// constructor below tests the parent before asking whether it is visible.
QWidget* ParentWidget(const TControl& control)
{
    TForm* form = TCoreAccess::Form(control);
    return form ? WidgetOf(*form) : nullptr;
}

// Runs before the derived constructor's body, so the font and geometry are already in place when
// that body measures text or arranges items.
ControlPeer::ControlPeer(TControl& control, QWidget* widget) : QtPeer(widget), control_(control)
{
    widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    ApplyFont(widget_, control_.Font());
    if (!control_.Enabled()) widget_->setEnabled(false);
    // A control made on a window already shown appears at once; the others
    // with their window.
    if (!control_.Visible()) widget_->hide();
    else if (widget_->parentWidget() && widget_->parentWidget()->isVisible()) widget_->show();
    if (!control_.AccessibleName().empty()) widget_->setAccessibleName(ToQt(control_.AccessibleName()));
    if (!control_.AccessibleDescription().empty())
        widget_->setAccessibleDescription(ToQt(control_.AccessibleDescription()));
}

// The notice says only what changed, not the new value, so applying the same one twice does no
// harm. Derived peers handle their own kinds first and pass the rest here.
void ControlPeer::Changed(TChange what)
{
    switch (what) {
    case TChange::Bounds:
        widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
        break;
    case TChange::Enabled: widget_->setEnabled(control_.Enabled()); break;
    case TChange::Visible: widget_->setVisible(control_.Visible()); break;
    case TChange::Font: ApplyFont(widget_, control_.Font()); break;
    case TChange::Accessibility:
        // Set even when empty, unlike in the constructor, so that a name taken away also goes from
        // the widget.
        widget_->setAccessibleName(ToQt(control_.AccessibleName()));
        widget_->setAccessibleDescription(ToQt(control_.AccessibleDescription()));
        break;
    default: break;
    }
}

namespace {

// A caption is plain text: "&" shows as itself, not as a mnemonic.
QString PlainCaption(const AnsiString& caption) { return FromUtf16(EscapeAmpersands(caption)); }

// ---- Labels

class LabelPeer : public ControlPeer {
public:
    // Text and alignment go in before Fit, which measures the label as it then stands.
    explicit LabelPeer(TLabel& label) : ControlPeer(label, new QLabel(ParentWidget(label))), label_(label)
    {
        Label()->setTextFormat(Qt::PlainText);
        Label()->setText(ToQt(label_.Caption()));
        ApplyAlignment();
        Fit();
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption:
            Label()->setText(ToQt(label_.Caption()));
            Fit();
            break;
        case TChange::Alignment:
            ApplyAlignment();
            Fit();
            break;
        // Kept from the base, which would set the label's AccessibleName as it is; UpdateReading
        // takes the name from AccessibleNameOf instead.
        case TChange::Accessibility: UpdateReading(); break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget_); }

    void ApplyAlignment()
    {
        Label()->setAlignment((label_.Alignment() == taRightJustify ? Qt::AlignRight
                               : label_.Alignment() == taCenter     ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft) |
                              Qt::AlignTop);
    }

    // Fit calls this too, so a new caption also renews the name and whether the label is read on
    // its own.
    void UpdateReading()
    {
        widget_->setAccessibleName(FromUtf16(AccessibleNameOf(label_)));
        SetReadWithOther(widget_, !HeardOnItsOwn(label_));
    }

    // Qt measures the text and FitLabel turns that size into the label's place, so the widget's
    // geometry need not equal the control's bounds.
    void Fit()
    {
        UpdateReading();
        const QSize hint = Label()->sizeHint();
        const TBounds fitted = FitLabel(label_, hint.width(), hint.height());
        Label()->setGeometry(fitted.left, fitted.top, fitted.width, fitted.height);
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
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Ctrl+Enter and the like
    // go on to Qt. click() emits clicked as the mouse does, so the key reaches PlayerClick by the
    // same path. A repeat is swallowed here.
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
        static_cast<QPushButton*>(widget_)->setText(PlainCaption(button_.Caption()));
        // No context object is given, so the connection lasts as long as the button, and the peer
        // must be there whenever it is clicked.
        QObject::connect(static_cast<QPushButton*>(widget_), &QPushButton::clicked, [this] { PlayerClick(button_); });
    }

    void Changed(TChange what) override
    {
        if (what == TChange::Caption)
            return static_cast<QPushButton*>(widget_)->setText(PlainCaption(button_.Caption()));
        ControlPeer::Changed(what);
    }

private:
    TButton& button_;
};

// ---- Radio groups

class RadioGroupPeer : public ControlPeer {
public:
    explicit RadioGroupPeer(TRadioGroup& group)
        : ControlPeer(group, new QGroupBox(ParentWidget(group))),
          group_(group),
          buttons_(new QButtonGroup(widget_))
    {
        buttons_->setExclusive(true);
        // buttonToggled fires for the player's and the program's choices alike, so the tab stop
        // follows both.
        QObject::connect(buttons_, &QButtonGroup::buttonToggled, [this] { UpdateTabStop(); });
        // A click or an arrow key: the player's choice. The program's own
        // choices come the other way, through ItemIndex.
        QObject::connect(buttons_, &QButtonGroup::idClicked, [this](int id) {
            PlayerChoose(group_, id);
            // The group may hold another index after the choice. If item 2 was clicked but
            // ItemIndex is still 0, item 0 is checked again.
            if (group_.ItemIndex() != id) ShowItemIndex();
        });
        Box()->setTitle(PlainCaption(group_.Caption()));
        for (int i = 0; i < group_.Items->Count(); ++i) AddItem(i);
        // Items get their places first, since the captions are then fitted to the items' widths.
        Arrange();
        for (QRadioButton* item : items_) FitCaptionToWidth(item, group_.Font().Name);
        ShowItemIndex();
        // With nothing selected no toggle has fired, so the tab stop must be set here.
        UpdateTabStop();
    }

    // Lists every item, not only the current stop: the focus policies set by UpdateTabStop decide
    // which one Tab halts at, so the chain can stay as it is when the selection moves.
    std::vector<QWidget*> TabStops() const override { return {items_.begin(), items_.end()}; }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: Box()->setTitle(PlainCaption(group_.Caption())); break;
        case TChange::Appended:
            // Relies on the new string being the last, so that its index is also its position in
            // items_.
            AddItem(group_.Items->Count() - 1);
            Arrange();
            FitCaptionToWidth(items_.back(), group_.Font().Name);
            ItemsChanged();
            break;
        case TChange::Cleared:
            // A deleted button leaves its QButtonGroup by itself. items_ must be emptied before
            // ItemsChanged, which would otherwise walk dead pointers.
            for (QRadioButton* item : items_) delete item;
            items_.clear();
            ItemsChanged();
            break;
        case TChange::ItemIndex: ShowItemIndex(); break;
        case TChange::Bounds:
        case TChange::Font:
            // The base goes first, because Arrange measures the widget's new size and font.
            ControlPeer::Changed(what);
            Arrange();
            break;
        default: ControlPeer::Changed(what);
        }
    }

private:
    QGroupBox* Box() const { return static_cast<QGroupBox*>(widget_); }

    // The index becomes the button's id, which idClicked later hands to PlayerChoose, so ids,
    // positions in items_ and the group's item indexes must stay equal.
    void AddItem(int index)
    {
        auto* item = new QRadioButton(PlainCaption(group_.Items->Strings(index)), widget_);
        item->setFont(widget_->font());
        buttons_->addButton(item, index);
        items_.push_back(item);
        // Qt keeps a child hidden when it is added to a parent already on screen.
        if (widget_->isVisible()) item->show();
    }

    void ShowItemIndex()
    {
        // Checking a button from here emits no idClicked, so the program's choice does not come
        // back as the player's. An index outside the items, such as -1, clears the selection.
        const int index = group_.ItemIndex();
        if (index >= 0 && index < static_cast<int>(items_.size())) {
            items_[static_cast<std::size_t>(index)]->setChecked(true);
        } else if (QAbstractButton* checked = buttons_->checkedButton()) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // for that one step.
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

    // Places all items anew, since their number and the font's height both enter the layout.
    // RadioItemBounds must return at least one entry for each item.
    void Arrange()
    {
        const std::vector<TBounds> bounds =
            RadioItemBounds(widget_->width(), widget_->height(), QFontMetrics(widget_->font()).height(),
                            static_cast<int>(items_.size()));
        for (std::size_t i = 0; i < items_.size(); ++i)
            items_[i]->setGeometry(bounds[i].left, bounds[i].top, bounds[i].width, bounds[i].height);
    }

    TRadioGroup& group_;
    // A child of the group box, as the radio buttons are, so Qt deletes them with it.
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
        syncing_ = true;
        Edit()->setPlainText(FromUtf16(MemoText(memo_)));
        syncing_ = false;
        QObject::connect(Edit(), &QPlainTextEdit::textChanged, [this] {
            // The player edited the diary: its lines are what is shown now.
            if (!syncing_) PlayerEdit(memo_, MemoLines(Edit()->toPlainText().toStdU16String()));
        });
    }

    // Qt emits textChanged from within these calls, so the flag must cover them whole; without it
    // the program's own lines would come back through PlayerEdit.
    void Changed(TChange what) override
    {
        syncing_ = true;
        if (what == TChange::Appended) AppendLastLine();
        else if (what == TChange::Cleared) Edit()->clear();
        else ControlPeer::Changed(what);
        syncing_ = false;
    }

private:
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(widget_); }

    // Appending a block is much cheaper than setting the whole text again.
    void AppendLastLine()
    {
        // Emptiness is read before the text changes. Qt also calls a document with a single blank
        // line empty, so an empty document does not mean a memo without lines.
        const TMemoAddition added = AfterLineAdded(memo_, Edit()->document()->isEmpty());
        if (added.whole) Edit()->setPlainText(FromUtf16(added.text));
        else Edit()->appendPlainText(FromUtf16(added.text));
    }

    TMemo& memo_;
    bool syncing_ = false;  // true while the program, not the player, changes the text
};

}  // namespace

// The peer classes are local to this file; callers get them only through these functions, as owned
// TPeer pointers.
std::unique_ptr<TPeer> MakeLabelPeer(TLabel& label) { return std::make_unique<LabelPeer>(label); }
std::unique_ptr<TPeer> MakeButtonPeer(TButton& button) { return std::make_unique<ButtonPeer>(button); }
std::unique_ptr<TPeer> MakeRadioGroupPeer(TRadioGroup& group) { return std::make_unique<RadioGroupPeer>(group); }
std::unique_ptr<TPeer> MakeMemoPeer(TMemo& memo) { return std::make_unique<MemoPeer>(memo); }
