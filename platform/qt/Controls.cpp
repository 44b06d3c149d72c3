// The controls: a child widget of their window's each.
#include <QGroupBox>
#include <QLabel>

#include "platform/core/PlayerInput.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Backend.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PushButton.h"
#include "platform/qt/Text.h"
#include "platform/qt/WidgetMap.h"
#include "platform/qt/Windows.h"

namespace {

// The align value picks only the horizontal half, with anything but Right or Center falling to
// left. The top half is fixed, so in bounds taller than the text the first line stays at the upper
// edge.
Qt::Alignment LabelAlignment(TTextAlign align)
{
    return (align == TTextAlign::Right    ? Qt::AlignRight
            : align == TTextAlign::Center ? Qt::AlignHCenter
                                          : Qt::AlignLeft) |
           Qt::AlignTop;
}

QWidget* MakeLabel(QWidget* window, const TControlView& view)
{
    auto* label = new QLabel(window);
    // The format is set explicitly because QLabel otherwise guesses it from the text, and a
    // caption holding something like <b> would be taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(FromUtf16(view.text));
    label->setAlignment(LabelAlignment(view.align));
    return label;
}

QWidget* MakeButton(QWidget* window, TWidget button, const TControlView& view)
{
    auto* widget = new PushButton(PlainCaption(view.text), window);
    // The handler keeps a copy of the control's id, not a reference to the view, which need not
    // outlive this call. The connection ends with the button.
    QObject::connect(widget, &QPushButton::clicked, [button] { PlayerClick(button); });
    return widget;
}

QWidget* MakeWidget(QWidget* window, TWidget control, const TControlView& view)
{
    // A new kind needs its own case here: MakeControl uses the returned widget without testing it
    // for null.
    switch (view.kind) {
    case TWidgetKind::Label: return MakeLabel(window, view);
    case TWidgetKind::Button: return MakeButton(window, control, view);
    case TWidgetKind::RadioGroup: return MakeRadioGroup(window, control, view);
    case TWidgetKind::Memo: return MakeMemo(window, control, view);
    case TWidgetKind::Picture: return MakePicture(window, control);
    }
    return nullptr;
}

}  // namespace

void QtBackend::MakeControl(TWidget form, TWidget control, const TControlView& view)
{
    QWidget* window = QtWidget(form);
    if (!window) return;
    QWidget* widget = MakeWidget(window, control, view);
    // This has to come before the setters below. They take the control's id and look the widget up
    // by it, so for a control not yet remembered they would find nothing to change.
    Remember(control, widget, form);
    SetBounds(control, view.bounds);
    SetFont(control, view.font);
    // A new widget is enabled already, so only the other state is set. Being disabled in its own
    // right, it stays so even when its window is disabled and enabled again.
    if (!view.enabled) widget->setEnabled(false);
    if (!view.accessibleName.empty()) SetAccessibleName(control, view.accessibleName);
    if (!view.accessibleDescription.empty()) SetAccessibleDescription(control, view.accessibleDescription);
    if (!view.heard) SetHeard(control, false);
    if (view.kind == TWidgetKind::RadioGroup) {
        // The items are added first, since the bounds and the checked index that follow refer to
        // them.
        for (const std::u16string& item : view.items) AddItem(control, item);
        PlaceItems(control, view.itemBounds);
        CheckItem(control, view.checked);
    }
    // Made on a window already shown, it shows at once; the others with
    // their window.
    if (!view.visible) widget->hide();
    else if (window->isVisible()) widget->show();
}

void QtBackend::DestroyControl(TWidget control)
{
    // The pointer is fetched while the id can still be looked up, and the id is forgotten before
    // the widget goes, so no look-up can return a deleted widget. Deleting a child also takes it
    // off its window, which will not delete it a second time.
    QWidget* widget = QtWidget(control);
    Forget(control);
    delete widget;
}

void QtBackend::SetBounds(TWidget control, const TBounds& bounds)
{
    if (QWidget* widget = QtWidget(control)) widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void QtBackend::SetEnabled(TWidget control, bool enabled)
{
    if (QWidget* widget = QtWidget(control)) widget->setEnabled(enabled);
}

void QtBackend::SetVisible(TWidget control, bool visible)
{
    if (QWidget* widget = QtWidget(control)) widget->setVisible(visible);
}

void QtBackend::SetFont(TWidget control, const TShownFont& font)
{
    TShownWidget* shown = Shown(control);
    if (!shown) return;
    // The record keeps the font as it was asked for. What the widget gets can differ, as ApplyFont
    // may set a memo's font smaller to fit its lines.
    shown->font = font;
    ApplyFont(shown->widget, font);
}

void QtBackend::SetText(TWidget control, const std::u16string& text)
{
    QWidget* widget = QtWidget(control);
    // The widget's own type decides how the text is set, with the same conversions as when it was
    // made. A control that is none of these three, or has no widget, is left as it is, since
    // qobject_cast gives null for null.
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(FromUtf16(text));
    else if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(PlainCaption(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(PlainCaption(text));
}

void QtBackend::SetAlignment(TWidget label, TTextAlign align)
{
    if (auto* widget = QtWidgetAs<QLabel>(label)) widget->setAlignment(LabelAlignment(align));
}

void QtBackend::SetAccessibleName(TWidget control, const std::u16string& name)
{
    if (QWidget* widget = QtWidget(control)) widget->setAccessibleName(FromUtf16(name));
}

void QtBackend::SetAccessibleDescription(TWidget control, const std::u16string& description)
{
    if (QWidget* widget = QtWidget(control)) widget->setAccessibleDescription(FromUtf16(description));
}

void QtBackend::SetHeard(TWidget control, bool heard)
{
    // The two flags have opposite senses: a control that is not heard by itself is one that is
    // read with another.
    if (QWidget* widget = QtWidget(control)) SetReadWithOther(widget, !heard);
}
