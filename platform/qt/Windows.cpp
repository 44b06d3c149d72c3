// The windows: a top-level widget each, its client area the widget itself.
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

#include "platform/core/PlayerInput.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Backend.h"
#include "platform/qt/Text.h"
#include "platform/qt/WidgetMap.h"
#include "platform/qt/Windows.h"

namespace {

// A window whose close box asks the program, and which tells the core when
// it comes to show on a screen of another scale.
class WindowWidget : public QWidget {
public:
    explicit WindowWidget(TWidget form) : form_(form), scale_(devicePixelRatioF())
    {
        // Before its title: setting one makes the window's interface for a
        // screen reader, and one made without the role is Qt's own, a plain
        // client area (SetFrame chooses between a window and a dialog).
        SetAccessibleRole(this, QAccessible::Window);
        // A screen's own factor may change without the window moving.
        for (QScreen* screen : QGuiApplication::screens())
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, &WindowWidget::CheckScale);
    }

    // The scale as the core is told it now.
    double Scale()
    {
        scale_ = devicePixelRatioF();
        return scale_;
    }

protected:
    // The window closes only if the program says so.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        PlayerClose(form_);
    }

    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
            || event->type() == QEvent::DevicePixelRatioChange
#endif
        )
            CheckScale();
        return handled;
    }

private:
    void CheckScale()
    {
        const double scale = devicePixelRatioF();
        if (scale == scale_) return;
        scale_ = scale;
        ScaleChanged(form_);
    }

    TWidget form_;
    double scale_;  // as the core last heard of it
};

// Only a sizeable frame can be resized.
void SetClientSize(QWidget* widget, TFrame frame, int width, int height)
{
    if (frame == TFrame::Sizeable) {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget->resize(width, height);
    } else {
        widget->setFixedSize(width, height);
    }
}

void SetFrame(QWidget* widget, TFrame frame, bool stayOnTop)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (frame != TFrame::Dialog) flags |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    const bool visible = widget->isVisible();
    widget->setWindowFlags(flags);
    // A plain top-level widget would tell a screen reader nothing of being a window.
    SetAccessibleRole(widget, frame == TFrame::Dialog ? QAccessible::Dialog : QAccessible::Window);
    SetClientSize(widget, frame, widget->width(), widget->height());
    if (visible) widget->show();
}

// Where Tab stops in the control: the widget itself, or its items.
std::vector<QWidget*> TabWidgets(TWidget control)
{
    TShownWidget* shown = Shown(control);
    if (!shown) return {};
    if (!shown->items.empty()) return {shown->items.begin(), shown->items.end()};
    return {shown->widget.data()};
}

// The window opens with the focus on its first tab stop.
void FocusFirstTabStop(const TShownWidget& form)
{
    for (TWidget stop : form.tabStops)
        for (QWidget* widget : TabWidgets(stop))
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden()) {
                widget->setFocus(Qt::OtherFocusReason);
                return;
            }
}

}  // namespace

void ChainTabStops(TWidget form)
{
    TShownWidget* shown = Shown(form);
    if (!shown) return;
    std::vector<QWidget*> chain;
    for (TWidget stop : shown->tabStops)
        for (QWidget* widget : TabWidgets(stop)) chain.push_back(widget);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void QtBackend::MakeForm(TWidget form, const TFormView& view)
{
    auto* widget = new WindowWidget(form);
    Remember(form, widget);
    Shown(form)->frame = view.frame;
    widget->setWindowTitle(FromUtf16(view.caption));
    widget->resize(view.client.width, view.client.height);
    SetFrame(widget, view.frame, view.stayOnTop);
    widget->move(view.client.left, view.client.top);
    if (!view.enabled) widget->setEnabled(false);
}

void QtBackend::SetFormCaption(TWidget form, const std::u16string& caption)
{
    if (QWidget* widget = QtWidget(form)) widget->setWindowTitle(FromUtf16(caption));
}

void QtBackend::SetFormFrame(TWidget form, TFrame frame, bool stayOnTop)
{
    TShownWidget* shown = Shown(form);
    if (!shown) return;
    shown->frame = frame;
    SetFrame(shown->widget, frame, stayOnTop);
}

void QtBackend::SetFormBounds(TWidget form, const TBounds& client)
{
    TShownWidget* shown = Shown(form);
    if (!shown) return;
    shown->widget->move(client.left, client.top);
    SetClientSize(shown->widget, shown->frame, client.width, client.height);
}

void QtBackend::SetFormEnabled(TWidget form, bool enabled)
{
    if (QWidget* widget = QtWidget(form)) widget->setEnabled(enabled);
}

void QtBackend::SetFormVisible(TWidget form, bool visible)
{
    if (QWidget* widget = QtWidget(form)) widget->setVisible(visible);
}

void QtBackend::ShowForm(TWidget form, TWidget owner)
{
    TShownWidget* shown = Shown(form);
    if (!shown) return;
    QWidget* widget = shown->widget;
    if (!widget->focusWidget()) FocusFirstTabStop(*shown);
    // The desktop keeps a window above the one it belongs to (Wayland has
    // no stay-on-top otherwise).
    if (QWidget* ownerWidget = QtWidget(owner)) {
        ownerWidget->winId();
        widget->winId();
        widget->windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
    widget->show();
    if (QGuiApplication::platformName() != u"offscreen"_qs) widget->raise();
    widget->activateWindow();
}

void QtBackend::SetTabOrder(TWidget form, const std::vector<TWidget>& stops)
{
    TShownWidget* shown = Shown(form);
    if (!shown) return;
    shown->tabStops = stops;
    ChainTabStops(form);
}

void QtBackend::DestroyForm(TWidget form)
{
    QWidget* widget = QtWidget(form);
    Forget(form);
    delete widget;
}

double QtBackend::ScaleOf(TWidget form)
{
    auto* widget = dynamic_cast<WindowWidget*>(QtWidget(form));
    return widget ? widget->Scale() : qApp->devicePixelRatio();
}
