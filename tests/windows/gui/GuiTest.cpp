// Starts the stand-in program as a player would, finds its window among
// the desktop's, clicks its button from outside and sees it end; reads
// the resources it carries with Windows' own functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/StandIn.h"
#include "version.h"

// Two steps, because ## pastes its argument unexpanded: in one step the version macro's name would
// get an L in front, instead of the string it stands for.
#define WIDEN_(text) L##text
#define WIDEN(text) WIDEN_(text)

namespace {

std::wstring BesideThisProgram(const wchar_t* name) {
  std::wstring path(MAX_PATH, L'\0');
  // The call returns the length without the closing zero, so this cuts the buffer to the path
  // itself.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  // Keeps everything up to the last backslash: C:\t\a.exe with the name b.exe gives C:\t\b.exe.
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

std::wstring StandInPath() { return BesideThisProgram(STANDIN_EXE); }

// Reads at most 255 characters, as the closing zero takes one place; a window without text gives
// an empty string.
std::wstring WindowText(HWND window) {
  std::wstring text(256, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The stand-in's top-level window owned by the given process, once shown.
HWND FindShownWindow(DWORD processId, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  // Looks at least once, even with a time of 0, and then every 50 milliseconds until the time is
  // up.
  do {
    // Windows of the same class may belong to another running copy, so each is checked for its
    // process. Passing the last window found makes the search go on behind it.
    for (HWND window = FindWindowExW(nullptr, nullptr, STANDIN_CLASS, nullptr); window;
         window = FindWindowExW(nullptr, window, STANDIN_CLASS, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == processId && IsWindowVisible(window)) return window;
    }
    Sleep(50);
  } while (GetTickCount64() < end);
  return nullptr;
}

// Owns the started process and its two handles for the length of a test. A null hProcess tells the
// test that the start failed.
struct StartedProgram {
  PROCESS_INFORMATION process{};
  explicit StartedProgram(const std::wstring& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces in one piece. The string is a local copy because
    // CreateProcessW may write to its command line.
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      process = {};
  }
  ~StartedProgram() {
    if (!process.hProcess) return;
    // A failed ASSERT leaves the test early with the program still running; it is ended here so
    // that its window is not left for the next test to find. The wait of 0 only asks whether it
    // still runs.
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
};

TEST(StandInWindow, OpensAndEndsWhenItsButtonIsClicked) {
  StartedProgram program(StandInPath());
  ASSERT_NE(program.process.hProcess, nullptr) << "CreateProcess failed: " << GetLastError();
  WaitForInputIdle(program.process.hProcess, 10000);

  HWND window = FindShownWindow(program.process.dwProcessId, 10000);
  ASSERT_NE(window, nullptr) << "no window of the program was shown";
  // Searches the whole desktop by class and title, so another copy in front of this one would fail
  // the check.
  EXPECT_EQ(FindWindowW(STANDIN_CLASS, STANDIN_TITLE), window);
  EXPECT_EQ(WindowText(window), STANDIN_TITLE);

  HWND button = FindWindowExW(window, nullptr, L"Button", STANDIN_BUTTON);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(GetDlgCtrlID(button), STANDIN_BUTTON_ID);
  EXPECT_TRUE(IsWindowVisible(button));
  EXPECT_EQ(WaitForSingleObject(program.process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
      << "the program ended before its button was clicked";

  // Returns once the button has handled the click; the process may end later, hence the wait
  // below.
  SendMessageW(button, BM_CLICK, 0, 0);
  ASSERT_EQ(WaitForSingleObject(program.process.hProcess, 10000), WAIT_OBJECT_0)
      << "the program did not end after its button was clicked";
  // A starting value other than 0, so that a failed query cannot pass for a clean exit.
  DWORD status = 1234;
  GetExitCodeProcess(program.process.hProcess, &status);
  EXPECT_EQ(status, 0u);
  EXPECT_FALSE(IsWindow(window));
}

// Wine 8 makes every program per-monitor DPI aware, manifest or not, so
// only the manifest's text (below) shows its DPI settings.
TEST(StandInWindow, RunsWithTheManifestsCommonControls) {
  StartedProgram program(StandInPath());
  ASSERT_NE(program.process.hProcess, nullptr);
  HWND window = FindShownWindow(program.process.dwProcessId, 10000);
  ASSERT_NE(window, nullptr);
  HWND report = GetDlgItem(window, STANDIN_REPORT_ID);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(WindowText(report), STANDIN_COMMON_CONTROLS_6);
  // Posted rather than sent, so the test goes straight on to its timed wait and cannot hang in the
  // program's handler.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(program.process.hProcess, 10000), WAIT_OBJECT_0);
}

// The version Explorer shows, read as Explorer reads it.
std::wstring VersionString(const std::vector<BYTE>& block, const wchar_t* name) {
  // VerQueryValueW points this into the block, so the text is copied into the returned string.
  void* value = nullptr;
  UINT length = 0;
  std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
  // A missing or empty entry becomes "(none)", which then shows up in the failed comparison.
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"(none)";
  return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(StandInResources, VersionInformation) {
  const std::wstring path = StandInPath();
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  EXPECT_EQ(VersionString(block, L"ProductName"), L"ぽてりんこ");
  EXPECT_EQ(VersionString(block, L"CompanyName"), L"The ぽてりんこ developers");
  EXPECT_EQ(VersionString(block, L"FileVersion"), WIDEN(POTTERINKO_VERSION_STRING));
  EXPECT_EQ(VersionString(block, L"ProductVersion"), WIDEN(POTTERINKO_VERSION_STRING));
  EXPECT_NE(VersionString(block, L"LegalCopyright").find(L"MIT License"), std::wstring::npos);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // Each 32-bit half packs two 16-bit numbers: version 1.2.3 has 0x00010002 in the first and 3 in
  // the high word of the second.
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), POTTERINKO_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), POTTERINKO_VERSION_MINOR);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), POTTERINKO_VERSION_PATCH);
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
}

TEST(StandInResources, IconAndManifest) {
  // Mapped as data only: the resources can be read, but none of the program's code runs.
  HMODULE module = LoadLibraryExW(StandInPath().c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  EXPECT_NE(FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr);
  HICON icon = static_cast<HICON>(LoadImageW(module, L"MAINICON", IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);

  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
  ASSERT_NE(manifest, nullptr);
  const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
  // A resource has no closing zero, so its size has to set the length.
  const std::string xml(text, SizeofResource(module, manifest));
  // Looks for fragments, so the layout and order of the manifest do not matter; a failure prints
  // the missing one.
  for (const char* part : {"PerMonitorV2", "true/pm", "Microsoft.Windows.Common-Controls",
                           "level=\"asInvoker\"", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  // Comes last because the resource handles and the manifest's bytes belong to the mapped module.
  FreeLibrary(module);
}

}  // namespace
