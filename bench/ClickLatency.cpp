// click_latency GAME GAMES: the time from a real click to the repainted
// main window, seen from outside the program, under a real X server.
//
// For each of GAMES games it starts GAME (in the current directory, under
// $DISPLAY), types a name into the naming box, and then, on each of the
// first days, clicks the second and the first care action and the
// next-day button, and the umbrella button twice. A click is XTest's
// press and release of the mouse button; the window's repaint is seen
// through XDamage: the latency is the time from the click to the last
// drawing into the main window, once nothing more has been drawn for
// QuietMs. "Choose" keeps the careful first action (it changes no water),
// so the plant survives the days played.
//
// Prints one line per kind of click: the count, median and worst in ms.
// Not Qt: a plain X client, so that nothing of the program is measured
// from inside.
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int QuietMs = 150;
constexpr int DaysPerGame = 4;  // the plant cannot wither within them
constexpr int MainWidth = 346, MainHeight = 313;

// Click points in the main window's client area, from its layout.
struct Point {
    int x, y;
};
constexpr Point FirstAction{260, 110}, SecondAction{260, 141}, NextDay{276, 212}, Umbrella{276, 56};

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct X {
    Display* display;
    int damageEvent = 0, damageError = 0;
};

// A window listed by XQueryTree may be gone by the time it is asked about:
// Qt makes and destroys small helper windows of its own, and the game
// destroys its boxes. Such a window is passed over (the call that asked
// returns 0); any other error ends the program, as Xlib's own handler does.
int PassOverVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow) return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "click_latency: X error: %s (request %d)\n", text, error->request_code);
    std::exit(1);
}

// The viewable top-level window of the given size, if any.
Window FindWindow(X& x, int width, int height, bool anySize)
{
    Window root = DefaultRootWindow(x.display), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x.display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x.display, children[i], &a) || a.map_state != IsViewable || a.override_redirect)
            continue;
        // Qt's own helper windows are a few pixels wide.
        bool box = a.width >= 50 && a.height >= 50 && (a.width != MainWidth || a.height != MainHeight);
        if (anySize ? box : (a.width == width && a.height == height)) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

Window WaitForWindow(X& x, int width, int height, bool otherThanMain, double timeoutMs)
{
    double end = NowMs() + timeoutMs;
    while (NowMs() < end) {
        if (Window w = FindWindow(x, width, height, otherThanMain)) return w;
        usleep(5000);
    }
    return 0;
}

// Waits until nothing has been drawn into the window for QuietMs, and
// returns the time of the last drawing (or `since` if there was none).
// Gives up after GiveUpMs of drawing without a pause.
constexpr int GiveUpMs = 3000;
double LastDrawing(X& x, double since)
{
    double last = since;
    double quietUntil = NowMs() + QuietMs;
    while (NowMs() < quietUntil && NowMs() < since + GiveUpMs) {
        while (XPending(x.display)) {
            XEvent event;
            XNextEvent(x.display, &event);
            if (event.type == x.damageEvent + XDamageNotify) {
                last = NowMs();
                quietUntil = last + QuietMs;
            }
        }
        usleep(200);
    }
    return last;
}

void Click(X& x, Window window, Point p)
{
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(x.display, window, DefaultRootWindow(x.display), p.x, p.y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(x.display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(x.display, 1, True, CurrentTime);
    XTestFakeButtonEvent(x.display, 1, False, CurrentTime);
    XFlush(x.display);
}

void Type(X& x, KeySym key)
{
    KeyCode code = XKeysymToKeycode(x.display, key);
    XTestFakeKeyEvent(x.display, code, True, CurrentTime);
    XTestFakeKeyEvent(x.display, code, False, CurrentTime);
    XFlush(x.display);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: click_latency GAME GAMES\n");
        return 2;
    }
    X x{XOpenDisplay(nullptr)};
    if (!x.display) {
        std::fprintf(stderr, "click_latency: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(PassOverVanishedWindows);
    int major, minor;
    if (!XDamageQueryExtension(x.display, &x.damageEvent, &x.damageError) ||
        !XTestQueryExtension(x.display, &x.damageError, &x.damageError, &major, &minor)) {
        std::fprintf(stderr, "click_latency: the X server lacks XDamage or XTest\n");
        return 2;
    }
    std::map<std::string, std::vector<double>> latencies;
    int games = std::atoi(argv[2]);
    for (int game = 0; game < games; ++game) {
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // the game goes with this program
            execl(argv[1], argv[1], nullptr);
            _exit(127);
        }
        // The naming box first: type a name and press Enter.
        Window box = WaitForWindow(x, 0, 0, true, 10000);
        if (!box) {
            std::fprintf(stderr, "click_latency: no naming box appeared\n");
            kill(pid, SIGKILL);
            return 1;
        }
        usleep(200000);
        Type(x, XK_a);
        Type(x, XK_Return);
        Window main = WaitForWindow(x, MainWidth, MainHeight, false, 10000);
        if (!main) {
            std::fprintf(stderr, "click_latency: the main window did not appear\n");
            kill(pid, SIGKILL);
            return 1;
        }
        // Freed with the window.
        XDamageCreate(x.display, main, XDamageReportRawRectangles);
        LastDrawing(x, NowMs());  // the first paint
        auto measure = [&](const char* kind, Point p) {
            double start = NowMs();
            Click(x, main, p);
            double last = LastDrawing(x, start);
            if (last > start) latencies[kind].push_back(last - start);
        };
        for (int day = 0; day < DaysPerGame; ++day) {
            measure("choose an item", SecondAction);
            measure("choose an item", FirstAction);
            measure("next day", NextDay);
        }
        measure("umbrella", Umbrella);
        measure("umbrella", Umbrella);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        XSync(x.display, True);
    }
    for (const auto& [kind, values] : latencies)
        std::printf("%s: %zu clicks, median %.2f ms, worst %.2f ms\n", kind.c_str(), values.size(), Median(values),
                    *std::max_element(values.begin(), values.end()));
    XCloseDisplay(x.display);
    return latencies.empty() ? 1 : 0;
}
