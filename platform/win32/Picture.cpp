// The picture: a window of our own class that paints the device pixels the
// core made for its screen's scale, one for one, with no scaling of its own,
// read from the core when it paints.
#include "platform/win32/Widgets.h"

#include "platform/win32/Backend.h"

namespace native {

namespace {

void Paint(const Record& record, HDC dc)
{
    const TDevicePicture& picture = ShownPicture(record.widget);
    RECT client;
    GetClientRect(record.window, &client);
    if (picture.width > 0 && picture.height > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture.width;
        info.bmiHeader.biHeight = -picture.height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;  // 0xAARRGGBB, as the core keeps them
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width), static_cast<DWORD>(picture.height), 0, 0, 0,
                          static_cast<UINT>(picture.height), picture.pixels.data(), &info, DIB_RGB_COLORS);
        ExcludeClipRect(dc, 0, 0, picture.width, picture.height);
    }
    // Whatever the picture leaves of the control shows the window's face.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (const Record* record = RecordOf(window)) Paint(*record, dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;  // painted whole, once
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

const wchar_t* PictureClass()
{
    static const wchar_t* name = [] {
        WNDCLASSEXW picture{};
        picture.cbSize = sizeof picture;
        picture.lpfnWndProc = PictureProc;
        picture.hInstance = GetModuleHandleW(nullptr);
        picture.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        picture.lpszClassName = L"PotterinkoPicture";
        RegisterClassExW(&picture);
        return picture.lpszClassName;
    }();
    return name;
}

}  // namespace native

void Win32Backend::PictureChanged(TWidget widget)
{
    if (native::Record* image = native::RecordOf(widget)) InvalidateRect(image->window, nullptr, FALSE);
}
