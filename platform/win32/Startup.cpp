// The program's start on Windows: Windows' side of it with the Win32
// backend, then the platform's core.
#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/core/Presentation.h"
#include "platform/win32/Backend.h"

namespace {

Win32Backend& Backend()
{
    static Win32Backend backend;
    return backend;
}

// The boxes are lettered in the windows' gothic face, with the stand-ins
// the windows have for it.
TShownFont BoxFont()
{
    TShownFont font;
    font.face = u"ＭＳ Ｐゴシック";
    font.standIns = StandInFamilies(Cp932FromUtf16(font.face));
    font.height = 12;
    return font;
}

}  // namespace

void StartPlatform()
{
    Backend().Start(BoxFont());
    StartCore(&Backend());
}

void StopPlatform()
{
    StopCore();
    Backend().Stop();
}
