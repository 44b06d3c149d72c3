/*
 * Implements the forms and the application object on top of Qt. Most form properties have no copy
 * of their own but read and write the window's widget; the border style, form style and font are
 * kept in the form's TFormImpl. A click on the close box goes through RunHandler to Close, which
 * asks OnClose and then hides the form or, for the main form, ends the loop that Run started.
 * Exceptions thrown by handlers end up in ShowException, reached through the global Application.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QWindow>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/qt/Accessible.h"
#include "platform/qt/Hooks.h"
#include "platform/qt/Text.h"
#include "platform/qt/Widgets.h"

// Show and Close allow for this being null, but reporting an exception does not, so it must be set
// before any handler runs.
TApplication* Application = nullptr;

namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : form_(form) {}

protected:
    // The close box: a disabled window, like one behind a modal box or the
    // shipping window, cannot be closed by the player.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        // The call goes through RunHandler because Qt's event dispatch is not made for exceptions
        // to pass through it.
        if (isEnabled()) RunHandler([this] { form_->Close(); });
    }

private:
    TForm* form_;
};

void ApplyWindowFlags(TFormImpl& impl)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (impl.borderStyle != bsDialog) flags |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    if (impl.formStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    // Setting the flags hides a window that is on screen, so its state is read beforehand and it
    // is shown again afterwards.
    bool visible = impl.widget->isVisible();
    impl.widget->setWindowFlags(flags);
    // A plain top-level widget would tell a screen reader nothing of being a window.
    SetAccessibleRole(impl.widget, impl.borderStyle == bsDialog ? QAccessible::Dialog : QAccessible::Window);
    if (visible) impl.widget->show();
}

// Only a sizeable frame can be resized.
void ApplyClientSize(TFormImpl& impl, int width, int height)
{
    if (impl.borderStyle == bsSizeable) {
        // A former fixed size lives on as equal minimum and maximum, and resize would be held to
        // it, so both limits are opened first.
        impl.widget->setMinimumSize(0, 0);
        impl.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        impl.widget->resize(width, height);
    } else {
        impl.widget->setFixedSize(width, height);
    }
}

}  // namespace

// The properties are pairs of lambdas that reach the window through impl_. Its widget is only made
// in the constructor's body, so no property may be used before that.
TForm::TForm(TComponent* owner)
    : TComponent(owner),
      Caption([this] { return FromQt(impl_->widget->windowTitle()); },
              [this](const AnsiString& text) { impl_->widget->setWindowTitle(ToQt(text)); }),
      Left([this] { return impl_->widget->x(); }, [this](const int& v) { impl_->widget->move(v, impl_->widget->y()); }),
      Top([this] { return impl_->widget->y(); }, [this](const int& v) { impl_->widget->move(impl_->widget->x(), v); }),
      ClientWidth([this] { return impl_->widget->width(); },
                  [this](const int& v) { ApplyClientSize(*impl_, v, impl_->widget->height()); }),
      ClientHeight([this] { return impl_->widget->height(); },
                   [this](const int& v) { ApplyClientSize(*impl_, impl_->widget->width(), v); }),
      BorderStyle([this] { return impl_->borderStyle; },
                  [this](const TBorderStyle& v) {
                      // The new style is stored first because both calls below read it from impl_.
                      // The window keeps its current size; only whether that size is fixed can
                      // change.
                      impl_->borderStyle = v;
                      ApplyWindowFlags(*impl_);
                      ApplyClientSize(*impl_, impl_->widget->width(), impl_->widget->height());
                  }),
      FormStyle([this] { return impl_->formStyle; },
                [this](const TFormStyle& v) {
                    impl_->formStyle = v;
                    ApplyWindowFlags(*impl_);
                }),
      Font([this] { return impl_->font; },
           [this](const TFont& f) {
               impl_->font = f;
               ApplyFont(impl_->widget, f);
           }),
      Enabled([this] { return impl_->widget->isEnabled(); }, [this](const bool& v) { impl_->widget->setEnabled(v); }),
      Visible([this] { return impl_->widget->isVisible(); }, [this](const bool& v) { impl_->widget->setVisible(v); }),
      Handle([this] { return reinterpret_cast<HWND>(this); }, [](const HWND&) {}),
      impl_(std::make_unique<TFormImpl>())
{
    impl_->widget = new FormWidget(this);
    ApplyWindowFlags(*impl_);
}

TForm::~TForm()
{
    // The controls' widgets are children of the window's widget: they go first.
    DestroyComponents();
    delete impl_->widget;
}

// A handle is simply the form's own address, as the Handle property returns it, so it may be
// turned back only while that form exists.
TForm* TForm::FromHandle(HWND handle) { return reinterpret_cast<TForm*>(handle); }

namespace {

// The controls' tab stops, in their tab order.
std::vector<QWidget*> TabChain(const TFormImpl& form)
{
    // A negative tab order keeps a control out of the chain altogether.
    std::vector<TControl*> controls;
    for (TControl* control : form.controls)
        if (control->TabOrder() >= 0) controls.push_back(control);
    // The sort is stable, so controls with equal tab orders keep their order in the form's list:
    // A, B, C with 1, 0, 1 come out as B, A, C.
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<QWidget*> stops;
    for (TControl* control : controls)
        for (QWidget* stop : control->Widget().TabStops()) stops.push_back(stop);
    return stops;
}

}  // namespace

void ApplyTabChain(TFormImpl& form)
{
    std::vector<QWidget*> stops = TabChain(form);
    // Linked front to back in overlapping pairs, since each call sets only what follows one
    // widget.
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void TForm::Show()
{
    ApplyTabChain(*impl_);
    // The window opens with the focus on its first tab stop.
    if (!impl_->widget->focusWidget())
        for (QWidget* stop : TabChain(*impl_))
            if ((stop->focusPolicy() & Qt::TabFocus) && stop->isEnabled() && !stop->isHidden()) {
                // Children of a window not yet shown are all invisible, so the search asks
                // isHidden, which is true only for those hidden explicitly. The search is skipped
                // when the window still remembers a focused child from before.
                stop->setFocus(Qt::OtherFocusReason);
                break;
            }
    // Any other window belongs to the main one, as on Windows: the desktop
    // keeps it above the main window (Wayland has no stay-on-top otherwise).
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (main && main != this) {
        // Asking for winId creates the native window, without which windowHandle would return
        // null. The link is made before the window is shown.
        main->impl_->widget->winId();
        impl_->widget->winId();
        impl_->widget->windowHandle()->setTransientParent(main->impl_->widget->windowHandle());
    }
    impl_->widget->show();
    if (QGuiApplication::platformName() != u"offscreen"_qs) impl_->widget->raise();
    impl_->widget->activateWindow();
}

void TForm::Hide() { impl_->widget->hide(); }

void TForm::Close()
{
    // Hiding is the default when there is no OnClose handler or it leaves the action alone. The
    // handler gets the variable itself and can set caNone to keep the form open; any other value
    // closes it. Closing never deletes the form.
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TForm::DoCreate()
{
    try {
        // An Exception from OnCreate is reported here and goes no further, so the caller carries
        // on with the form. Other types pass through.
        if (OnCreate) OnCreate(this);
    } catch (const Exception& e) {
        Application->ShowException(&e);
    }
}

void TForm::DoDestroy()
{
    if (OnDestroy) OnDestroy(this);
}

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        // Anything that is not an Exception goes to the escapedFault hook if one is set; otherwise
        // it is thrown on unchanged.
        if (!Hooks().escapedFault) throw;
        Hooks().escapedFault(std::current_exception());
    }
}

// ---- TApplication

TApplication::TApplication()
    : TComponent(nullptr),
      Title([this] { return title_; },
            [this](const AnsiString& text) { title_ = text; })
{
}

TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {}

void TApplication::Run()
{
    if (TForm* main = MainForm()) main->Show();
    // Terminate may already have been called, while the forms were created or the main one shown.
    // No loop was running for it to end then, so the flag keeps one from starting.
    if (terminated_) return;
    running_ = true;
    QApplication::exec();
    running_ = false;
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Outside the loop Qt would remember the request and make the next
    // modal box return at once; Run checks the flag instead.
    if (running_) QApplication::exit(0);
}

void TApplication::ShowException(const Exception* exception)
{
    AnsiString message = exception->Message;
    // An empty message has no last byte, and size() - 1 would wrap round to a huge index. The test
    // below checks for empty first, so the 0 is not used as an index.
    std::size_t last = message.empty() ? 0 : message.size() - 1;
    // Gives the message a closing full stop unless it has one: "Not found" becomes "Not found.",
    // and an empty message becomes a lone stop. The last byte counts as a stop only if it is a
    // character by itself, not half of a double-byte one.
    if (message.empty() || ByteType(message, last) != mbSingleByte || message[last] != '.') message += '.';
    if (Hooks().errorBox) return Hooks().errorBox(title_, message);
    QMessageBox box(QMessageBox::Critical, ToQt(title_), ToQt(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::DestroyForms()
{
    // Works from the back of the list and looks at it afresh each time, so an OnDestroy handler
    // may change it. The form leaves the list before its handler runs, and is deleted only
    // afterwards, so the handler still finds its window and controls.
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        forms_.pop_back();
        form->DoDestroy();
        delete form;
    }
}
