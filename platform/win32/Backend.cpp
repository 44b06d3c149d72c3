#include "platform/win32/Backend.h"

#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/win32/Peers.h"

std::unique_ptr<TPeer> Win32Backend::MakePeer(TForm& form) { return MakeWin32Peer(form); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TLabel& label) { return MakeWin32Peer(label); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TButton& button) { return MakeWin32Peer(button); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TRadioGroup& group) { return MakeWin32Peer(group); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TMemo& memo) { return MakeWin32Peer(memo); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TImage& image) { return MakeWin32Peer(image); }

namespace {

native::Window Owner(TForm* form) { return form ? WindowOf(*form) : nullptr; }

}  // namespace

int Win32Backend::ShowMessageBox(TForm* owner, const AnsiString& text, const AnsiString& caption, UINT type)
{
    const bool yesNo = type == MB_YESNO;
    const bool yes = native::MessageDialog(Owner(owner), Utf16FromCp932(text), Utf16FromCp932(caption), yesNo);
    return yesNo ? (yes ? IDYES : IDNO) : IDOK;
}

std::optional<AnsiString> Win32Backend::ShowInputBox(TForm* owner, const AnsiString& caption, const AnsiString& prompt,
                                                     const AnsiString& defaultText)
{
    auto typed = native::InputDialog(Owner(owner), Utf16FromCp932(caption), Utf16FromCp932(prompt),
                                     Utf16FromCp932(defaultText));
    if (!typed) return std::nullopt;
    return Cp932FromUtf16(*typed);
}

void Win32Backend::ShowErrorBox(TForm* owner, const AnsiString& caption, const AnsiString& message)
{
    native::ErrorDialog(Owner(owner), Utf16FromCp932(caption), Utf16FromCp932(message));
}

void Win32Backend::RunMessageLoop() { native::RunLoop(); }

void Win32Backend::QuitMessageLoop() { native::Quit(); }

void Win32Backend::Post(std::function<void()> task) { native::Post(std::move(task)); }

void StartPlatform()
{
    native::Start();
    static Win32Backend backend;
    StartCore(&backend);
}

void StopPlatform()
{
    StopCore();
    native::Stop();
}
