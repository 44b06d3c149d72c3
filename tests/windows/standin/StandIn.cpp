// A small Win32 program that stands in for the game until the Win32
// platform layer exists: one window with the game's resources (icon,
// version, manifest), a label, a line that tells which common controls
// the manifest gave it, and a button that ends the program. The packaging, the
// installer and the GUI test are proven with it.
#include <windows.h>
#include <commctrl.h>
#include <cwctype>
#include <string>

#include "StandIn.h"

namespace {

HFONT font;

// Which common controls the running program got: version 6 comes from
// the side-by-side assembly the manifest asks for. Wine's says 5.81 of
// itself whichever it is, so the folder it was loaded from tells.
std::wstring CommonControlsReport() {
  wchar_t path[MAX_PATH] = {};
  if (HMODULE comctl32 = GetModuleHandleW(L"comctl32.dll")) GetModuleFileNameW(comctl32, path, MAX_PATH);
  std::wstring folder = path;
  for (wchar_t& c : folder) c = static_cast<wchar_t>(towlower(c));
  if (folder.find(L"\\winsxs\\") != std::wstring::npos &&
      folder.find(L"microsoft.windows.common-controls_") != std::wstring::npos &&
      folder.find(L"_6.0.") != std::wstring::npos)
    return STANDIN_COMMON_CONTROLS_6;
  return L"comctl32 " + std::wstring(path[0] ? path : L"not loaded");
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto instance = reinterpret_cast<CREATESTRUCTW*>(lParam)->hInstance;
      // Sizes in pixels at 96 dots per inch, scaled for the monitor.
      const int dpi = static_cast<int>(GetDpiForWindow(window));
      auto px = [dpi](int size) { return MulDiv(size, dpi, 96); };
      font = CreateFontW(-px(12), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_DONTCARE, STANDIN_FONT);
      HWND label = CreateWindowExW(0, WC_STATICW, STANDIN_TITLE, WS_CHILD | WS_VISIBLE,
                                   px(16), px(16), px(288), px(20), window, nullptr, instance, nullptr);
      HWND report = CreateWindowExW(0, WC_STATICW, CommonControlsReport().c_str(), WS_CHILD | WS_VISIBLE,
                                    px(16), px(40), px(288), px(20), window,
                                    reinterpret_cast<HMENU>(STANDIN_REPORT_ID), instance, nullptr);
      HWND button = CreateWindowExW(0, WC_BUTTONW, STANDIN_BUTTON,
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                    px(16), px(72), px(120), px(28), window,
                                    reinterpret_cast<HMENU>(STANDIN_BUTTON_ID), instance, nullptr);
      for (HWND control : {label, report, button})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == STANDIN_BUTTON_ID && HIWORD(wParam) == BN_CLICKED) {
        DestroyWindow(window);
        return 0;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = STANDIN_CLASS;
  if (!RegisterClassExW(&windowClass)) return 2;

  HWND window = CreateWindowExW(0, STANDIN_CLASS, STANDIN_TITLE,
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, nullptr);
  if (!window) return 3;
  // The client area as laid out above, whatever the frame's size.
  const int dpi = static_cast<int>(GetDpiForWindow(window));
  RECT frame{0, 0, MulDiv(320, dpi, 96), MulDiv(116, dpi, 96)};
  AdjustWindowRectExForDpi(&frame, GetWindowLongW(window, GWL_STYLE), FALSE, 0, static_cast<UINT>(dpi));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  int status;
  while ((status = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  DeleteObject(font);
  return status < 0 ? 4 : static_cast<int>(message.wParam);
}
