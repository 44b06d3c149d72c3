// The program's entry point. The platform creates `Application` (with its
// icon, fonts and translations) before calling it, and destroys the windows
// after it returns; its result becomes the process exit code.
#pragma once

int WinMain();
