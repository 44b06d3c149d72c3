/*
 * Joins the core to the native Windows layer. The MakePeer overloads pass a component to
 * MakeWin32Peer, and the box methods turn the owning form into its window and the player's answer
 * into the result the core expects. StartPlatform starts the native layer before the core receives
 * the backend, and StopPlatform undoes this in reverse.
 */
#include "platform/win32/Backend.h"

#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/core/Presentation.h"
#include "platform/win32/Peers.h"

std::unique_ptr<TPeer> Win32Backend::MakePeer(TForm& form) { return MakeWin32Peer(form); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TLabel& label) { return MakeWin32Peer(label); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TButton& button) { return MakeWin32Peer(button); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TRadioGroup& group) { return MakeWin32Peer(group); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TMemo& memo) { return MakeWin32Peer(memo); }
std::unique_ptr<TPeer> Win32Backend::MakePeer(TImage& image) { return MakeWin32Peer(image); }

namespace {

// A null form gives a null window, so a box can be asked for without an owner.
native::Window Owner(TForm* form) { return form ? WindowOf(*form) : nullptr; }

}  // namespace

int Win32Backend::ShowMessageBox(TForm* owner, const std::u16string& text, const std::u16string& caption, UINT type)
{
    // The whole value is compared: MB_YESNO joined with an icon flag does not count as a yes/no
    // box.
    const bool yesNo = type == MB_YESNO;
    const bool yes = native::MessageDialog(Owner(owner), text, caption, yesNo, BoxOpened);
    // Without the yes/no choice the dialog's answer is ignored and the result is IDOK.
    return yesNo ? (yes ? IDYES : IDNO) : IDOK;
}

std::optional<std::u16string> Win32Backend::ShowInputBox(TForm* owner, const std::u16string& caption,
                                                         const std::u16string& prompt,
                                                         const std::u16string& defaultText)
{
    return native::InputDialog(Owner(owner), caption, prompt, defaultText, BoxOpened);
}

void Win32Backend::ShowErrorBox(TForm* owner, const std::u16string& caption, const std::u16string& message)
{
    native::ErrorDialog(Owner(owner), caption, message, BoxOpened);
}

void Win32Backend::RunMessageLoop() { native::RunLoop(); }

void Win32Backend::Terminate() { native::Quit(); }

void Win32Backend::Post(std::function<void()> task) { native::Post(std::move(task)); }

namespace {

// The core's rule for the radio items, in the native layer's terms.
std::vector<native::Rect> ItemLayout(int groupWidth, int groupHeight, int captionHeight, int count, int dpi)
{
    std::vector<native::Rect> items;
    for (const TBounds& b : RadioItemBounds(groupWidth, groupHeight, captionHeight, count, dpi))
        items.push_back({b.left, b.top, b.width, b.height});
    return items;
}

}  // namespace

void StartPlatform()
{
    const AnsiString gothic = Cp932FromUtf16(u"ＭＳ Ｐゴシック");
    native::Font boxFont;
    boxFont.face = Utf16FromCp932(gothic);
    boxFont.standIns = StandInFamilies(gothic);
    native::Start(boxFont, ItemLayout);
    // Static, because the core is given its address and this function returns before the program
    // runs.
    static Win32Backend backend;
    StartCore(&backend);
}

void StopPlatform()
{
    // The core ends first, while the native layer it draws on is still running.
    StopCore();
    native::Stop();
}
