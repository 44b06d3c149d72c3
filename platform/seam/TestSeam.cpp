// The test seam: fills the platform's hooks (platform/qt/Hooks.h) with the
// scripted answers, random values and clock, and records every box asked for.
#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <deque>
#include <variant>
#include <QWindow>

#include "platform/TestSeam.h"
#include "platform/qt/AppIcon.h"
#include "platform/qt/Hooks.h"
#include "platform/qt/OneLine.h"
#include "platform/qt/Startup.h"
#include "platform/qt/Text.h"
#include "platform/qt/Widgets.h"

namespace {

struct SeamState {
    std::deque<std::variant<std::optional<std::u16string>, int>> answers;
    std::vector<TestSeam::ShownBox> boxes;
    bool randomScripted = false;
    std::deque<int> randomValues;
    std::size_t randomDraws = 0;
    std::vector<std::uint32_t> seeds;
    std::exception_ptr pending;  // thrown inside a Qt event, rethrown to the test
};

SeamState& Seam()
{
    static SeamState state;
    return state;
}

// Text a test types, kept whole: QString::fromStdU16String would drop a
// leading U+FEFF as if it were a byte-order mark.
QString Typed(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

template <class T>
T NextAnswer(const char* what)
{
    auto& answers = Seam().answers;
    if (answers.empty() || !std::holds_alternative<T>(answers.front()))
        throw TestSeam::Unanswered(std::string("no scripted answer for the ") + what);
    T answer = std::get<T>(answers.front());
    answers.pop_front();
    return answer;
}

int ScriptedMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    Seam().boxes.push_back({TestSeam::BoxKind::Message, caption, text, type, owner, {}});
    return NextAnswer<int>("message box");
}

AnsiString ScriptedInputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText)
{
    Seam().boxes.push_back({TestSeam::BoxKind::Input, caption, prompt, 0, nullptr, defaultText});
    auto typed = NextAnswer<std::optional<std::u16string>>("input box");
    // Whichever way the name arrives, it keeps to one line.
    return typed ? FromQt(OneLine(Typed(*typed))) : defaultText;
}

// Every draw is counted, scripted or not.
std::optional<int> ScriptedRandomInt()
{
    SeamState& seam = Seam();
    ++seam.randomDraws;
    if (!seam.randomScripted) return std::nullopt;
    if (seam.randomValues.empty()) throw TestSeam::Unanswered("scripted random values used up");
    int value = seam.randomValues.front();
    seam.randomValues.pop_front();
    return value;
}

void AnswerBoxesFromScript(bool scripted)
{
    Hooks().messageBox = scripted ? ScriptedMessageBox : nullptr;
    Hooks().inputBox = scripted ? ScriptedInputBox : nullptr;
}

void FillHooks()
{
    AnswerBoxesFromScript(true);
    Hooks().errorBox = [](const AnsiString& caption, const AnsiString& message) {
        Seam().boxes.push_back({TestSeam::BoxKind::Error, caption, message, MB_OK | MB_ICONERROR, nullptr, {}});
    };
    Hooks().randomInt = ScriptedRandomInt;
    Hooks().seeded = [](std::uint32_t seed) { Seam().seeds.push_back(seed); };
    Hooks().escapedFault = [](std::exception_ptr fault) { Seam().pending = fault; };
}

}  // namespace

namespace TestSeam {

namespace {

void RethrowPending()
{
    if (auto pending = std::exchange(Seam().pending, nullptr)) std::rethrow_exception(pending);
}

// Clicks the middle of a button, or the circle of a radio item.
void Click(QWidget* widget)
{
    QPointF pos = QRectF(widget->rect()).center();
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
    for (QObject* child : group->Widget().widget->children())
        if (auto* button = qobject_cast<QRadioButton*>(child)) buttons.push_back(button);
    return buttons;
}

}  // namespace

void StartApplication(int& argc, char** argv)
{
    StartPlatform(argc, argv);
    FillHooks();
}

void StopApplication()
{
    Reset();
    Hooks() = {};
    StopPlatform();
}

void Reset()
{
    // A fresh application object, as at start: no windows, no title, not
    // terminated.
    delete Application;
    Application = new TApplication();
    Seam() = {};
    Hooks().clock = nullptr;
    AnswerBoxesFromScript(true);
}

void AnswerInputBox(std::optional<std::u16string> typed) { Seam().answers.emplace_back(std::move(typed)); }
void AnswerMessageBox(int result) { Seam().answers.emplace_back(result); }
std::size_t PendingAnswers() { return Seam().answers.size(); }

const std::vector<ShownBox>& ShownBoxes() { return Seam().boxes; }
void ClearShownBoxes() { Seam().boxes.clear(); }

void ScriptRandom(std::vector<int> values)
{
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

void FixClock(std::int64_t seconds)
{
    Hooks().clock = [seconds] { return seconds; };
}

void UserClick(TControl* control) { Click(control->Widget().widget); }

void UserClickItem(TRadioGroup* group, int index)
{
    auto buttons = RadioButtons(group);
    Click(buttons.at(static_cast<std::size_t>(index)));
}

void UserKey(TControl* control, int qtKey)
{
    QWidget* target = control->Widget().widget;
    if (auto* group = dynamic_cast<TRadioGroup*>(control))
        for (QRadioButton* button : RadioButtons(group))
            if (button->isChecked()) target = button;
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
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text().replace(u"&&"_qs, u"&"_qs).toStdU16String();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title().replace(u"&&"_qs, u"&"_qs).toStdU16String();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return edit->toPlainText().toStdU16String();
    return {};
}

std::string ResolvedFontFamily(TControl* control)
{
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
    return w->minimumSize() == w->maximumSize();
}

bool HasIcon(TForm* form) { return !form->Impl().widget->windowIcon().isNull(); }

std::vector<int> IconSizes(TForm* form)
{
    std::vector<int> sizes;
    for (QSize size : form->Impl().widget->windowIcon().availableSizes())
        if (size.width() == size.height()) sizes.push_back(size.width());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

std::string IconDifference(TForm* form)
{
    QIcon shown = form->Impl().widget->windowIcon(), read = ReadAppIcon();
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    const QIcon::State states[] = {QIcon::Off, QIcon::On};
    for (QIcon::Mode mode : modes)
        for (QIcon::State state : states) {
            std::string at = "mode " + std::to_string(mode) + ", state " + std::to_string(state);
            if (shown.availableSizes(mode, state) != read.availableSizes(mode, state)) return at + ": sizes";
            for (int n : {1, 12, 16, 20, 24, 32, 40, 48, 64, 96, 128, 200, 256, 512}) {
                QSize size(n, n);
                std::string where = at + ", size " + std::to_string(n);
                if (shown.actualSize(size, mode, state) != read.actualSize(size, mode, state)) return where + ": actual size";
                if (shown.pixmap(size, mode, state).toImage() != read.pixmap(size, mode, state).toImage())
                    return where + ": pixels";
            }
        }
    return {};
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
    QTimer::singleShot(0, [script = std::move(script)] { RunHandler(script); });
}

void UseRealBoxes(bool real)
{
    AnswerBoxesFromScript(!real);
}

bool BoxIsOpen();

void WhenBoxOpens(std::function<void()> whileOpen)
{
    // Should no box open, the script must not run later, in another test,
    // against a scope that has gone: it is dropped and the test told.
    QTimer::singleShot(0, [whileOpen = std::move(whileOpen)] {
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

std::string DesktopFileName() { return QGuiApplication::desktopFileName().toStdString(); }

std::u16string WindowTitle(TForm* form)
{
    QWindow* window = form->Impl().widget->windowHandle();
    return window ? window->title().toStdU16String() : std::u16string();
}

namespace {

bool TransientFor(QWidget* widget, TForm* parent)
{
    QWindow* window = widget->windowHandle();
    QWindow* parentWindow = parent->Impl().widget->windowHandle();
    return window && parentWindow && window->transientParent() == parentWindow;
}

}  // namespace

bool IsTransientFor(TForm* form, TForm* parent) { return TransientFor(form->Impl().widget, parent); }

bool WaitUntilExposed(TForm* form)
{
    QDeadlineTimer deadline(5000);
    QTimer tick;  // wakes the wait below now and then
    tick.start(50);
    QWindow* window = form->Impl().widget->windowHandle();
    while (window && !window->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    RethrowPending();
    return window && window->isExposed();
}

std::u16string ActiveBoxTitle()
{
    QWindow* window = ActiveBox()->windowHandle();
    return window ? window->title().toStdU16String() : std::u16string();
}

bool ActiveBoxIsTransientFor(TForm* parent) { return TransientFor(ActiveBox(), parent); }

Modality ActiveBoxModality()
{
    QWindow* window = ActiveBox()->windowHandle();
    switch (window ? window->modality() : Qt::NonModal) {
    case Qt::ApplicationModal: return Modality::Application;
    case Qt::WindowModal: return Modality::Window;
    default: return Modality::None;
    }
}

void ProcessEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    RethrowPending();
}

void FocusedKey(int qtKey, int modifiers)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QPointer<QWidget> target = QApplication::focusWidget();
    if (!target) throw std::logic_error("FocusedKey: nothing has the keyboard focus");
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // The text a keyboard sends with the key: a text edit types it.
    const QString text = qtKey == Qt::Key_Space                              ? u" "_qs
                         : qtKey == Qt::Key_Tab                              ? u"\t"_qs
                         : qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ? u"\r"_qs
                                                                             : QString();
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(target, &press);
    // The press may have closed a box or a window; the release goes where it can.
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(target, &release);
    }
    RethrowPending();
}

Focus FocusedControl(TForm* form)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return {nullptr, -1};
    for (TControl* control : form->Impl().controls) {
        QWidget* widget = control->Widget().widget;
        if (focus != widget && !widget->isAncestorOf(focus)) continue;
        int item = -1;
        if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            auto buttons = RadioButtons(group);
            auto at = std::find(buttons.begin(), buttons.end(), focus);
            if (at != buttons.end()) item = static_cast<int>(at - buttons.begin());
        }
        return {control, item};
    }
    return {nullptr, -1};
}

void SetClipboardText(const std::u16string& text) { QGuiApplication::clipboard()->setText(Typed(text)); }

namespace {

AccessibleNode ReadAccessible(QAccessibleInterface* iface, int depth)
{
    AccessibleNode node;
    if (!iface) return node;
    node.role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role());
    node.name = iface->text(QAccessible::Name).toStdU16String();
    node.description = iface->text(QAccessible::Description).toStdU16String();
    if (depth > 0)
        for (int i = 0; i < iface->childCount(); ++i) node.children.push_back(ReadAccessible(iface->child(i), depth - 1));
    return node;
}

// Every line of every paragraph of the memo lies inside what it shows.
void CheckMemo(QPlainTextEdit* edit, std::vector<std::string>& clipped)
{
    QRect shown = edit->viewport()->rect();
    int number = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        ++number;
        QTextCursor cursor(block);
        edit->cursorRect(cursor);  // lays the block out
        for (int k = 0; k < block.layout()->lineCount(); ++k) {
            cursor.setPosition(block.position() + block.layout()->lineAt(k).textStart());
            QRect line = edit->cursorRect(cursor);
            if (line.top() < shown.top() || line.bottom() > shown.bottom())
                clipped.push_back((u"memo line "_qs + QString::number(number) + u" \""_qs + block.text() +
                                   u"\" spans y "_qs + QString::number(line.top()) + u".."_qs +
                                   QString::number(line.bottom()) + u", shown 0.."_qs + QString::number(shown.bottom()))
                                      .toStdString());
        }
    }
}

// Deep enough for a window's controls and their items.
constexpr int AccessibleDepth = 3;

Grab ToGrab(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Grab grab{image.width(), image.height(), pixmap.devicePixelRatio(), {}};
    grab.pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        grab.pixels.insert(grab.pixels.end(), row, row + image.width());
    }
    return grab;
}

}  // namespace

AccessibleNode AccessibleTree(TForm* form)
{
    return ReadAccessible(QAccessible::queryAccessibleInterface(form->Impl().widget), AccessibleDepth);
}

AccessibleNode AccessibleTree(TControl* control)
{
    return ReadAccessible(QAccessible::queryAccessibleInterface(control->Widget().widget), AccessibleDepth - 1);
}

Grab GrabWindow(TForm* form) { return ToGrab(form->Impl().widget->grab()); }

Grab GrabControl(TControl* control) { return ToGrab(control->Widget().widget->grab()); }

std::vector<std::string> ClippedTexts(TForm* form)
{
    std::vector<std::string> clipped;
    auto check = [&](QWidget* w, const QString& text, qreal room) {
        QFontMetricsF metrics(w->font(), w);
        if (metrics.horizontalAdvance(text) > room || metrics.height() > w->height())
            clipped.push_back(w->metaObject()->className() + (" " + text.toStdString()));
    };
    for (TControl* control : form->Impl().controls) {
        QWidget* w = control->Widget().widget;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            check(label, label->text(), label->width());
            if (label->x() < 0 || label->x() + label->width() > label->parentWidget()->width())
                clipped.push_back("QLabel past the window's edge " + label->text().toStdString());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            check(button, button->text().replace(u"&&"_qs, u"&"_qs), button->width() - 2 * margin);
        } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            for (QRadioButton* item : RadioButtons(group)) {
                // The text starts after the indicator and its spacing.
                const QStyle* style = item->style();
                const int indent = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, item) +
                                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, item);
                check(item, item->text().replace(u"&&"_qs, u"&"_qs), item->width() - indent);
                if (item->x() + item->width() > w->width()) clipped.push_back("QRadioButton outside its group");
            }
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            CheckMemo(edit, clipped);
        }
    }
    return clipped;
}

}  // namespace TestSeam
