/*
 * Keeps a Qt window in step with a TForm. State flows from the form to the widget: the constructor
 * copies all of it, and Changed later reads the changed part from the form again. The player's
 * wish to close goes the other way, from the widget to PlayerClose. The functions at the end find
 * the widget behind a form or control through its peer and link the tab stops, which Show does
 * afresh at each opening.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

#include "platform/core/Access.h"
#include "platform/core/PlayerInput.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Peers.h"
#include "platform/qt/Text.h"

namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form) : form_(form) {}

protected:
    // The close box asks the program; the window closes only if it says so.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        PlayerClose(form_);
    }

private:
    // A reference, so the form must still exist whenever the window can receive a close event.
    TForm& form_;
};

class FormPeer : public QtPeer {
public:
    explicit FormPeer(TForm& form) : QtPeer(new FormWidget(form)), form_(form)
    {
        ApplyWindowFlags();
        widget_->setWindowTitle(ToQt(form_.Caption()));
        widget_->move(form_.Left(), form_.Top());
        ApplyClientSize();
        ApplyFont(widget_, form_.Font());
        if (!form_.Enabled()) widget_->setEnabled(false);
    }

    void Changed(TChange what) override
    {
        switch (what) {
        case TChange::Caption: widget_->setWindowTitle(ToQt(form_.Caption())); break;
        case TChange::Bounds:
            widget_->move(form_.Left(), form_.Top());
            ApplyClientSize();
            break;
        // The size is applied again because the border style decides whether it is fixed or only a
        // starting size.
        case TChange::FrameStyle:
            ApplyWindowFlags();
            ApplyClientSize();
            break;
        case TChange::Font: ApplyFont(widget_, form_.Font()); break;
        case TChange::Enabled: widget_->setEnabled(form_.Enabled()); break;
        case TChange::Visible: widget_->setVisible(form_.Visible()); break;
        // Unlike Visible, which only shows or hides the widget, this runs the whole opening: tab
        // order, first focus, owner window and activation.
        case TChange::Shown: Show(); break;
        default: break;  // Destroying: Qt takes the children with the window
        }
    }

private:
    void ApplyWindowFlags()
    {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (form_.BorderStyle() != bsDialog) flags |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
        if (form_.FormStyle() == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
        // Qt hides a window when its flags are set, so its visibility is noted first and restored
        // at the end.
        bool visible = widget_->isVisible();
        widget_->setWindowFlags(flags);
        // A plain top-level widget would tell a screen reader nothing of being a window.
        SetAccessibleRole(widget_, form_.BorderStyle() == bsDialog ? QAccessible::Dialog : QAccessible::Window);
        if (visible) widget_->show();
    }

    // Only a sizeable frame can be resized.
    void ApplyClientSize()
    {
        const int width = form_.ClientWidth(), height = form_.ClientHeight();
        if (form_.BorderStyle() == bsSizeable) {
            // The limits are lifted before resizing, because an earlier setFixedSize leaves
            // minimum and maximum equal: a window fixed at 400 by 300 would stay so when asked for
            // 500 by 300.
            widget_->setMinimumSize(0, 0);
            widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            widget_->resize(width, height);
        } else {
            widget_->setFixedSize(width, height);
        }
    }

    void Show()
    {
        ApplyTabChain(form_);
        // Qt remembers the child that last took the focus even while the window is hidden, so a
        // window opened again keeps its place.
        if (!widget_->focusWidget()) FocusFirstTabStop();
        // Any other window belongs to the main one, as on Windows: the desktop
        // keeps it above the main window (Wayland has no stay-on-top otherwise).
        TForm* main = Application ? Application->MainForm() : nullptr;
        if (main && main != &form_) {
            // A widget has no window handle until its native window exists, and asking for winId
            // creates it. Both are needed before the link can be made.
            WidgetOf(*main)->winId();
            widget_->winId();
            widget_->windowHandle()->setTransientParent(WidgetOf(*main)->windowHandle());
        }
        widget_->show();
        if (QGuiApplication::platformName() != u"offscreen"_qs) widget_->raise();
        widget_->activateWindow();
    }

    // The window opens with the focus on its first tab stop.
    void FocusFirstTabStop()
    {
        // The test is isHidden, not isVisible: before the window is first shown none of its
        // children is visible, but only those hidden on purpose count as hidden. If no stop
        // qualifies, the focus is left unset.
        for (TControl* control : TabOrdered(form_))
            for (QWidget* stop : PeerOf(*control)->TabStops())
                if ((stop->focusPolicy() & Qt::TabFocus) && stop->isEnabled() && !stop->isHidden()) {
                    stop->setFocus(Qt::OtherFocusReason);
                    return;
                }
    }

    TForm& form_;
};

}  // namespace

std::unique_ptr<TPeer> MakeFormPeer(TForm& form) { return std::make_unique<FormPeer>(form); }

QWidget* WidgetOf(const TForm& form)
{
    // The downcast relies on the peers in this backend being QtPeers. The result is null while the
    // form has no peer.
    auto* peer = static_cast<QtPeer*>(TCoreAccess::Peer(form));
    return peer ? peer->Widget() : nullptr;
}

QtPeer* PeerOf(const TControl& control) { return static_cast<QtPeer*>(TCoreAccess::Peer(control)); }

QWidget* WidgetOf(const TControl& control)
{
    QtPeer* peer = PeerOf(control);
    return peer ? peer->Widget() : nullptr;
}

void ApplyTabChain(const TForm& form)
{
    std::vector<QWidget*> stops;
    for (TControl* control : TabOrdered(form))
        for (QWidget* stop : PeerOf(*control)->TabStops()) stops.push_back(stop);
    // Each call places the second widget right after the first, so the pairs go from front to
    // back: stops A, B, C give A-B, then B-C. With fewer than two stops there is nothing to link.
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}
