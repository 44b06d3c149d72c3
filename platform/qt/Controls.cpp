#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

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
    QLabel* Label() const { return static_cast<QLabel*>(widget); }
    AnsiString caption;
    TAlignment alignment = taLeftJustify;
    bool autoSize = true;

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
               })
{
}

// ---- TButton

namespace {

struct ButtonImpl : TWidgetImpl {
    explicit ButtonImpl(QWidget* parent) : TWidgetImpl(new QPushButton(parent)) {}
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
    explicit RadioGroupImpl(QWidget* parent) : TWidgetImpl(new QGroupBox(parent)), group(new QButtonGroup(widget))
    {
        group->setExclusive(true);
    }
    QGroupBox* Box() const { return static_cast<QGroupBox*>(widget); }
    QButtonGroup* group;
    std::vector<QRadioButton*> buttons;
    std::vector<AnsiString> texts;
    AnsiString caption;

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
    }
    void Clear() override
    {
        for (QRadioButton* button : impl_.buttons) delete button;
        impl_.buttons.clear();
        impl_.texts.clear();
    }
    int Count() const override { return static_cast<int>(impl_.texts.size()); }
    AnsiString Strings(int index) const override { return impl_.texts.at(static_cast<std::size_t>(index)); }

private:
    RadioGroupImpl& impl_;
};

}  // namespace

TRadioGroup::TRadioGroup(TComponent* owner)
    : TControl(owner, std::make_unique<RadioGroupImpl>(ParentWidget(owner))),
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

// Paints the bitmap unscaled at (0, 0); on a scaled screen each pixel
// becomes a block of pixels, never a smoothed blur.
class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    const TBitmap* bitmap = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!bitmap) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(0, 0, bitmap->Canvas->Pixels().image);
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
    pixels.changed = [widget] { widget->update(); };
    widget->update();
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

namespace {

// Rows go in blocks of a fixed width, which the compiler turns into vector
// operations; what is left of a row goes pixel by pixel. The row functions
// stay out of line so that their unaliased pointers are known to the
// vectoriser, which would otherwise leave the loops scalar.
constexpr int PixelBlock = 16;

// Opaque copies of `in`, with the pixels of `mask` made fully transparent.
[[gnu::noinline]] void MaskRow(const QRgb* __restrict in, QRgb* __restrict out, int count, QRgb mask)
{
    auto one = [&](int i) {
        const QRgb pixel = in[i] | 0xFF000000u;
        out[i] = pixel == mask ? 0u : pixel;
    };
    int i = 0;
    for (; i + PixelBlock <= count; i += PixelBlock)
        for (int k = 0; k < PixelBlock; ++k) one(i + k);
    for (; i < count; ++i) one(i);
}

// Pixels of `in` with alpha 0 leave `out` as it is; all others replace it.
// A select rather than a branch: the mask's edges are unpredictable.
[[gnu::noinline]] void DrawMaskedRow(const QRgb* __restrict in, QRgb* __restrict out, int count)
{
    auto one = [&](int i) {
        const QRgb pixel = in[i];
        const QRgb below = out[i];
        out[i] = pixel >> 24 ? pixel : below;
    };
    int i = 0;
    for (; i + PixelBlock <= count; i += PixelBlock)
        for (int k = 0; k < PixelBlock; ++k) one(i + k);
    for (; i < count; ++i) one(i);
}

}  // namespace

int TImageList::AddMasked(const TBitmap* image, TColor maskColor)
{
    const QImage& source = image->Canvas->Pixels().image;
    QImage masked(Width, Height, QImage::Format_ARGB32);
    const int rows = std::min(Height, source.height());
    const int columns = std::min(Width, source.width());
    // Only a part that the source does not cover needs clearing first.
    if (rows < Height || columns < Width) masked.fill(Qt::transparent);
    if (rows > 0 && columns > 0) {
        // The pixel pointers are taken once, not per row: for a 64-pixel
        // row the calls would cost as much as the row.
        uchar* outBits = masked.bits();
        const uchar* inBits = source.constBits();
        const qsizetype outStride = masked.bytesPerLine(), inStride = source.bytesPerLine();
        const QRgb mask = ToQRgb(maskColor);
        for (int y = 0; y < rows; ++y)
            MaskRow(reinterpret_cast<const QRgb*>(inBits + y * inStride), reinterpret_cast<QRgb*>(outBits + y * outStride),
                    columns, mask);
    }
    impl_->images.push_back(masked);
    return static_cast<int>(impl_->images.size()) - 1;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const
{
    if (index < 0 || index >= Count()) return;
    const QImage& tile = impl_->images[static_cast<std::size_t>(index)];
    QImage& dest = canvas->Pixels().image;
    // Clipped once, in 64 bits so that no position overflows.
    auto clip = [](long long from, long long to) { return static_cast<int>(std::clamp(from, 0LL, to)); };
    const int firstRow = clip(-static_cast<long long>(y), Height);
    const int endRow = clip(static_cast<long long>(dest.height()) - y, Height);
    const int firstCol = clip(-static_cast<long long>(x), Width);
    const int endCol = clip(static_cast<long long>(dest.width()) - x, Width);
    if (firstRow < endRow && firstCol < endCol) {
        // The pixel pointers are taken once, not per row: for a 64-pixel
        // row the calls would cost as much as the row.
        uchar* outBits = dest.bits();
        const uchar* inBits = tile.constBits();
        const qsizetype outStride = dest.bytesPerLine(), inStride = tile.bytesPerLine();
        for (int row = firstRow; row < endRow; ++row)
            DrawMaskedRow(reinterpret_cast<const QRgb*>(inBits + row * inStride) + firstCol,
                          reinterpret_cast<QRgb*>(outBits + (y + row) * outStride) + x + firstCol, endCol - firstCol);
    }
    canvas->Pixels().NotifyChanged();
}

int TImageList::Count() const { return static_cast<int>(impl_->images.size()); }
