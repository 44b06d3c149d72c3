#include "platform/Dialogs.h"

#include "platform/core/Access.h"
#include "platform/core/Backend.h"
#include "platform/core/Cp932.h"
#include "platform/core/Hooks.h"
#include "platform/core/OneLine.h"
#include "platform/core/Platform.h"

namespace {

// Whatever way a name arrives, typed, pasted or scripted, it keeps to one
// line and becomes code page 932 here, the same for every backend.
AnsiString TypedName(const std::optional<std::u16string>& typed, const AnsiString& defaultText)
{
    return typed ? Cp932FromUtf16(OneLine(*typed)) : defaultText;
}

}  // namespace

// Windowless, with no hook to answer, a box is answered as a player who
// wants to be rid of it: OK, No, or the default name.

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    TBoxScope box;
    if (Hooks().messageBox) return Hooks().messageBox(owner, text, caption, type);
    TBackend* backend = CurrentBackend();
    if (!backend) {
        BoxOpened();
        return type == MB_YESNO ? IDNO : IDOK;
    }
    TForm* form = owner ? TForm::FromHandle(owner) : nullptr;
    if (form) TCoreAccess::MakeWindow(*form);
    return backend->ShowMessageBox(form, Utf16FromCp932(text), Utf16FromCp932(caption), type);
}

AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText)
{
    TBoxScope box;
    if (Hooks().inputBox) return TypedName(Hooks().inputBox(caption, prompt, defaultText), defaultText);
    TBackend* backend = CurrentBackend();
    if (!backend) {
        BoxOpened();
        return defaultText;
    }
    // The box belongs to the main window, which exists (still hidden) while
    // it is being created.
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (main) TCoreAccess::MakeWindow(*main);
    return TypedName(
        backend->ShowInputBox(main, Utf16FromCp932(caption), Utf16FromCp932(prompt), Utf16FromCp932(defaultText)),
        defaultText);
}
