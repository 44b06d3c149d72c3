/*
 * Lets a test drive the program as a player would and look at what its widgets show. A test calls
 * StartApplication first and StopApplication last, with Reset between cases. Scripted answers,
 * random values and the clock lie in the one SeamState, which other parts of the platform read.
 * Input is sent to the widgets as Qt events, and an exception left in `pending` meanwhile is
 * rethrown to the test once the event has been delivered. Modal boxes block their caller, so
 * scripts for them are queued on timers beforehand.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/TestSeam.h"
#include "platform/qt/Seam.h"
#include "platform/qt/Startup.h"
#include "platform/qt/Widgets.h"

SeamState& Seam()
{
    static SeamState state;
    return state;
}

namespace TestSeam {

namespace {

void RethrowPending()
{
    // The exchange empties the slot before throwing, so one failure is reported once.
    if (auto pending = std::exchange(Seam().pending, nullptr)) std::rethrow_exception(pending);
}

// Clicks the middle of a button, or the circle of a radio item.
void Click(QWidget* widget)
{
    QPointF pos = QRectF(widget->rect()).center();
    // A radio button reacts only over its circle and caption, and the middle of a wide item may
    // lie beyond both.
    if (qobject_cast<QRadioButton*>(widget)) pos.setX(6);
    QPointF global = widget->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    RethrowPending();
}

std::vector<QRadioButton*> RadioButtons(TRadioGroup* group)
{
    std::vector<QRadioButton*> buttons;
    // Children come in the order they were added, which makes a position here the item's index.
    for (QObject* child : group->Widget().widget->children())
        if (auto* button = qobject_cast<QRadioButton*>(child)) buttons.push_back(button);
    return buttons;
}

}  // namespace

void StartApplication(int& argc, char** argv)
{
    StartPlatform(argc, argv);
    Seam().enabled = true;
}

void StopApplication()
{
    // Reset uses the Application object, which StopPlatform destroys, so it has to run first.
    Reset();
    Seam().enabled = false;
    StopPlatform();
}

void Reset()
{
    // The forms go first, so whatever their destruction still records in the seam is cleared
    // below.
    Application->DestroyForms();
    Application->terminated_ = false;
    Application->title_.clear();
    SeamState& seam = Seam();
    seam.answers.clear();
    seam.boxes.clear();
    seam.randomScripted = false;
    seam.randomValues.clear();
    seam.randomDraws = 0;
    seam.seeds.clear();
    seam.clock.reset();
    seam.realBoxes = false;
    seam.pending = nullptr;
}

// Text and button answers share one queue, which keeps the order they were given in across both
// kinds.
void AnswerInputBox(std::optional<std::u16string> typed) { Seam().answers.emplace_back(std::move(typed)); }
void AnswerMessageBox(int result) { Seam().answers.emplace_back(result); }
std::size_t PendingAnswers() { return Seam().answers.size(); }

const std::vector<ShownBox>& ShownBoxes() { return Seam().boxes; }
void ClearShownBoxes() { Seam().boxes.clear(); }

void ScriptRandom(std::vector<int> values)
{
    // Scripting holds even for an empty list: the next RandomInt then throws Unanswered. New
    // values replace any left over.
    Seam().randomScripted = true;
    Seam().randomValues.assign(values.begin(), values.end());
}
void UnscriptRandom()
{
    Seam().randomScripted = false;
    Seam().randomValues.clear();
}
std::size_t RandomDraws() { return Seam().randomDraws; }
std::vector<std::uint32_t> Seeds() { return Seam().seeds; }

void FixClock(std::int64_t seconds) { Seam().clock = seconds; }

void UserClick(TControl* control) { Click(control->Widget().widget); }

void UserClickItem(TRadioGroup* group, int index)
{
    auto buttons = RadioButtons(group);
    // An index out of range, negative ones included, throws std::out_of_range.
    Click(buttons.at(static_cast<std::size_t>(index)));
}

void UserKey(TControl* control, int qtKey)
{
    QWidget* target = control->Widget().widget;
    // Keys meant for a radio group go to its checked item, as the keyboard focus would be there;
    // with none checked the group box itself gets them.
    if (auto* group = dynamic_cast<TRadioGroup*>(control))
        for (QRadioButton* button : RadioButtons(group))
            if (button->isChecked()) target = button;
    // Qt gives a widget the focus only in the active window, so the window is activated first.
    QApplication::setActiveWindow(target->window());
    target->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    RethrowPending();
}

void UserCloseWindow(TForm* form)
{
    QCloseEvent event;
    QApplication::sendEvent(form->Impl().widget, &event);
    RethrowPending();
}

void UserEditMemo(TMemo* memo, const std::u16string& text)
{
    static_cast<QPlainTextEdit*>(memo->Widget().widget)->setPlainText(Typed(text));
}

std::u16string ShownText(TControl* control)
{
    QWidget* w = control->Widget().widget;
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdU16String();
    // Captions double an ampersand to keep Qt from reading it as a shortcut mark; "A && B" is
    // reported as "A & B". text() returns a copy, so the button keeps its own caption.
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text().replace(u"&&"_qs, u"&"_qs).toStdU16String();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title().replace(u"&&"_qs, u"&"_qs).toStdU16String();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText().toStdU16String();
    return {};
}

std::string ResolvedFontFamily(TControl* control)
{
    // QFontInfo tells the family Qt really found, which may differ from the one asked for
    // (RequestedFontFamily).
    return QFontInfo(control->Widget().widget->font()).family().toStdString();
}

Geometry ClientGeometry(TForm* form)
{
    QWidget* w = form->Impl().widget;
    return {w->x(), w->y(), w->width(), w->height()};
}

bool IsStayOnTop(TForm* form) { return form->Impl().widget->windowFlags() & Qt::WindowStaysOnTopHint; }

bool IsFixedSize(TForm* form)
{
    QWidget* w = form->Impl().widget;
    // A window is fixed when its smallest and largest sizes agree, leaving no room to resize.
    return w->minimumSize() == w->maximumSize();
}

bool HasIcon(TForm* form) { return !form->Impl().widget->windowIcon().isNull(); }

std::vector<int> IconSizes(TForm* form)
{
    std::vector<int> sizes;
    // Only square sizes count, each given by its one side, smallest first.
    for (QSize size : form->Impl().widget->windowIcon().availableSizes())
        if (size.width() == size.height()) sizes.push_back(size.width());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

std::vector<Geometry> RadioItemGeometry(TRadioGroup* group)
{
    std::vector<Geometry> result;
    for (QRadioButton* button : RadioButtons(group)) {
        QRect r = button->geometry();
        result.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return result;
}

void WhenMessageLoopRuns(std::function<void()> script)
{
    // The zero timer fires when events are next processed, so a script set before the loop starts
    // runs inside it.
    QTimer::singleShot(0, [script = std::move(script)] { RunHandler(script); });
}

void UseRealBoxes(bool real) { Seam().realBoxes = real; }

bool BoxIsOpen();

void WhenBoxOpens(std::function<void()> whileOpen)
{
    // Should no box open, the script must not run later, in another test,
    // against a scope that has gone: it is dropped and the test told.
    QTimer::singleShot(0, [whileOpen = std::move(whileOpen)] {
        // By the time the timer fires, a box opened after this call is running its own event loop.
        // The failure is stored, not thrown, because an exception must not pass through Qt's event
        // handling; the next RethrowPending raises it.
        if (BoxIsOpen())
            whileOpen();
        else
            Seam().pending = std::make_exception_ptr(Unanswered("WhenBoxOpens: no box opened"));
    });
}

namespace {

QDialog* ActiveBox() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

std::vector<QAbstractButton*> BoxButtons()
{
    std::vector<QAbstractButton*> buttons;
    if (QDialog* box = ActiveBox())
        if (auto* row = box->findChild<QDialogButtonBox*>())
            for (QAbstractButton* button : row->buttons()) buttons.push_back(button);
    // Sorting by screen position gives indexes that count from the left, whatever order the button
    // row lists them in. ActiveBoxButtons and ActiveBoxClick share this order. Without an open box
    // the list is empty.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    return buttons;
}

}  // namespace

std::vector<std::u16string> ActiveBoxButtons()
{
    std::vector<std::u16string> texts;
    for (QAbstractButton* button : BoxButtons()) texts.push_back(button->text().toStdU16String());
    return texts;
}

bool BoxIsOpen() { return ActiveBox() && ActiveBox()->isVisible(); }

void ActiveBoxKey(int qtKey)
{
    // Needs an open box. Until something in it has the focus, the box itself receives the key.
    QDialog* box = ActiveBox();
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void ActiveBoxCloseButton()
{
    QCloseEvent event;
    QApplication::sendEvent(ActiveBox(), &event);
}

void ActiveBoxClick(int buttonIndex) { BoxButtons().at(static_cast<std::size_t>(buttonIndex))->click(); }

void ActiveBoxType(const std::u16string& text)
{
    ActiveBox()->findChild<QLineEdit*>()->setText(Typed(text));
}

void ProcessEvents()
{
    // Posted events are delivered first, then timers and window events get their turn, and a
    // failure stored by either is rethrown last.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    RethrowPending();
}

}  // namespace TestSeam
