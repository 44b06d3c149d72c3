/*
 * Holds the state of windows and of the application, and tells the screen side about changes to
 * it. Setting a form's property stores the value and then reports the change to the form's peer;
 * without a backend there is no peer, and the state works alone. What the player does comes in
 * through the Player functions, which check that input is allowed before they act. Run shows the
 * main window and hands control to one message loop, Terminate ends it, and the application's
 * destructor takes down the forms.
 */
#include <algorithm>

#include "platform/core/Access.h"
#include "platform/core/Boxes.h"
#include "platform/core/Hooks.h"
#include "platform/core/Peers.h"
#include "platform/core/Platform.h"
#include "platform/core/Player.h"

// ---- Peers, made late (Backend.h)

void TCoreAccess::MakeWindow(TForm& form)
{
    // Does nothing without a backend or for a window already made, so it may be called whenever a
    // window is needed.
    if (CurrentBackend() && !form.peer_) form.peer_ = MakePeer(form);
}

void TCoreAccess::MakeControls(TForm& form)
{
    MakeWindow(form);
    if (!CurrentBackend() || form.controlsMade_) return;
    // Set before the loop, so that a second call, even one made during the loop, does not make the
    // controls again.
    form.controlsMade_ = true;
    for (TControl* control : form.controls_) MakeControl(*control);
}

// ---- TForm

TForm::TForm(TComponent* owner)
    : TComponent(owner),
      Caption([this] { return caption_; },
              [this](const AnsiString& text) {
                  // Stored before the report, because the report carries no value: the peer reads
                  // the new one back from the form.
                  caption_ = text;
                  Changed(TChange::Caption);
              }),
      Left([this] { return left_; },
           [this](const int& v) {
               left_ = v;
               Changed(TChange::Bounds);
           }),
      Top([this] { return top_; },
          [this](const int& v) {
              top_ = v;
              Changed(TChange::Bounds);
          }),
      ClientWidth([this] { return clientWidth_; },
                  [this](const int& v) {
                      clientWidth_ = v;
                      Changed(TChange::Bounds);
                  }),
      ClientHeight([this] { return clientHeight_; },
                   [this](const int& v) {
                       clientHeight_ = v;
                       Changed(TChange::Bounds);
                   }),
      BorderStyle([this] { return borderStyle_; },
                  [this](const TBorderStyle& v) {
                      borderStyle_ = v;
                      Changed(TChange::FrameStyle);
                  }),
      FormStyle([this] { return formStyle_; },
                [this](const TFormStyle& v) {
                    formStyle_ = v;
                    Changed(TChange::FrameStyle);
                }),
      Font([this] { return font_; },
           [this](const TFont& f) {
               font_ = f;
               Changed(TChange::Font);
           }),
      Enabled([this] { return enabled_; },
              [this](const bool& v) {
                  if (v == enabled_) return;
                  enabled_ = v;
                  Changed(TChange::Enabled);
              }),
      Visible([this] { return visible_; },
              [this](const bool& v) {
                  if (v == visible_) return;
                  visible_ = v;
                  Changed(TChange::Visible);
              }),
      Handle([this] { return reinterpret_cast<HWND>(this); })
{
}

TForm::~TForm()
{
    // The controls' peers belong inside the window's: they go first.
    if (peer_) peer_->Changed(TChange::Destroying);
    // The window's peer has been told by now, so a control's peer that goes here leaves its widget
    // to the window.
    DestroyComponents();
    peer_.reset();
}

// A handle is the form's own address, so this undoes the cast in Handle. It checks nothing: the
// form must still exist.
TForm* TForm::FromHandle(HWND handle) { return reinterpret_cast<TForm*>(handle); }

void TForm::Changed(TChange what) const
{
    if (peer_) peer_->Changed(what);
}

void TForm::Show()
{
    TCoreAccess::MakeControls(*this);
    // Set directly rather than through Visible, so that the peer hears Shown, and hears it even if
    // the form was visible already.
    visible_ = true;
    Changed(TChange::Shown);
}

void TForm::Hide() { Visible = false; }

void TForm::Close()
{
    // OnClose may change the action. With caNone the window stays; with another value the main
    // window ends the program and any other window is hidden.
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this) Application->Terminate();
    else Hide();
}

void TForm::DoCreate()
{
    try {
        if (OnCreate) OnCreate(this);
    } catch (const Exception& e) {
        Application->ShowException(&e);
    }
}

void TForm::DoDestroy()
{
    if (OnDestroy) OnDestroy(this);
}

std::vector<TControl*> TabOrdered(const TForm& form)
{
    std::vector<TControl*> controls;
    for (TControl* control : TCoreAccess::Controls(form))
        if (control->TabOrder() >= 0) controls.push_back(control);
    // Stable, so controls of equal order keep their place among each other: orders 2, 0, 2 come
    // out as the second, first and third control.
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return controls;
}

// ---- What the player does

bool TakesInput(const TControl& control)
{
    const TForm* form = TCoreAccess::Form(control);
    return control.Enabled() && control.Visible() && form && form->Enabled() && form->Visible() && !BoxIsOpen();
}

void PlayerClick(TButton& button)
{
    if (TakesInput(button)) RunHandler([&button] { button.Click(); });
}

void PlayerChoose(TRadioGroup& group, int index)
{
    if (TakesInput(group) && index >= 0 && index < group.Items->Count()) group.ItemIndex = index;
}

void PlayerClose(TForm& form)
{
    // A disabled window, like the main one behind the shipping window, or
    // any window behind a box, cannot be closed by the player.
    if (form.Enabled() && !BoxIsOpen()) RunHandler([&form] { form.Close(); });
}

// ---- TApplication

TApplication::TApplication()
    : TComponent(nullptr),
      Title([this] { return title_; }, [this](const AnsiString& text) { title_ = text; })
{
}

TApplication::~TApplication()
{
    // Goes first, since an OnDestroy handler may still post tasks, which are then dropped below.
    DestroyForms();
    // Events of a run that has ended go with it.
    ForgetPosted();
}

void TApplication::Initialize() {}  // see Forms.h

void TApplication::Run()
{
    // The naming box, still open, is answered before the main window shows.
    if (BoxIsOpen()) {
        // The main window is looked up when the task runs, not now, and the task waits until the
        // box has closed.
        PostToMessageLoop([] {
            if (TForm* main = Application->MainForm()) main->Show();
        });
    } else if (TForm* main = MainForm()) {
        main->Show();
    }
    // The program may have been ended before its loop began, for example from OnCreate; no loop is
    // entered then.
    if (terminated_) return;
    loopEntered_ = true;
    if (Hooks().messageLoop) return Hooks().messageLoop();
    // A system with a loop of its own may return at once; the program then
    // goes on in that loop (Backend.h).
    if (TBackend* backend = CurrentBackend()) return backend->RunMessageLoop();
    // No system to bring events: what was posted is all there is.
    RunPostedTasks();
}

void TApplication::Terminate()
{
    if (terminated_) return;
    terminated_ = true;
    // Where the test seam runs the loop itself, the seam ends it.
    if (TBackend* backend = CurrentBackend(); backend && !Hooks().messageLoop) backend->Terminate();
}

void TApplication::ShowException(const Exception* exception)
{
    AnsiString message = exception->Message;
    // The last byte counts as a full stop only if it is a character of its own. "Disk full"
    // becomes "Disk full.", and an empty message becomes ".".
    std::size_t last = message.empty() ? 0 : message.size() - 1;
    if (message.empty() || ByteType(message, last) != mbSingleByte || message[last] != '.') message += '.';
    OpenBox({TBoxKind::Error, MainForm(), title_, message, {}, nullptr, 0});
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        // Off the list before its handler runs, so the list holds no form that is being deleted.
        // The forgetters_ entries go in step, one for each form, so both lists must have the same
        // length.
        forms_.pop_back();
        form->DoDestroy();
        delete form;
        forgetters_.back()();
        forgetters_.pop_back();
    }
}
