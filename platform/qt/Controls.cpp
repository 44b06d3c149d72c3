#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "platform/qt/Accessible.h"
#include "platform/qt/Blit.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Pixels.h"
#include "platform/qt/Text.h"
#include "platform/qt/Widgets.h"

TComponent::TComponent(TComponent* owner) : Owner(owner)
{
    if (Owner) Owner->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (Owner) std::erase(Owner->components_, this);
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) delete components_.back();
}

TForm* OwnerForm(TComponent* owner)
{
    for (; owner; owner = owner->Owner)
        if (auto* form = dynamic_cast<TForm*>(owner)) return form;
    return nullptr;
}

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
                                              : QColor(ToQRgb(font.Color));
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    if (palette != widget->palette()) widget->setPalette(palette);
}

namespace {

QWidget* ParentWidget(TComponent* owner)
{
    TForm* form = OwnerForm(owner);
    return form ? form->Impl().widget : nullptr;
}

}  // namespace

TControl::TControl(TComponent* owner, std::unique_ptr<TWidgetImpl> widget)
    : TComponent(owner),
      Left([this] { return widget_->widget->x(); }, [this](const int& v) { widget_->widget->move(v, widget_->widget->y()); }),
      Top([this] { return widget_->widget->y(); }, [this](const int& v) { widget_->widget->move(widget_->widget->x(), v); }),
      Width([this] { return widget_->widget->width(); },
            [this](const int& v) { widget_->widget->resize(v, widget_->widget->height()); }),
      Height([this] { return widget_->widget->height(); },
             [this](const int& v) { widget_->widget->resize(widget_->widget->width(), v); }),
      Enabled([this] { return widget_->widget->isEnabled(); }, [this](const bool& v) { widget_->widget->setEnabled(v); }),
      Visible([this] { return !widget_->widget->isHidden(); }, [this](const bool& v) { widget_->widget->setVisible(v); }),
      Font([this] { return widget_->font; },
           [this](const TFont& f) {
               widget_->font = f;
               ApplyFont(widget_->widget, f);
           }),
      TabOrder([this] { return widget_->tabOrder; }, [this](const int& v) { widget_->tabOrder = v; }),
      AccessibleName([this] { return FromQt(widget_->widget->accessibleName()); },
                     [this](const AnsiString& v) { widget_->widget->setAccessibleName(ToQt(v)); }),
      AccessibleDescription([this] { return widget_->accessibleDescription; },
                            [this](const AnsiString& v) {
                                // Set at every composition of the picture: the conversion and
                                // the screen reader's update only when the text changes.
                                if (v == widget_->accessibleDescription) return;
                                widget_->accessibleDescription = v;
                                widget_->widget->setAccessibleDescription(ToQt(v));
                            }),
      widget_(std::move(widget))
{
    // A control starts with its window's font.
    if (TForm* form = OwnerForm(owner)) {
        form->Impl().controls.push_back(this);
        Font = form->Font();
    }
}

TControl::~TControl()
{
    if (TForm* form = OwnerForm(Owner)) std::erase(form->Impl().controls, this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    widget_->widget->setGeometry(left, top, width, height);
}

// ---- TLabel

namespace {

struct LabelImpl : TWidgetImpl {
    explicit LabelImpl(QWidget* parent) : TWidgetImpl(new QLabel(parent)) { Label()->setTextFormat(Qt::PlainText); }
    ~LabelImpl() override
    {
        if (readWith) readWith->readBy = nullptr;
        if (readBy) readBy->readWith = nullptr;
    }
    QLabel* Label() const { return static_cast<QLabel*>(widget); }
    AnsiString caption;
    TAlignment alignment = taLeftJustify;
    bool autoSize = true;
    TLabel* readWithControl = nullptr;
    LabelImpl* readWith = nullptr;  // read on after this label's caption
    LabelImpl* readBy = nullptr;    // the label whose name this caption ends

    // The name a screen reader hears: both captions, as one text.
    void UpdateReading()
    {
        if (readBy) return readBy->UpdateReading();
        if (readWith) Label()->setAccessibleName(Label()->text() + readWith->Label()->text());
    }

    // An auto-sized label fits its text; the justified edge stays put.
    void Fit()
    {
        if (!autoSize) return;
        QSize hint = Label()->sizeHint();
        QRect r = Label()->geometry();
        int right = r.x() + r.width();
        int left = alignment == taRightJustify ? right - hint.width()
                 : alignment == taCenter       ? r.x() + (r.width() - hint.width()) / 2
                                               : r.x();
        Label()->setGeometry(left, r.y(), hint.width(), hint.height());
    }
};

}  // namespace

TLabel::TLabel(TComponent* owner)
    : TControl(owner, std::make_unique<LabelImpl>(ParentWidget(owner))),
      Caption([this] { return static_cast<LabelImpl&>(Widget()).caption; },
              [this](const AnsiString& text) {
                  auto& impl = static_cast<LabelImpl&>(Widget());
                  impl.caption = text;
                  impl.Label()->setText(ToQt(text));
                  impl.Fit();
                  impl.UpdateReading();
              }),
      Alignment([this] { return static_cast<LabelImpl&>(Widget()).alignment; },
                [this](const TAlignment& a) {
                    auto& impl = static_cast<LabelImpl&>(Widget());
                    impl.alignment = a;
                    impl.Label()->setAlignment((a == taRightJustify ? Qt::AlignRight
                                                : a == taCenter     ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft) |
                                               Qt::AlignTop);
                }),
      AutoSize([this] { return static_cast<LabelImpl&>(Widget()).autoSize; },
               [this](const bool& v) {
                   auto& impl = static_cast<LabelImpl&>(Widget());
                   impl.autoSize = v;
                   impl.Fit();
               }),
      ReadWith([this] { return static_cast<LabelImpl&>(Widget()).readWithControl; },
               [this](TLabel* const& other) {
                   auto& impl = static_cast<LabelImpl&>(Widget());
                   if (impl.readWith) {
                       SetReadWithOther(impl.readWith->widget, false);
                       impl.readWith->readBy = nullptr;
                   }
                   impl.readWithControl = other;
                   impl.readWith = other ? &static_cast<LabelImpl&>(other->Widget()) : nullptr;
                   if (impl.readWith) {
                       impl.readWith->readBy = &impl;
                       SetReadWithOther(impl.readWith->widget, true);
                   }
                   impl.UpdateReading();
               })
{
}

// ---- TButton

namespace {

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

struct ButtonImpl : TWidgetImpl {
    explicit ButtonImpl(QWidget* parent) : TWidgetImpl(new PushButton(parent)) {}
    QPushButton* Button() const { return static_cast<QPushButton*>(widget); }
    AnsiString caption;
};

}  // namespace

TButton::TButton(TComponent* owner)
    : TControl(owner, std::make_unique<ButtonImpl>(ParentWidget(owner))),
      Caption([this] { return static_cast<ButtonImpl&>(Widget()).caption; },
              [this](const AnsiString& text) {
                  auto& impl = static_cast<ButtonImpl&>(Widget());
                  impl.caption = text;
                  // A button shows "&" literally, as its caption is plain text.
                  impl.Button()->setText(ToQt(text).replace(u'&', u"&&"_qs));
              })
{
    QObject::connect(static_cast<ButtonImpl&>(Widget()).Button(), &QPushButton::clicked,
                     [this] { RunHandler([this] { Click(); }); });
}

void TButton::Click()
{
    if (OnClick) OnClick(this);
}

// ---- TRadioGroup

namespace {

struct RadioGroupImpl : TWidgetImpl {
    RadioGroupImpl(QWidget* parent, TForm* owner)
        : TWidgetImpl(new QGroupBox(parent)), group(new QButtonGroup(widget)), form(owner)
    {
        group->setExclusive(true);
        QObject::connect(group, &QButtonGroup::buttonToggled, [this] { UpdateTabStop(); });
    }
    QGroupBox* Box() const { return static_cast<QGroupBox*>(widget); }
    QButtonGroup* group;
    TForm* form;
    std::vector<QRadioButton*> buttons;
    std::vector<AnsiString> texts;
    AnsiString caption;

    std::vector<QWidget*> TabStops() const override { return {buttons.begin(), buttons.end()}; }

    // Tab stops at the selected item only (the first while none is); the
    // arrow keys move the selection.
    void UpdateTabStop()
    {
        QAbstractButton* stop = group->checkedButton();
        if (!stop && !buttons.empty()) stop = buttons.front();
        for (QRadioButton* button : buttons) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    // New items join the window's tab chain where the group stands.
    void ItemsChanged()
    {
        UpdateTabStop();
        if (form) ApplyTabChain(form->Impl());
    }

    // One column: the items share the height below the caption evenly.
    void Arrange()
    {
        if (buttons.empty()) return;
        int textHeight = QFontMetrics(widget->font()).height();
        int count = static_cast<int>(buttons.size());
        int available = widget->height() - textHeight - 5;
        int itemHeight = available / count;
        int topMargin = textHeight + 1 + (available % count) / 2;
        for (int i = 0; i < count; ++i)
            buttons[static_cast<std::size_t>(i)]->setGeometry(8, topMargin + i * itemHeight, widget->width() - 10, itemHeight);
    }
};

class RadioItems : public TStrings {
public:
    explicit RadioItems(RadioGroupImpl& impl) : impl_(impl) {}
    void Add(const AnsiString& text) override
    {
        auto* button = new QRadioButton(ToQt(text).replace(u'&', u"&&"_qs), impl_.widget);
        button->setFont(impl_.widget->font());
        impl_.group->addButton(button, static_cast<int>(impl_.buttons.size()));
        impl_.buttons.push_back(button);
        impl_.texts.push_back(text);
        impl_.Arrange();
        FitCaptionToWidth(button, ToQt(impl_.font.Name));
        button->show();
        impl_.ItemsChanged();
    }
    void Clear() override
    {
        for (QRadioButton* button : impl_.buttons) delete button;
        impl_.buttons.clear();
        impl_.texts.clear();
        impl_.ItemsChanged();
    }
    int Count() const override { return static_cast<int>(impl_.texts.size()); }
    AnsiString Strings(int index) const override { return impl_.texts.at(static_cast<std::size_t>(index)); }

private:
    RadioGroupImpl& impl_;
};

}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner)
    : TControl(owner, std::make_unique<RadioGroupImpl>(ParentWidget(owner), OwnerForm(owner))),
      Caption([this] { return static_cast<RadioGroupImpl&>(Widget()).caption; },
              [this](const AnsiString& text) {
                  auto& impl = static_cast<RadioGroupImpl&>(Widget());
                  impl.caption = text;
                  impl.Box()->setTitle(ToQt(text).replace(u'&', u"&&"_qs));
              }),
      Items(new RadioItems(static_cast<RadioGroupImpl&>(Widget()))),
      ItemIndex([this] { return static_cast<RadioGroupImpl&>(Widget()).group->checkedId(); },
                [this](const int& index) {
                    auto& impl = static_cast<RadioGroupImpl&>(Widget());
                    if (index >= 0 && index < static_cast<int>(impl.buttons.size())) {
                        impl.buttons[static_cast<std::size_t>(index)]->setChecked(true);
                    } else if (QAbstractButton* checked = impl.group->checkedButton()) {
                        impl.group->setExclusive(false);
                        checked->setChecked(false);
                        impl.group->setExclusive(true);
                    }
                })
{
}

TRadioGroup::~TRadioGroup() { delete Items; }

// ---- TMemo

namespace {

struct MemoImpl : TWidgetImpl {
    explicit MemoImpl(QWidget* parent) : TWidgetImpl(new QPlainTextEdit(parent))
    {
        Edit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab moves on to the next control, as in the component library's memo.
        Edit()->setTabChangesFocus(true);
        QObject::connect(Edit(), &QPlainTextEdit::textChanged, [this] {
            if (syncing) return;
            // The player edited the diary: its lines are what is shown now.
            QString text = Edit()->toPlainText();
            lines.clear();
            if (!text.isEmpty())
                for (const QString& line : text.split(u'\n')) lines.push_back(FromQt(line));
        });
    }
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(widget); }
    std::vector<AnsiString> lines;
    bool syncing = false;  // true while the program, not the player, changes the text
};

class MemoLines : public TStrings {
public:
    explicit MemoLines(MemoImpl& impl) : impl_(impl) {}
    // Appending a block is much cheaper than setting the whole text again.
    void Add(const AnsiString& text) override
    {
        impl_.lines.push_back(text);
        impl_.syncing = true;
        if (!impl_.Edit()->document()->isEmpty()) {
            impl_.Edit()->appendPlainText(ToQt(text));
        } else {
            // An empty document cannot tell "no line" from "one empty line".
            QStringList shown;
            for (const AnsiString& line : impl_.lines) shown << ToQt(line);
            impl_.Edit()->setPlainText(shown.join(u'\n'));
        }
        impl_.syncing = false;
    }
    void Clear() override
    {
        impl_.lines.clear();
        impl_.syncing = true;
        impl_.Edit()->clear();
        impl_.syncing = false;
    }
    int Count() const override { return static_cast<int>(impl_.lines.size()); }
    AnsiString Strings(int index) const override { return impl_.lines.at(static_cast<std::size_t>(index)); }

private:
    MemoImpl& impl_;
};

}  // namespace

TMemo::TMemo(TComponent* owner)
    : TControl(owner, std::make_unique<MemoImpl>(ParentWidget(owner))),
      Lines(new MemoLines(static_cast<MemoImpl&>(Widget())))
{
}

TMemo::~TMemo() { delete Lines; }

// ---- TImage

namespace {

// Paints the bitmap unscaled at (0, 0). On a screen scaled by a whole
// factor each pixel becomes an exact square block. At a fractional factor
// plain blocks would be 1 and 2 screen pixels, mixed; the picture is then
// scaled sharply instead: blocks up to the next whole factor, then smoothly
// down to the screen's size, which softens only the blocks' edges.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) { SetAccessibleRole(this, QAccessible::Graphic); }
    const TBitmap* bitmap = nullptr;

    void BitmapChanged()
    {
        sharp = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!bitmap) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QImage& image = bitmap->Canvas->Pixels().image;
        const qreal ratio = devicePixelRatioF();
        if (ratio == std::floor(ratio)) {
            painter.drawImage(0, 0, image);
            return;
        }
        if (sharp.isNull() || sharp.devicePixelRatio() != ratio) sharp = SharpScaled(image, ratio);
        painter.drawImage(0, 0, sharp);
    }

private:
    QImage sharp;  // the picture at the screen's fractional factor, once per change

    static QImage SharpScaled(const QImage& image, qreal ratio)
    {
        const int whole = static_cast<int>(std::ceil(ratio));
        QImage blocks = image.scaled(image.width() * whole, image.height() * whole, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
        QImage result = blocks.scaled(qRound(image.width() * ratio), qRound(image.height() * ratio),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        result.setDevicePixelRatio(ratio);
        return result;
    }
};

}  // namespace

TImage::TImage(TComponent* owner)
    : TControl(owner, std::make_unique<TWidgetImpl>(new ImageWidget(ParentWidget(owner)))),
      Canvas([this] {
          if (!picture_) {
              auto bitmap = std::make_unique<TBitmap>();
              bitmap->Width = Width();
              bitmap->Height = Height();
              AssignPicture(*bitmap);
          }
          return picture_->Canvas;
      }, [](TCanvas* const&) {}),
      Picture([this] { return picture_.get(); }, [](TBitmap* const&) {})
{
}

TImage::~TImage() = default;

void TImage::AssignPicture(const TBitmap& bitmap)
{
    picture_ = std::make_unique<TBitmap>();
    TBitmapPixels& pixels = picture_->Canvas->Pixels();
    pixels.image = bitmap.Canvas->Pixels().image.copy();
    pixels.width = bitmap.Width;
    pixels.height = bitmap.Height;
    auto* widget = static_cast<ImageWidget*>(Widget().widget);
    widget->bitmap = picture_.get();
    pixels.changed = [widget] { widget->BitmapChanged(); };
    widget->BitmapChanged();
}

// ---- TImageList

struct TImageListImpl {
    // Masked pixels have alpha 0, all others alpha 0xFF.
    std::vector<QImage> images;
};

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), Width(width), Height(height), impl_(std::make_unique<TImageListImpl>())
{
}

TImageList::~TImageList() = default;

int TImageList::AddMasked(const TBitmap* image, TColor maskColor)
{
    impl_->images.push_back(MaskedCopy(image->Canvas->Pixels().image, Width, Height, ToQRgb(maskColor)));
    return static_cast<int>(impl_->images.size()) - 1;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    if (index < 0 || index >= Count()) return;
    DrawMasked(canvas->Pixels().image, x, y, impl_->images[static_cast<std::size_t>(index)]);
    canvas->Pixels().NotifyChanged();
}

int TImageList::Count() const { return static_cast<int>(impl_->images.size()); }
