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

// Runs `task` from the message loop, as an event of its own: with a
// backend, after the events already waiting; windowless, once Run starts.
void PostToMessageLoop(std::function<void()> task);

// Runs an event handler as the message loop does: an Exception is reported
// in the error box and the program goes on; any other fault goes to the
// escapedFault hook, or ends the program when none is set.
void RunHandler(const std::function<void()>& handler);
