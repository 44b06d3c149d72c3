// Writes to read-only properties, each chosen by a macro, must not
// compile; reading them (no macro) must: tests/CMakeLists.txt compiles this
// file once for each.
#include "platform/Controls.h"
#include "platform/Forms.h"

#if defined(WRITE_HANDLE)
void Use(TForm& form, TImage&) { form.Handle = nullptr; }
#elif defined(WRITE_CANVAS)
void Use(TForm&, TImage& image) { image.Canvas = nullptr; }
#elif defined(WRITE_PICTURE)
void Use(TForm&, TImage& image) { image.Picture = nullptr; }
#else
bool Use(TForm& form, TImage& image)
{
    const HWND handle = form.Handle;
    TCanvas* const canvas = image.Canvas;
    TBitmap* const picture = image.Picture;
    return handle && canvas && picture;
}
#endif
