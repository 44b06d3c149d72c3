// windows_click_latency GAMES: the time from a real click to the repainted
// main window of potterinko.exe (beside this program), seen from outside
// the program, under Windows (Wine).
//
// For each of GAMES games it starts the game from its own folder, types a
// name into the naming box and presses OK, then on each of the first days
// clicks the second and the first care action and the next-day button,
// and the umbrella button twice. A click is the mouse's press and release
// through SendInput at the control's middle. The repaint is seen on the
// screen itself: the main window's client area is read back from the
// screen over and over; the latency is the time from the click to the last
// change seen, once nothing has changed for QuietMs (the first change is
// printed beside it). So it holds the
// program's handling, its painting and Windows' putting the paint on the
// screen, plus up to one reading of the screen (a few ms, printed).
//
// Prints one line per kind of click: the count, median and worst in ms;
// exits with 1 if a click showed no change or the game could not be played.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/windows/gui/OtherProcessWindows.h"

namespace {

constexpr double QuietMs = 150;
constexpr double GiveUpMs = 3000;
constexpr int DaysPerGame = 4;  // the plant cannot wither within them

double NowMs()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/"));
}

// Waits until the program waits for input again: the second empty message
// is handled only once its loop (or a box's) takes the next message.
void WaitUntilIdle(HWND window)
{
    for (int round = 0; round < 2; ++round) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    }
}

// The main window's client area as the screen shows it.
class ScreenReader {
public:
    explicit ScreenReader(HWND window) : window_(window)
    {
        RECT client;
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        screen_ = GetDC(nullptr);
        memory_ = CreateCompatibleDC(screen_);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(screen_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        before_ = SelectObject(memory_, bitmap_);
    }
    ~ScreenReader()
    {
        SelectObject(memory_, before_);
        DeleteObject(bitmap_);
        DeleteDC(memory_);
        ReleaseDC(nullptr, screen_);
    }
    std::vector<std::uint32_t> Read()
    {
        POINT origin{0, 0};
        ClientToScreen(window_, &origin);
        BitBlt(memory_, 0, 0, width_, height_, screen_, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        const auto* from = static_cast<const std::uint32_t*>(bits_);
        return {from, from + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)};
    }

private:
    HWND window_;
    int width_ = 0, height_ = 0;
    HDC screen_ = nullptr, memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ before_ = nullptr;
    void* bits_ = nullptr;
};

// The main window's push buttons by text, and its radio items top to bottom.
HWND Button(HWND main, const wchar_t* text) { return FindWindowExW(main, nullptr, L"Button", text); }

std::vector<HWND> RadioItems(HWND main)
{
    std::vector<std::pair<LONG, HWND>> items;
    for (HWND child = FindWindowExW(main, nullptr, L"Button", nullptr); child;
         child = FindWindowExW(main, child, L"Button", nullptr)) {
        const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
        if (IsWindowVisible(child) && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON)) {
            RECT r;
            GetWindowRect(child, &r);
            items.emplace_back(r.top, child);
        }
    }
    std::sort(items.begin(), items.end());
    std::vector<HWND> result;
    for (const auto& item : items) result.push_back(item.second);
    return result;
}

void Click(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(x, 65536, screenWidth) + 1;
        input.mi.dy = MulDiv(y, 65536, screenHeight) + 1;
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof inputs[0]);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Game {
    PROCESS_INFORMATION process{};
    ~Game()
    {
        if (!process.hProcess) return;
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 5000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const std::wstring folder = ProgramFolder();
    const std::wstring path = folder + L"\\potterinko.exe";
    std::map<std::string, std::vector<double>> latencies, firstChanges;
    std::vector<double> readings;  // how long one reading of the screen takes
    int unchanged = 0;
    for (int game = 0; game < games; ++game) {
        Game running;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + path + L"\"";
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                            &startup, &running.process)) {
            std::fprintf(stderr, "windows_click_latency: cannot start potterinko.exe\n");
            return 1;
        }
        const DWORD id = running.process.dwProcessId;
        HWND naming = WaitForWindow(id, L"命名ダイアログ", 20000);
        HWND edit = naming ? FindWindowExW(naming, nullptr, L"Edit", nullptr) : nullptr;
        HWND ok = naming ? FindWindowExW(naming, nullptr, L"Button", L"OK") : nullptr;
        if (!edit || !ok) {
            std::fprintf(stderr, "windows_click_latency: no naming box\n");
            return 1;
        }
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"なすこ"));
        PostMessageW(ok, BM_CLICK, 0, 0);
        HWND main = WaitForWindow(id, L"ぽてりんこ", 20000);
        if (!main) {
            std::fprintf(stderr, "windows_click_latency: the main window did not appear\n");
            return 1;
        }
        WaitUntilIdle(main);
        ScreenReader screen(main);
        // The first paint, on the screen, before the first click.
        // Returns the time of the last change seen; `firstChange` gets the first.
        auto settle = [&](double since, double* firstChange = nullptr) {
            auto last = screen.Read();
            double lastChange = since, quietUntil = NowMs() + QuietMs;
            while (NowMs() < quietUntil && NowMs() < since + GiveUpMs) {
                const double before = NowMs();
                auto now = screen.Read();
                const double after = NowMs();
                readings.push_back(after - before);
                if (now != last) {
                    if (firstChange && lastChange == since) *firstChange = after;
                    lastChange = after;
                    quietUntil = after + QuietMs;
                    last = std::move(now);
                }
                Sleep(0);
            }
            return lastChange;
        };
        settle(NowMs());
        auto measure = [&](const char* kind, HWND control) {
            if (!control) {
                ++unchanged;
                return;
            }
            const double start = NowMs();
            Click(control);
            double first = start;
            const double last = settle(start, &first);
            if (last > start) {
                latencies[kind].push_back(last - start);
                firstChanges[kind].push_back(first - start);
            } else ++unchanged;
        };
        for (int day = 0; day < DaysPerGame; ++day) {
            auto items = RadioItems(main);
            measure("choose an item", items.size() > 1 ? items[1] : nullptr);
            items = RadioItems(main);
            measure("choose an item", items.empty() ? nullptr : items[0]);
            measure("next day", Button(main, L"次の日へ >>"));
        }
        measure("umbrella", Button(main, L"傘をさす"));
        measure("umbrella", Button(main, L"傘を閉じる"));
    }
    std::printf("Per click under Wine, from outside: a real click to the repainted main window seen on the screen "
                "(60 Hz frame: 16.7 ms)\n");
    for (const auto& [kind, values] : latencies) {
        const double median = Median(values);
        std::printf("  %-16s %3zu clicks, median %6.2f ms, worst %7.2f ms  <= 16.7 ms (median) %s\n", kind.c_str(),
                    values.size(), median, *std::max_element(values.begin(), values.end()),
                    median <= 16.7 ? "met" : "MISSED");
        std::printf("  %-16s %3s         first change seen: median %6.2f ms\n", "", "", Median(firstChanges[kind]));
    }
    if (!readings.empty())
        std::printf("  (one reading of the screen: median %.2f ms, the figures' resolution)\n", Median(readings));
    if (unchanged) std::printf("  %d clicks showed no change on the screen\n", unchanged);
    return latencies.empty() || unchanged ? 1 : 0;
}
