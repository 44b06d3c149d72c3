// Creates the Qt application, with the settings every window relies on, and
// starts the platform's core with the Qt backend; used by the real entry
// point and by the Qt robot.
#pragma once

void StartPlatform(int& argc, char** argv);
// Destroys the windows, the Application object and the Qt application, in
// that order, before static destruction begins.
void StopPlatform();
