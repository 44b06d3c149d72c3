#include "platform/Dialogs.h"

#include "platform/core/Backend.h"
#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"

// Windowless, with no hook to answer, a box is answered as a player who
// wants to be rid of it: OK, No, or the default name.

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    if (Hooks().messageBox) return Hooks().messageBox(owner, text, caption, type);
    TBackend* backend = CurrentBackend();
    if (!backend) return type == MB_YESNO ? IDNO : IDOK;
    return backend->ShowMessageBox(owner ? TForm::FromHandle(owner) : nullptr, text, caption, type);
}

AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText)
{
    if (Hooks().inputBox) return Hooks().inputBox(caption, prompt, defaultText);
    TBackend* backend = CurrentBackend();
    if (!backend) return defaultText;
    // The box belongs to the main window, which exists (still hidden) while
    // it is being created.
    TForm* main = Application ? Application->MainForm() : nullptr;
    return backend->ShowInputBox(main, caption, prompt, defaultText).value_or(defaultText);
}
