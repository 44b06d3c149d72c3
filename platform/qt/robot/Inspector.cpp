// The inspector on the Qt backend: the focus, the boxes, the desktop's view
// and the screen reader's, read through Qt's own interfaces.
#include "platform/seam/Inspector.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/core/Access.h"
#include "platform/core/Platform.h"
#include "platform/core/Presentation.h"
#include "platform/qt/Boxes.h"
#include "platform/qt/Text.h"
#include "platform/qt/robot/Keys.h"
#include "platform/qt/robot/Widgets.h"
#include "platform/seam/TestSeam.h"

namespace Inspector {

// ---- The keyboard

void PressFocusedKey(Robot::Key key, unsigned modifiers)
{
    // Posted and pending events run first, since either may move the focus that is read next.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The QPointer turns null if the press deletes the widget; the test before the release relies
    // on that.
    QPointer<QWidget> target = QApplication::focusWidget();
    if (!target) throw std::logic_error("PressFocusedKey: nothing has the keyboard focus");
    QKeyEvent press(QEvent::KeyPress, QtKey(key), QtModifiers(modifiers), KeyText(key));
    QApplication::sendEvent(target, &press);
    // The press may have closed a box or a window; the release goes where it can.
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, QtKey(key), QtModifiers(modifiers), KeyText(key));
        QApplication::sendEvent(target, &release);
    }
    // What escaped a handler during these events is thrown here, after Qt's event delivery has
    // returned, rather than through Qt's own frames.
    TestSeam::RethrowEscapedFault();
}

// Finds the control whose widget has the focus or contains the widget that has it, as a radio
// group contains its buttons. The item is the button's place in the group, so the third button
// gives 2, and -1 stands for no item. A null control means that the focus is nowhere, or on
// nothing among this form's controls.
Focus FocusedControl(TForm* form)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return {nullptr, -1};
    for (TControl* control : TCoreAccess::Controls(*form)) {
        QWidget* widget = MadeWidget(control);
        if (focus != widget && !widget->isAncestorOf(focus)) continue;
        int item = -1;
        if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            auto items = RadioItems(group);
            auto at = std::find(items.begin(), items.end(), focus);
            if (at != items.end()) item = static_cast<int>(at - items.begin());
        }
        return {control, item};
    }
    return {nullptr, -1};
}

void SetClipboardText(const std::u16string& text) { QGuiApplication::clipboard()->setText(FromUtf16(text)); }

// ---- The boxes

namespace {

QDialog* ActiveBox() { return OpenBoxDialog(); }

// Left to right, as laid out.
std::vector<QPushButton*> BoxButtons()
{
    // Stays empty while no box is open.
    std::vector<QPushButton*> buttons;
    if (QDialog* box = ActiveBox())
        for (QPushButton* button : box->findChildren<QPushButton*>()) buttons.push_back(button);
    // The order in which findChildren returns the buttons need not be the order of the layout, so
    // they are sorted by the screen position of their left edges.
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    return buttons;
}

// True only when both widgets have a window handle and the first one's window is transient for the
// other's. A handle is null until Qt has made the window, so a widget without one counts as not
// owned.
bool TransientFor(QWidget* widget, TForm* parent)
{
    QWindow* window = widget->windowHandle();
    QWindow* parentWindow = MadeWidget(parent)->windowHandle();
    return window && parentWindow && window->transientParent() == parentWindow;
}

}  // namespace

bool BoxIsOpen() { return ActiveBox() && ActiveBox()->isVisible(); }

// The texts are as the buttons hold them, with any "&" mark or doubled "&" left in.
std::vector<std::u16string> ActiveBoxButtons()
{
    std::vector<std::u16string> texts;
    for (QPushButton* button : BoxButtons()) texts.push_back(button->text().toStdU16String());
    return texts;
}

// The index counts from the left, as in ActiveBoxButtons. A negative one becomes a huge size_t, so
// at() throws std::out_of_range for it just as for one past the end.
void ActiveBoxClick(int buttonIndex) { BoxButtons().at(static_cast<std::size_t>(buttonIndex))->click(); }

void ActiveBoxKey(Robot::Key key)
{
    QDialog* box = ActiveBox();
    // The box's own focus widget is asked for, not the application's, so the key reaches the box
    // even when its window is not the active one. With no focus inside, the dialog itself gets the
    // key.
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    // These events carry no text, unlike those of PressFocusedKey, so a line edit types nothing
    // from them; ActiveBoxType fills it instead.
    QKeyEvent press(QEvent::KeyPress, QtKey(key), Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, QtKey(key), Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void ActiveBoxCloseButton()
{
    QCloseEvent event;
    QApplication::sendEvent(ActiveBox(), &event);
}

// Replaces the whole text of the line edit at once, without key events.
void ActiveBoxType(const std::u16string& text) { ActiveBox()->findChild<QLineEdit*>()->setText(FromUtf16(text)); }

std::u16string ActiveBoxTitle()
{
    // The title is read from the window handle and not from the widget, so it is the one passed on
    // to the window system; it is empty while there is no handle.
    QWindow* window = ActiveBox()->windowHandle();
    return window ? window->title().toStdU16String() : std::u16string();
}

bool ActiveBoxIsOwnedBy(TForm* owner) { return TransientFor(ActiveBox(), owner); }

Modality ActiveBoxModality()
{
    QWindow* window = ActiveBox()->windowHandle();
    // A box without a window handle counts as not modal.
    switch (window ? window->modality() : Qt::NonModal) {
    case Qt::ApplicationModal: return Modality::Application;
    case Qt::WindowModal: return Modality::Window;
    default: return Modality::None;
    }
}

// ---- The desktop's view

Geometry ClientGeometry(TForm* form)
{
    QWidget* w = MadeWidget(form);
    return {w->x(), w->y(), w->width(), w->height()};
}

bool IsStayOnTop(TForm* form) { return MadeWidget(form)->windowFlags() & Qt::WindowStaysOnTopHint; }

bool IsFixedSize(TForm* form)
{
    QWidget* w = MadeWidget(form);
    // SetClientSize fixes a size by making minimum and maximum equal. A sizeable frame has 0 by 0
    // and QWIDGETSIZE_MAX instead, so the two never match there.
    return w->minimumSize() == w->maximumSize();
}

bool HasIcon(TForm* form) { return !MadeWidget(form)->windowIcon().isNull(); }

std::u16string WindowTitle(TForm* form)
{
    QWindow* window = MadeWidget(form)->windowHandle();
    return window ? window->title().toStdU16String() : std::u16string();
}

bool IsOwnedBy(TForm* form, TForm* owner) { return TransientFor(MadeWidget(form), owner); }

bool WaitUntilExposed(TForm* form)
{
    // Five seconds at most. WaitForMoreEvents sleeps until something arrives, so on a quiet
    // desktop the deadline would not be looked at again without the 50 ms tick. A form with no
    // window handle skips the loop and gives false.
    QDeadlineTimer deadline(5000);
    QTimer tick;  // wakes the wait below now and then
    tick.start(50);
    QWindow* window = MadeWidget(form)->windowHandle();
    while (window && !window->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    TestSeam::RethrowEscapedFault();
    return window && window->isExposed();
}

std::vector<Geometry> RadioItemGeometry(TRadioGroup* group)
{
    std::vector<Geometry> result;
    // Called for its effect alone, before the group's buttons are read.
    MadeWidget(group);
    for (QRadioButton* item : RadioItems(group)) {
        // The position is relative to the button's parent widget, not to the screen.
        QRect r = item->geometry();
        result.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return result;
}

// ---- The screen reader's view

namespace {

// Deep enough for a window's controls and their items.
constexpr int AccessibleDepth = 3;

// Copies Qt's accessible objects into plain nodes, parents before children. The depth is the
// number of levels still to follow: 3 gives the node and up to three levels below it, 0 the node
// alone. A null interface becomes an empty node, so children keep the count and order that Qt
// reports.
AccessibleNode ReadAccessible(QAccessibleInterface* iface, int depth)
{
    AccessibleNode node;
    if (!iface) return node;
    // Qt's names of the roles are the inspector's own.
    node.role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role());
    node.name = iface->text(QAccessible::Name).toStdU16String();
    node.description = iface->text(QAccessible::Description).toStdU16String();
    if (depth > 0)
        for (int i = 0; i < iface->childCount(); ++i)
            node.children.push_back(ReadAccessible(iface->child(i), depth - 1));
    return node;
}

}  // namespace

AccessibleNode AccessibleTree(TForm* form)
{
    return ReadAccessible(QAccessible::queryAccessibleInterface(MadeWidget(form)), AccessibleDepth);
}

std::string AccessibilityUnavailable() { return {}; }

AccessibleNode AccessibleTree(TControl* control)
{
    // One level less than for a form, because the control itself already stands below the form.
    return ReadAccessible(QAccessible::queryAccessibleInterface(MadeWidget(control)), AccessibleDepth - 1);
}

// ---- As painted

namespace {

// The size is in device pixels, with the scale beside it: a widget of 100 by 50 at scale 2 gives
// 200 by 100 pixels and the ratio 2. Converting to ARGB32 makes each pixel one 32-bit QRgb,
// whatever format the pixmap had.
Grab ToGrab(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Grab grab{image.width(), image.height(), pixmap.devicePixelRatio(), {}};
    grab.pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        // Rows are appended from the top down, so the pixel at (x, y) ends up at index y * width +
        // x.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        grab.pixels.insert(grab.pixels.end(), row, row + image.width());
    }
    return grab;
}

}  // namespace

Grab GrabWindow(TForm* form) { return ToGrab(MadeWidget(form)->grab()); }

Grab GrabControl(TControl* control) { return ToGrab(MadeWidget(control)->grab()); }

std::string ResolvedFontFamily(TControl* control)
{
    // QFontInfo tells which font Qt matched, which may differ from the family the widget's font
    // asks for.
    return QFontInfo(MadeWidget(control)->font()).family().toStdString();
}

namespace {

// Every line of every paragraph of the memo lies inside what it shows.
void CheckMemo(QPlainTextEdit* edit, std::vector<std::string>& clipped)
{
    QRect shown = edit->viewport()->rect();
    int number = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // Counts paragraphs from 1, so the wrapped lines of one paragraph are all reported under
        // the same number.
        ++number;
        QTextCursor cursor(block);
        edit->cursorRect(cursor);  // lays the block out
        for (int k = 0; k < block.layout()->lineCount(); ++k) {
            // textStart() counts from the start of the paragraph, while the cursor counts from the
            // start of the document. In a paragraph at position 40, a wrapped line that starts at
            // 25 puts the cursor at 65.
            cursor.setPosition(block.position() + block.layout()->lineAt(k).textStart());
            // cursorRect answers in the viewport's coordinates, as does the rectangle it is
            // compared with, so a line scrolled out of view is reported too.
            QRect line = edit->cursorRect(cursor);
            if (line.top() < shown.top() || line.bottom() > shown.bottom())
                clipped.push_back((u"memo line "_qs + QString::number(number) + u" \""_qs + block.text() +
                                   u"\" spans y "_qs + QString::number(line.top()) + u".."_qs +
                                   QString::number(line.bottom()) + u", shown 0.."_qs + QString::number(shown.bottom()))
                                      .toStdString());
        }
    }
}

}  // namespace

// Gives one message for each misfit found and an empty list when there is none. Labels, push
// buttons, radio groups and memos are measured, each by its own rule; other controls are passed
// over.
std::vector<std::string> ClippedTexts(TForm* form)
{
    std::vector<std::string> clipped;
    // The room is the width left for the text alone, while the font's height is held against the
    // whole widget. An exact fit passes: a text 80 wide in a room of 80 is accepted, one of 80.5
    // is reported.
    auto check = [&](QWidget* w, const QString& text, qreal room) {
        QFontMetricsF metrics(w->font(), w);
        if (metrics.horizontalAdvance(text) > room || metrics.height() > w->height())
            clipped.push_back(w->metaObject()->className() + (" " + text.toStdString()));
    };
    for (TControl* control : TCoreAccess::Controls(*form)) {
        QWidget* w = MadeWidget(control);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            check(label, label->text(), label->width());
            // The label's x is relative to its parent, so the parent's width is the right edge to
            // compare with.
            if (label->x() < 0 || label->x() + label->width() > label->parentWidget()->width())
                clipped.push_back("QLabel past the window's edge " + label->text().toStdString());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // The margin is taken off on both sides: a button 75 wide with a margin of 6 leaves
            // 63. The caption is unescaped before measuring, since a doubled "&" is painted as
            // one.
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            check(button, FromUtf16(UnescapeAmpersands(button->text().toStdU16String())), button->width() - 2 * margin);
        } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            for (QRadioButton* item : RadioItems(group)) {
                // The text starts after the indicator and its spacing.
                const QStyle* style = item->style();
                const int indent = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, item) +
                                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, item);
                check(item, FromUtf16(UnescapeAmpersands(item->text().toStdU16String())), item->width() - indent);
                if (item->x() + item->width() > w->width()) clipped.push_back("QRadioButton outside its group");
            }
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            CheckMemo(edit, clipped);
        }
    }
    return clipped;
}

}  // namespace Inspector
