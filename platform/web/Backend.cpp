#include "platform/web/Backend.h"

#include <deque>

#include "platform/core/Platform.h"
#include "platform/web/Bridge.h"
#include "platform/web/Peers.h"

namespace {

std::deque<std::function<void()>>& Posted()
{
    static std::deque<std::function<void()>> posted;
    return posted;
}

int Owner(TForm* form) { return form ? IdOf(*form) : 0; }

}  // namespace

std::unique_ptr<TPeer> WebBackend::MakePeer(TForm& form) { return MakeWebPeer(form); }
std::unique_ptr<TPeer> WebBackend::MakePeer(TLabel& label) { return MakeWebPeer(label); }
std::unique_ptr<TPeer> WebBackend::MakePeer(TButton& button) { return MakeWebPeer(button); }
std::unique_ptr<TPeer> WebBackend::MakePeer(TRadioGroup& group) { return MakeWebPeer(group); }
std::unique_ptr<TPeer> WebBackend::MakePeer(TMemo& memo) { return MakeWebPeer(memo); }
std::unique_ptr<TPeer> WebBackend::MakePeer(TImage& image) { return MakeWebPeer(image); }

int WebBackend::ShowMessageBox(TForm* owner, const std::u16string& text, const std::u16string& caption, UINT type)
{
    const bool yesNo = type == MB_YESNO;
    const bool yes = web::MessageDialog(Owner(owner), text, caption, yesNo);
    return yesNo ? (yes ? IDYES : IDNO) : IDOK;
}

std::optional<std::u16string> WebBackend::ShowInputBox(TForm* owner, const std::u16string& caption,
                                                       const std::u16string& prompt, const std::u16string& defaultText)
{
    return web::InputDialog(Owner(owner), caption, prompt, defaultText);
}

void WebBackend::ShowErrorBox(TForm* owner, const std::u16string& caption, const std::u16string& message)
{
    web::ErrorDialog(Owner(owner), caption, message);
}

// The page's own loop goes on after Run has returned. Under the tests'
// robot the loop is the core's, run here until the program ends.
void WebBackend::RunMessageLoop()
{
    if (robotRunsLoop_) RunPostedTasks();
}

// Under the tests' robot the tests end each run themselves (TestSeam::Reset).
void WebBackend::Terminate()
{
    if (!robotRunsLoop_) web::ScheduleEnd();
}

void WebBackend::Post(std::function<void()> task)
{
    if (robotRunsLoop_) return;
    Posted().push_back(std::move(task));
    web::SchedulePosted();
}

void WebBackend::RunPosted()
{
    if (Posted().empty()) return;
    std::function<void()> task = std::move(Posted().front());
    Posted().pop_front();
    task();
}

void StartPlatform()
{
    static WebBackend backend;
    StartCore(&backend);
}
