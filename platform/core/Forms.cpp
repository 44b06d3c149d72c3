#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/core/Access.h"
#include "platform/core/Backend.h"
#include "platform/core/Cp932.h"
#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"

TApplication* Application = nullptr;

namespace {

TBackend* backend = nullptr;

// Windowless, the message loop runs only what was posted to it.
std::deque<std::function<void()>>& Posted()
{
    static std::deque<std::function<void()>> posted;
    return posted;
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
    if (backend)
        backend->Post([task = std::move(task)] { RunHandler(task); });
    else
        Posted().push_back(std::move(task));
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
      Handle([this] { return reinterpret_cast<HWND>(this); }, [](const HWND&) {})
{
    if (backend) peer_ = backend->MakePeer(*this);
}

TForm::~TForm()
{
    // The controls' peers belong inside the window's: they go first.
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
    visible_ = true;
    Changed(TChange::Shown);
}

void TForm::Hide() { Visible = false; }

void TForm::Close()
{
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
    return control.Enabled() && control.Visible() && form && form->Enabled() && form->Visible();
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
    // A disabled window, like one behind a modal box or the shipping
    // window, cannot be closed by the player.
    if (form.Enabled()) RunHandler([&form] { form.Close(); });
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
    Posted().clear();
}

void TApplication::Initialize() {}

void TApplication::Run()
{
    if (TForm* main = MainForm()) main->Show();
    if (terminated_) return;
    running_ = true;
    if (Hooks().messageLoop) {
        Hooks().messageLoop();
    } else if (backend) {
        backend->RunMessageLoop();
    } else {
        // No system to bring events: what was posted is all there is.
        while (!terminated_ && !Posted().empty()) {
            std::function<void()> task = std::move(Posted().front());
            Posted().pop_front();
            RunHandler(task);
        }
    }
    running_ = false;
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Outside the loop the next Run sees the flag; a system's loop would
    // remember the request and end the next modal box at once instead.
    if (running_ && backend && !Hooks().messageLoop) backend->QuitMessageLoop();
}

void TApplication::ShowException(const Exception* exception)
{
    AnsiString message = exception->Message;
    std::size_t last = message.empty() ? 0 : message.size() - 1;
    if (message.empty() || ByteType(message, last) != mbSingleByte || message[last] != '.') message += '.';
    TForm* owner = MainForm();
    if (Hooks().errorBox) return Hooks().errorBox(owner ? owner->Handle() : nullptr, title_, message);
    if (backend) return backend->ShowErrorBox(owner, title_, message);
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
