// The core's side of the message loop: what is posted to it, the events it
// runs, and the start and end of the platform.
#include <deque>
#include <exception>
#include <typeinfo>

#include "platform/Forms.h"
#include "platform/core/Backend.h"
#include "platform/core/Boxes.h"
#include "platform/core/Hooks.h"
#include "platform/core/Platform.h"

TApplication* Application = nullptr;

namespace {

TBackend* backend = nullptr;

struct MessageLoopState {
    std::deque<std::function<void()>> posted;
    bool runScheduled = false;  // the backend will run the next posted task
};

MessageLoopState& Loop()
{
    static MessageLoopState loop;
    return loop;
}

bool BackendRunsPosted() { return backend && !Hooks().robotRunsPosted; }

// One posted task, as an event of its own; the next waits for the next
// turn of the system's loop, and all of them for an open box to close.
void RunNextPosted()
{
    MessageLoopState& loop = Loop();
    loop.runScheduled = false;
    if (BoxIsOpen() || loop.posted.empty()) return;
    std::function<void()> task = std::move(loop.posted.front());
    loop.posted.pop_front();
    RunHandler(task);
    ResumePosted();
}

// What a fault that is no Exception says of itself, for the record.
std::string Described(const std::exception_ptr& fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return std::string(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "an unknown fault";
    }
}

}  // namespace

void StartCore(TBackend* withBackend)
{
    backend = withBackend;
    Application = new TApplication();
}

void StopCore()
{
    DropOpenBox();
    delete Application;
    Application = nullptr;
    backend = nullptr;
}

TBackend* CurrentBackend() { return backend; }

void PostToMessageLoop(std::function<void()> task)
{
    Loop().posted.push_back(std::move(task));
    ResumePosted();
}

void ResumePosted()
{
    MessageLoopState& loop = Loop();
    if (!BackendRunsPosted() || BoxIsOpen() || loop.runScheduled || loop.posted.empty()) return;
    loop.runScheduled = true;
    backend->Post(RunNextPosted);
}

void RunPostedTasks()
{
    MessageLoopState& loop = Loop();
    while (!BoxIsOpen() && !loop.posted.empty() && !(Application && Application->Terminated())) {
        std::function<void()> task = std::move(loop.posted.front());
        loop.posted.pop_front();
        RunHandler(task);
    }
}

void ForgetPosted() { Loop().posted.clear(); }

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        if (Hooks().escapedFault) return Hooks().escapedFault(std::current_exception());
        if (!backend) throw;
        backend->Fail(Described(std::current_exception()));
    }
}

void BoxOpened()
{
    if (Hooks().boxOpened) Hooks().boxOpened();
}
