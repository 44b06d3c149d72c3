// Windows and the application object.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"

struct HWND__;
using HWND = HWND__*;  // a window, as the owner of a message box

// What a close does, as OnClose leaves it: nothing, or hide the window.
enum TCloseAction { caNone, caHide };
enum TBorderStyle { bsSingle, bsDialog, bsSizeable };
enum TFormStyle { fsNormal, fsStayOnTop };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    Property<AnsiString> Caption;
    Property<int> Left;
    Property<int> Top;
    Property<int> ClientWidth;
    Property<int> ClientHeight;
    Property<TBorderStyle> BorderStyle;
    Property<TFormStyle> FormStyle;
    Property<TFont> Font;
    // A disabled window takes no clicks or keys and cannot be closed by the player.
    Property<bool> Enabled;
    Property<bool> Visible;
    ReadOnlyProperty<HWND> Handle;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    // Called by every close; Action starts as caHide.
    TCloseEvent OnClose;

    void Show();  // modeless, brought to the front; returns at once
    void Hide();
    // Runs OnClose, then hides the window; closing the main form ends the application.
    void Close();

    static TForm* FromHandle(HWND handle);

private:
    friend class TApplication;
    friend class TControl;
    friend struct TCoreAccess;
    void DoCreate();
    void DoDestroy();
    void Changed(TChange what) const;

    AnsiString caption_;
    int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
    TBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    TFont font_;
    bool enabled_ = true, visible_ = false;
    std::vector<TControl*> controls_;  // in creation order
    std::unique_ptr<TPeer> peer_;
    bool controlsMade_ = false;  // the controls have their peers: the window has been shown
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // The program's first call, as the component library's programs make
    // it. The start-up it stands for, the system's application and the
    // backend, must come before the application object exists, so the
    // entry point has done it before WinMain runs: nothing is left to do.
    void Initialize();
    Property<AnsiString> Title;
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    // Builds a window of class T, stores it in `reference` before its
    // OnCreate runs, and makes the first one the main form. When the
    // windows are destroyed, `reference` is set back to null.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        forms_.push_back(form);
        forgetters_.push_back([&reference] { reference = nullptr; });
        form->DoCreate();
    }

    // Shows the main form and handles events until the application ends.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // The standard error box: error icon, OK, the title as caption, the
    // message with a full stop added; it belongs to the main form.
    void ShowException(const Exception* exception);

    // Destroys the windows, newest first, running their OnDestroy.
    void DestroyForms();

private:
    friend struct TCoreAccess;
    std::vector<TForm*> forms_;
    std::vector<std::function<void()>> forgetters_;  // by form, in creation order
    bool terminated_ = false;
    bool loopEntered_ = false;  // Run went on to the message loop
    AnsiString title_;
};

extern TApplication* Application;
