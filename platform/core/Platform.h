// Starting and ending the platform, and the message loop's own work: what
// a backend's start-up, the entry point and the test seam call.
#pragma once

#include <functional>

class TBackend;

// Makes the application object; `backend` shows the windows from now on,
// or, when null, the platform runs windowless.
void StartCore(TBackend* backend);
// Destroys the windows (running their OnDestroy) and the application object.
void StopCore();
TBackend* CurrentBackend();

// What the entry point calls once WinMain has returned: a box still open
// that no loop is left to answer (the start-up's own error box, shown
// before Run) is answered first, and its answer ends the program.
void EndWithOpenBox();

// Runs `task` from the message loop, as an event of its own, once no box
// is open: with a backend, after the events already waiting; windowless,
// once Run starts (or the robot processes events).
void PostToMessageLoop(std::function<void()> task);
// Runs what was posted, until the program ends, a box opens or nothing is
// left: what Run does with no backend, and what the robot does to process
// events.
void RunPostedTasks();
// A box has closed: what waited for it may run.
void ResumePosted();
// What was posted goes unrun, as at the end of a run.
void ForgetPosted();

// Runs an event handler as the message loop does: an Exception is reported
// in the error box and the program goes on; any other fault goes to the
// escapedFault hook, or ends the program (TBackend::Fail; windowless, it
// goes on up) when none is set.
void RunHandler(const std::function<void()>& handler);

// Whether a box is open now (Backend.h: one box at a time).
bool BoxIsOpen();
// What the core calls once a shown box is on screen and modal: the
// boxOpened hook hears of it.
void BoxOpened();
