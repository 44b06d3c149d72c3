// Installs the game with its installer as a player's Windows would, checks
// what it left (files, Start Menu shortcut, uninstall entry), uninstalls it
// with the entry's own quiet command and checks that nothing is left. The
// cases run in the order written, each on the state the one before left.
//
//   windows_installer_check.exe [GoogleTest options] SETUP.EXE FILE...
// FILE: every file the game's folder must hold besides the uninstaller.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "version.h"

// Two steps, because ## pastes its operand unexpanded: WIDEN first expands
// POTTERINKO_VERSION_STRING to its quoted text, then WIDEN_ puts the L before it. Pasting at once
// would give the unknown name LPOTTERINKO_VERSION_STRING.
#define WIDEN_(text) L##text
#define WIDEN(text) WIDEN_(text)

namespace {

// Both are filled by main before RUN_ALL_TESTS, since a test case takes no arguments, and only
// read from then on.
std::wstring setup;
// Bare file names without a folder, matched exactly, case included, with what FilesIn returns.
std::set<std::wstring> expectedFiles;

// Opened under HKEY_CURRENT_USER, as the game is installed for one user, below the local
// application data folder.
const wchar_t* const kUninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\potterinko";

// Gives an empty string if the folder is unknown. The path is allocated by the shell and has to be
// freed here even when the call fails; CoTaskMemFree accepts null.
std::wstring KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
    CoTaskMemFree(path);
    return result;
}
std::wstring GameFolder() { return KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\potterinko"; }
std::wstring Shortcut() { return KnownFolder(FOLDERID_Programs) + L"\\ぽてりんこ.lnk"; }

// True for a file and a folder alike, so it serves for both the shortcut and the game's folder.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Utf8(const std::wstring& text)
{
    // Three bytes for each UTF-16 unit are enough: a kana is one unit and takes 3, a surrogate
    // pair is two units and takes 4 of its 6. The resize then cuts the rest.
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

// Compares the whole strings, ignoring case but resolving nothing: a short 8.3 name or a trailing
// backslash makes a difference. That also lets it compare command lines and the icon entry, which
// are more than a path.
bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::string JobProcessNames(HANDLE job)
{
    // The Windows structure ends in an array of one process ID; the 63 behind it make room for 64
    // in one block.
    struct {
        JOBOBJECT_BASIC_PROCESS_ID_LIST list;
        ULONG_PTR more[63];
    } ids{};
    ids.list.NumberOfAssignedProcesses = 64;
    std::string names;
    if (!QueryInformationJobObject(job, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr)) return names;
    for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList; ++i) {
        HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(ids.list.ProcessIdList[i]));
        wchar_t name[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        // A process that has ended since the list was taken, or cannot be opened, leaves the name
        // empty and adds just a space.
        if (process) QueryFullProcessImageNameW(process, 0, name, &size);
        if (process) CloseHandle(process);
        names += Utf8(name) + " ";
    }
    return names;
}

// Runs a command line and waits until it and every process it started
// have ended: an NSIS uninstaller goes on from a copy of itself and ends
// at once. A job holds them all. Returns the first process's status.
DWORD RunAndWaitForAll(std::wstring commandLine)
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Started suspended, so that it is in the job before it runs its first instruction; a child
    // started earlier would be outside the job and not waited for. The command line is a copy of
    // our own because CreateProcessW may write into it.
    if (!job || !CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << Utf8(commandLine) << ": " << GetLastError();
        return 9999;
    }
    AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    // If the two minutes run out, the status read below is STILL_ACTIVE (259), so a caller that
    // expects 0 fails.
    WaitForSingleObject(process.hProcess, 120000);
    DWORD status = 9999;
    GetExitCodeProcess(process.hProcess, &status);
    // A further minute for the processes left, counted from the end of the first one. The job's
    // handle is not signalled when its last process ends, hence the polling.
    const ULONGLONG end = GetTickCount64() + 60000;
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
    while (
        QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting, nullptr) &&
        accounting.ActiveProcesses > 0 && GetTickCount64() < end)
        Sleep(100);
    EXPECT_EQ(accounting.ActiveProcesses, 0u) << "a process it started still runs: " << JobProcessNames(job);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(job);
    return status;
}

std::wstring UninstallValue(const wchar_t* name)
{
    wchar_t value[1024] = {};
    // In bytes, not characters. A value that is missing, is no string or does not fit gives
    // "(none)", which no expected text equals.
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"(none)";
    return value;
}

DWORD UninstallNumber(const wchar_t* name)
{
    // Stays if the value is missing, and fails the checks: it is not 1, and though above 1000 it
    // is not below 100000.
    DWORD value = 0xFFFFFFFF;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value;
}

std::set<std::wstring> FilesIn(const std::wstring& folder)
{
    std::set<std::wstring> files;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        // Leaves out folders, "." and ".." among them. A folder that does not exist gives an empty
        // set.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.insert(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

TEST(Installer, InstallsQuietly)
{
    // Files from an earlier installation would let the later cases pass without this installer
    // having written them.
    ASSERT_FALSE(Exists(GameFolder())) << "the prefix is not fresh";
    EXPECT_EQ(RunAndWaitForAll(L"\"" + setup + L"\" /S"), 0u);
}

TEST(Installer, PutsEveryFileIntoTheGameFolder)
{
    // Compared in both directions, so that a file too many fails as well as a missing one.
    std::set<std::wstring> expected = expectedFiles;
    expected.insert(L"uninstall.exe");
    const std::set<std::wstring> found = FilesIn(GameFolder());
    for (const std::wstring& file : expected)
        EXPECT_TRUE(found.count(file)) << Utf8(file) << " is missing in " << Utf8(GameFolder());
    for (const std::wstring& file : found) EXPECT_TRUE(expected.count(file)) << Utf8(file) << " is not expected";
}

TEST(Installer, StartMenuShortcutStartsTheGameInItsFolder)
{
    ASSERT_TRUE(Exists(Shortcut())) << Utf8(Shortcut());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    IShellLinkW* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                           reinterpret_cast<void**>(&link))));
    IPersistFile* file = nullptr;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
    ASSERT_TRUE(SUCCEEDED(file->Load(Shortcut().c_str(), STGM_READ)));

    wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {};
    // The raw path is the one stored in the shortcut, with no environment variables expanded.
    EXPECT_TRUE(SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)));
    EXPECT_TRUE(SamePath(target, GameFolder() + L"\\potterinko.exe")) << Utf8(target);
    EXPECT_TRUE(SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH)));
    EXPECT_TRUE(SamePath(folder, GameFolder())) << "works in " << Utf8(folder);

    // Both interfaces must be released before COM is closed for this thread.
    file->Release();
    link->Release();
    CoUninitialize();
}

TEST(Installer, WritesTheUninstallEntry)
{
    const std::wstring folder = GameFolder();
    EXPECT_EQ(UninstallValue(L"DisplayName"), L"ぽてりんこ");
    EXPECT_EQ(UninstallValue(L"DisplayVersion"), WIDEN(POTTERINKO_VERSION_STRING));
    EXPECT_EQ(UninstallValue(L"Publisher"), L"The ぽてりんこ developers");
    EXPECT_TRUE(SamePath(UninstallValue(L"DisplayIcon"), folder + L"\\potterinko.exe,0"))
        << Utf8(UninstallValue(L"DisplayIcon"));
    EXPECT_TRUE(SamePath(UninstallValue(L"InstallLocation"), folder)) << Utf8(UninstallValue(L"InstallLocation"));
    // The quotes belong to the value: without them a user folder with a space in its name would
    // split the command.
    EXPECT_TRUE(SamePath(UninstallValue(L"UninstallString"), L"\"" + folder + L"\\uninstall.exe\""))
        << Utf8(UninstallValue(L"UninstallString"));
    EXPECT_TRUE(SamePath(UninstallValue(L"QuietUninstallString"), L"\"" + folder + L"\\uninstall.exe\" /S"))
        << Utf8(UninstallValue(L"QuietUninstallString"));
    EXPECT_EQ(UninstallNumber(L"NoModify"), 1u);
    EXPECT_EQ(UninstallNumber(L"NoRepair"), 1u);
    EXPECT_GT(UninstallNumber(L"EstimatedSize"), 1000u);  // in KB; the fonts alone are 9 MB
    EXPECT_LT(UninstallNumber(L"EstimatedSize"), 100000u);
}

TEST(Installer, UninstallsQuietlyWithItsOwnCommand)
{
    // Read before the run, since the uninstaller removes the entry that holds it.
    const std::wstring command = UninstallValue(L"QuietUninstallString");
    ASSERT_NE(command, L"(none)");
    EXPECT_EQ(RunAndWaitForAll(command), 0u);
}

TEST(Installer, LeavesNothingBehind)
{
    EXPECT_FALSE(Exists(GameFolder())) << "left: " << FilesIn(GameFolder()).size() << " files";
    EXPECT_FALSE(Exists(Shortcut()));
    HKEY key = nullptr;
    // Only "not found" passes; a key that is there but cannot be opened gives another error.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    if (key) RegCloseKey(key);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Wine starts its desktop process (explorer.exe) for the first program
    // that needs the desktop; started by us now, it is not the installer's
    // child and so not counted among the processes the installer left.
    GetDesktopWindow();
    // Our own arguments, as UTF-16: the file names are Japanese, which the
    // ANSI code page may not hold.
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i) {
        std::wstring argument = arguments[i];
        // InitGoogleTest took its options out of argv, but GetCommandLineW still holds them.
        if (argument.rfind(L"--gtest_", 0) == 0) continue;
        // The first argument left is the installer, the others are the expected files.
        if (setup.empty()) setup = argument;
        else expectedFiles.insert(argument);
    }
    LocalFree(arguments);
    if (setup.empty() || expectedFiles.empty()) {
        fprintf(stderr, "usage: %s [GoogleTest options] SETUP.EXE FILE...\n", argv[0]);
        // Differs from the 1 that RUN_ALL_TESTS returns for failed cases.
        return 2;
    }
    return RUN_ALL_TESTS();
}
