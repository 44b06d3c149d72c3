// Creates the Qt application and the global Application object, with the
// settings every window relies on; used by the real entry point and by tests.
#pragma once

void StartPlatform(int& argc, char** argv);
// Destroys the windows, the Application object and the Qt application, in
// that order, before static destruction begins.
void StopPlatform();
