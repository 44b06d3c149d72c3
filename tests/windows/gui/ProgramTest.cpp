// Starts potterinko.exe as a player would (from its own folder, with its
// pictures and fonts beside it), and plays it from outside the process,
// through the windows Windows shows: the naming box, the days, a withered
// plant's box, the shipping window; then sees the program end with 0.
// Reads the resources it carries with Windows' own functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/windows/gui/OtherProcessWindows.h"
#include "version.h"

#define WIDEN_(text) L##text
#define WIDEN(text) WIDEN_(text)

namespace {

std::wstring BesideThisProgram(const wchar_t* name)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

// The program beside this one, or the one POTTERINKO_PROGRAM names (a
// Windows path): the zip's test plays the program as unzipped.
std::wstring ProgramPath()
{
    wchar_t named[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"POTTERINKO_PROGRAM", named, MAX_PATH) > 0) return named;
    return BesideThisProgram(L"potterinko.exe");
}

struct StartedProgram {
    PROCESS_INFORMATION process{};
    explicit StartedProgram(const std::wstring& path)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + path + L"\"";
        // Its working folder is its own, as Explorer starts it.
        const std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                            &startup, &process))
            process = {};
    }
    ~StartedProgram()
    {
        if (!process.hProcess) return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    bool Running() const { return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; }
};

std::string Utf8(const std::wstring& text)
{
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                     utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// The titles of the program's shown top-level windows, for a failure's message.
std::string ShownTitles(DWORD processId)
{
    struct Search {
        DWORD processId;
        std::string titles;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
            search->titles += std::string(search->titles.empty() ? "" : ", ") + "\"" + Utf8(WindowText(window)) + "\"" +
                              (IsWindowEnabled(window) ? "" : " (disabled)");
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.titles.empty() ? "none" : search.titles;
}

HWND Child(HWND parent, const wchar_t* windowClass, const std::wstring& text)
{
    return FindWindowExW(parent, nullptr, windowClass, text.c_str());
}

std::vector<std::wstring> ButtonTexts(HWND box)
{
    std::vector<std::wstring> texts;
    for (HWND child = FindWindowExW(box, nullptr, L"Button", nullptr); child;
         child = FindWindowExW(box, child, L"Button", nullptr))
        texts.push_back(WindowText(child));
    return texts;
}

// Presses a button as a click would. Posted, not sent: a press that opens
// a box would return only when the box is answered. The program may
// answer messages sent to it while it still handles a press (Wine does,
// while it talks to its display), so no reply says a press is done: the
// callers wait for what the press does instead, and never press while a
// box may be opening, where the press would reach the window the box
// disables.
void Press(HWND button)
{
    ASSERT_NE(button, nullptr) << "no such button";
    PostMessageW(button, BM_CLICK, 0, 0);
}

// What a control of the program shows, asked of the control itself:
// GetWindowText reads no control of another program.
std::wstring ControlText(HWND control)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

template <typename Condition>
bool WaitUntil(Condition condition, DWORD milliseconds = 10000)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() > end) return false;
        Sleep(10);
    }
    return true;
}

// A player from outside who keeps count of the plant's water as a player
// learns it from playing (what each day's weather, with the umbrella left
// down, and each care action give, and 3 lost every day), and reads the
// day's weather from the diary. Careful, it picks the action that leaves
// the plant nearest 26 after an average day (weather +1, less 3): worked
// through every order of the 24 days' weather, no plant of it withers,
// though 4 days of stage 4 offer no water. Neglectful, it never waters,
// and the plant withers within the 24 days whatever the weather.
class Player {
public:
    explicit Player(HWND main) : main_(main) {}

    // Once the naming box is answered, the plant's first day shows "０".
    void NewPlant()
    {
        water_ = 20;
        ASSERT_TRUE(WaitUntil([&] { return (day_ = FindWindowExW(main_, nullptr, L"Static", L"０")) != nullptr; }))
            << "the day does not start at ０";
    }

    // Picks a care action, as a click on it would, and waits until it is
    // checked.
    void Choose(bool careful)
    {
        HWND best = nullptr;
        int bestWater = 0;
        const auto miss = [&](int water) { return careful ? std::abs(water_ + water - 2 - 26) : water; };
        for (HWND item = FindWindowExW(main_, nullptr, L"Button", nullptr); item;
             item = FindWindowExW(main_, item, L"Button", nullptr)) {
            if ((GetWindowLongPtrW(item, GWL_STYLE) & BS_TYPEMASK) != BS_AUTORADIOBUTTON || !IsWindowVisible(item))
                continue;
            const int water = Gain(ActionWater, WindowText(item));
            const bool better = miss(water) < miss(bestWater) || (miss(water) == miss(bestWater) && water < bestWater);
            if (!best || better) best = item, bestWater = water;
        }
        ASSERT_NE(best, nullptr) << "no care actions";
        chosenWater_ = bestWater;
        Press(best);
        ASSERT_TRUE(WaitUntil([&] { return SendMessageW(best, BM_GETCHECK, 0, 0) == BST_CHECKED; }))
            << "the care action was not chosen";
    }

    // Plays the day: once the day's number changes, the diary holds the
    // day's weather and care, and the water is counted.
    void PlayDay()
    {
        HWND next = FindWindowExW(main_, nullptr, L"Button", L"次の日へ >>");
        ASSERT_NE(next, nullptr);
        const std::wstring before = ControlText(day_);
        Press(next);
        ASSERT_TRUE(WaitUntil([&] { return ControlText(day_) != before; })) << "the day stayed " << Utf8(before);
        HWND diary = FindWindowExW(main_, nullptr, L"Edit", nullptr);
        ASSERT_NE(diary, nullptr) << "no diary";
        const std::wstring text = ControlText(diary);
        int weather = 0;
        bool found = false;
        for (const Effect& effect : WeatherWater)
            if (text.find(effect.text) != std::wstring::npos) weather = effect.water, found = true;
        ASSERT_TRUE(found) << "the diary names no weather";
        water_ += weather + chosenWater_ - 3;
    }

    bool Withered() const { return water_ < 0 || water_ > 40; }

private:
    struct Effect {
        const wchar_t* text;
        int water;
    };
    static constexpr Effect WeatherWater[] = {
        {L"ポカポカ日和に", -1}, {L"もくもく曇りに。", 1}, {L"ザーザー大雨、でも。", 3}};
    static constexpr Effect ActionWater[] = {{L"水をあげる", 8},
                                             {L"ジュースをあげる", 5},
                                             {L"ワインをあげる", 4},
                                             {L"ビールをあげる", 3},
                                             {L"あやしい薬", 20}};

    template <std::size_t N>
    static int Gain(const Effect (&table)[N], const std::wstring& caption)
    {
        for (const Effect& effect : table)
            if (caption == effect.text) return effect.water;
        return 0;
    }

    HWND main_;
    HWND day_ = nullptr;
    int water_ = 20;
    int chosenWater_ = 0;
};

TEST(Program, PlaysFromTheNamingBoxToTheShippingWindowAndEndsWithZero)
{
    StartedProgram program(ProgramPath());
    ASSERT_NE(program.process.hProcess, nullptr) << "potterinko.exe did not start";
    const DWORD id = program.process.dwProcessId;

    HWND naming = WaitForWindow(id, L"命名ダイアログ");
    ASSERT_NE(naming, nullptr) << "no naming box";
    EXPECT_EQ(ButtonTexts(naming), (std::vector<std::wstring>{L"OK", L"キャンセル"}));
    EXPECT_EQ(ShownWindow(id, L"ぽてりんこ"), nullptr) << "the main window shows before the name is given";
    Press(Child(naming, L"Button", L"OK"));

    HWND main = WaitForWindow(id, L"ぽてりんこ");
    ASSERT_NE(main, nullptr) << "no main window";
    Player player(main);
    // The first plant is neglected and withers; the second is cared for
    // and shipped after its 24th day.
    for (const bool careful : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(player.NewPlant());
        int day = 0;
        while (day < 24 && !player.Withered()) {
            ASSERT_NO_FATAL_FAILURE(player.Choose(careful));
            ASSERT_NO_FATAL_FAILURE(player.PlayDay());
            ++day;
        }
        if (careful) {
            ASSERT_FALSE(player.Withered()) << "the careful player's count says the plant withered on day " << day;
            break;
        }
        ASSERT_TRUE(player.Withered()) << "a neglected plant lived 24 days";
        HWND box = WaitForWindow(id, L"悲しいお知らせです。");
        ASSERT_NE(box, nullptr) << "no box for the withered plant after " << day << " days; shown: " << ShownTitles(id);
        EXPECT_EQ(ButtonTexts(box), (std::vector<std::wstring>{L"はい(&Y)", L"いいえ(&N)"}));
        Press(Child(box, L"Button", L"はい(&Y)"));
        HWND again = WaitForWindow(id, L"命名ダイアログ");
        ASSERT_NE(again, nullptr) << "no naming box for the new game; shown: " << ShownTitles(id);
        Press(Child(again, L"Button", L"OK"));
    }
    HWND shipping = WaitForWindow(id, L"出荷！！");
    ASSERT_NE(shipping, nullptr) << "nothing shipped after the careful plant's 24 days; shown: " << ShownTitles(id);
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main window takes no input behind the shipping window";
    EXPECT_EQ(GetWindow(shipping, GW_OWNER), main);
    Press(Child(shipping, L"Button", L"おしまい"));

    ASSERT_EQ(WaitForSingleObject(program.process.hProcess, 10000), WAIT_OBJECT_0) << "the program did not end";
    DWORD code = 99;
    GetExitCodeProcess(program.process.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

TEST(Program, EndsWithZeroWhenTheMainWindowIsClosed)
{
    StartedProgram program(ProgramPath());
    ASSERT_NE(program.process.hProcess, nullptr);
    HWND naming = WaitForWindow(program.process.dwProcessId, L"命名ダイアログ");
    ASSERT_NE(naming, nullptr);
    Press(Child(naming, L"Button", L"キャンセル"));
    HWND main = WaitForWindow(program.process.dwProcessId, L"ぽてりんこ");
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(WaitForSingleObject(program.process.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(program.process.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

// The version Explorer shows, read as Explorer reads it.
std::wstring VersionString(const std::vector<BYTE>& block, const wchar_t* name)
{
    void* value = nullptr;
    UINT length = 0;
    std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0) return L"(none)";
    return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(ProgramResources, VersionInformation)
{
    const std::wstring path = ProgramPath();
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
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), POTTERINKO_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), POTTERINKO_VERSION_MINOR);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), POTTERINKO_VERSION_PATCH);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
}

TEST(ProgramResources, IconAndManifest)
{
    HMODULE module =
        LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr);
    HICON icon = static_cast<HICON>(LoadImageW(module, L"MAINICON", IMAGE_ICON, 32, 32, 0));
    EXPECT_NE(icon, nullptr);
    if (icon) DestroyIcon(icon);

    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(manifest, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
    const std::string xml(text, SizeofResource(module, manifest));
    for (const char* part : {"PerMonitorV2", "true/pm", "Microsoft.Windows.Common-Controls", "level=\"asInvoker\"",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    FreeLibrary(module);
}

}  // namespace
