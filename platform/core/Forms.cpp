#include <algorithm>
#include <cstdio>
#include <deque>
#include <stdexcept>

#include "platform/core/Access.h"
#include "platform/core/Backend.h"
#include "platform/core/Cp932.h"
#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"

TApplication* Application = nullptr;

namespace {

TBackend* backend = nullptr;

struct MessageLoopState {
    std::deque<std::function<void()>> posted;
    bool runScheduled = false;  // the backend will run the next posted task
    bool boxOpen = false;
};

MessageLoopState& Loop()
{
    static MessageLoopState loop;
    return loop;
}

// One posted task, as an event of its own; the next waits for the next
// turn of the system's loop, and all of them for an open box to close.
void RunNextPosted()
{
    MessageLoopState& loop = Loop();
    loop.runScheduled = false;
    if (loop.boxOpen || loop.posted.empty()) return;
    std::function<void()> task = std::move(loop.posted.front());
    loop.posted.pop_front();
    RunHandler(task);
    if (!loop.posted.empty() && !loop.boxOpen && !loop.runScheduled && backend) {
        loop.runScheduled = true;
        backend->Post(RunNextPosted);
    }
}

void SchedulePosted()
{
    MessageLoopState& loop = Loop();
    if (!backend || loop.boxOpen || loop.runScheduled || loop.posted.empty()) return;
    loop.runScheduled = true;
    backend->Post(RunNextPosted);
}

}  // namespace

// ---- Starting and ending

void StartCore(TBackend* withBackend)
{
    backend = withBackend;
    Application = new TApplication();
}

void StopCore()
{
    delete Application;
    Application = nullptr;
    backend = nullptr;
}

TBackend* CurrentBackend() { return backend; }

void PostToMessageLoop(std::function<void()> task)
{
    Loop().posted.push_back(std::move(task));
    SchedulePosted();
}

void RunPostedTasks()
{
    MessageLoopState& loop = Loop();
    while (!loop.boxOpen && !loop.posted.empty() && !(Application && Application->Terminated())) {
        std::function<void()> task = std::move(loop.posted.front());
        loop.posted.pop_front();
        RunHandler(task);
    }
}

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        if (!Hooks().escapedFault) throw;
        Hooks().escapedFault(std::current_exception());
    }
}

// ---- Boxes

bool BoxIsOpen() { return Loop().boxOpen; }

void BoxOpened()
{
    if (Hooks().boxOpened) Hooks().boxOpened();
}

TBoxScope::TBoxScope()
{
    if (Loop().boxOpen) throw std::logic_error("a box was asked for while another is open");
    Loop().boxOpen = true;
}

TBoxScope::~TBoxScope()
{
    Loop().boxOpen = false;
    SchedulePosted();
}

// ---- Peers, made late (Backend.h)

void TCoreAccess::MakeWindow(TForm& form)
{
    if (backend && !form.peer_) form.peer_ = backend->MakePeer(form);
}

void TCoreAccess::MakeControls(TForm& form)
{
    MakeWindow(form);
    if (!backend || form.controlsMade_) return;
    form.controlsMade_ = true;
    for (TControl* control : form.controls_) MakeControl(*control);
}

// ---- TForm

TForm::TForm(TComponent* owner)
    : TComponent(owner),
      Caption([this] { return caption_; },
              [this](const AnsiString& text) {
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
    DestroyComponents();
    peer_.reset();
}

TForm* TForm::FromHandle(HWND handle) { return reinterpret_cast<TForm*>(handle); }

void TForm::Changed(TChange what) const
{
    if (peer_) peer_->Changed(what);
}

void TForm::Show()
{
    TCoreAccess::MakeControls(*this);
    visible_ = true;
    Changed(TChange::Shown);
}

void TForm::Hide() { Visible = false; }

void TForm::Close()
{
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
    DestroyForms();
    // Events of a run that has ended go with it.
    Loop().posted.clear();
}

void TApplication::Initialize() {}  // see Forms.h

void TApplication::Run()
{
    if (TForm* main = MainForm()) main->Show();
    if (terminated_) return;
    if (Hooks().messageLoop) return Hooks().messageLoop();
    // A system with a loop of its own may return at once; the program then
    // goes on in that loop (Backend.h).
    if (backend) return backend->RunMessageLoop();
    // No system to bring events: what was posted is all there is.
    RunPostedTasks();
}

void TApplication::Terminate()
{
    if (terminated_) return;
    terminated_ = true;
    // Where the test seam runs the loop itself, the seam ends it.
    if (backend && !Hooks().messageLoop) backend->Terminate();
}

void TApplication::ShowException(const Exception* exception)
{
    AnsiString message = exception->Message;
    std::size_t last = message.empty() ? 0 : message.size() - 1;
    if (message.empty() || ByteType(message, last) != mbSingleByte || message[last] != '.') message += '.';
    TForm* owner = MainForm();
    TBoxScope box;
    if (Hooks().errorBox) return Hooks().errorBox(owner ? owner->Handle() : nullptr, title_, message);
    if (backend) {
        if (owner) TCoreAccess::MakeWindow(*owner);
        return backend->ShowErrorBox(owner, Utf16FromCp932(title_), Utf16FromCp932(message));
    }
    // Windowless, the error goes where a console program's would.
    std::fprintf(stderr, "%s\n", Utf8FromCp932(title_ + ": " + message).c_str());
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        forms_.pop_back();
        form->DoDestroy();
        delete form;
        forgetters_.back()();
        forgetters_.pop_back();
    }
}
