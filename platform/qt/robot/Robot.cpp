// The robot on the Qt backend: real mouse and key events sent to the real
// widgets, as the player's would arrive.
#include "platform/seam/Robot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/Presentation.h"
#include "platform/qt/Startup.h"
#include "platform/qt/Text.h"
#include "platform/qt/robot/Keys.h"
#include "platform/qt/robot/Widgets.h"
#include "platform/seam/TestSeam.h"

namespace {

// Clicks the middle of a button, or the circle of a radio item. A control
// of a window never shown has no widget, and the player cannot reach it.
void ClickWidget(QWidget* widget)
{
    if (!widget) return;
    QPointF pos = QRectF(widget->rect()).center();
    // A radio button takes clicks on its circle and label only, and in a wide item the middle may
    // lie beyond both. The height stays at the middle.
    if (qobject_cast<QRadioButton*>(widget)) pos.setX(6);
    QPointF global = widget->mapToGlobal(pos);
    // The second button argument is the state after the event: left held down at the press, none
    // at the release.
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    TestSeam::RethrowEscapedFault();
}

}  // namespace

namespace Robot {

void Start(int& argc, char** argv)
{
    // The platform is started before the seam is installed; Stop takes them down in the reverse
    // order.
    StartPlatform(argc, argv);
    TestSeam::Install();
}

void Stop()
{
    TestSeam::Reset();
    TestSeam::Uninstall();
    StopPlatform();
}

void Click(TControl* control) { ClickWidget(WidgetOf(*control)); }

void ClickItem(TRadioGroup* group, int index)
{
    // The index is checked before the widget, so a bad one throws even in a window never shown,
    // where a good one does nothing.
    if (index < 0 || index >= group->Items->Count()) throw std::out_of_range("no such radio item");
    if (WidgetOf(*group)) ClickWidget(RadioItems(group).at(static_cast<std::size_t>(index)));
}

void PressKey(TControl* control, Key key)
{
    QWidget* target = WidgetOf(*control);
    if (!target) return;
    if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        std::vector<QRadioButton*> items = RadioItems(group);
        // The key goes to the checked item, as Tab would land there; with none checked to the
        // first, and in an empty group to the group's own widget.
        if (!items.empty()) target = items.front();
        for (QRadioButton* item : items)
            if (item->isChecked()) target = item;
    }
    // A widget gets the keyboard focus only in the active window, so its window is activated
    // first.
    QApplication::setActiveWindow(target->window());
    target->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, QtKey(key), Qt::NoModifier, KeyText(key));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, QtKey(key), Qt::NoModifier, KeyText(key));
    QApplication::sendEvent(target, &release);
    TestSeam::RethrowEscapedFault();
}

void CloseWindow(TForm* form)
{
    if (!WidgetOf(*form)) return;
    QCloseEvent event;
    QApplication::sendEvent(WidgetOf(*form), &event);
    TestSeam::RethrowEscapedFault();
}

void EditMemo(TMemo* memo, const std::u16string& text)
{
    // Replaces the whole text without key events, and does nothing when the memo has no widget.
    // The cast relies on a memo being shown by a QPlainTextEdit.
    if (QWidget* edit = WidgetOf(*memo)) static_cast<QPlainTextEdit*>(edit)->setPlainText(FromUtf16(text));
}

// Captions are unescaped, so a button holding "A&&B" gives "A&B", while a label's text is returned
// as it stands. Without a widget each cast gives null and the result is empty.
std::u16string ShownText(TControl* control)
{
    QWidget* w = WidgetOf(*control);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdU16String();
    if (auto* button = qobject_cast<QPushButton*>(w)) return UnescapeAmpersands(button->text().toStdU16String());
    if (auto* box = qobject_cast<QGroupBox*>(w)) return UnescapeAmpersands(box->title().toStdU16String());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText().toStdU16String();
    return {};
}

bool TakesInput(TControl* control)
{
    QWidget* w = WidgetOf(*control);
    // Qt counts a widget as disabled or hidden when a parent is, so the form's state matters here
    // too. An open modal widget makes the answer false for any control.
    return w && w->isEnabled() && w->isVisible() && !QApplication::activeModalWidget();
}

void ProcessEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    TestSeam::RethrowEscapedFault();
}

}  // namespace Robot
