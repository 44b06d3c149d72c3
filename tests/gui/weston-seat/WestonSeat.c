// A Weston module that gives the compositor one seat with a keyboard and a
// pointer and no devices behind them, as every desktop session has. The
// headless back end makes none, and Qt 6.4's Wayland plugin crashes when a
// line edit asks a seat that is not there for its text input. Loaded by
// tests/run-under-weston with --modules.
#include <libweston/libweston.h>
#include <weston/weston.h>

// Exported by libweston 10 and 14 alike, with these signatures, but declared
// only in their private headers.
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor, const char* name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
int weston_seat_init_pointer(struct weston_seat* seat);
void weston_seat_release(struct weston_seat* seat);

static struct weston_seat seat;
static struct wl_listener compositor_destroyed;

static void release_seat(struct wl_listener* listener, void* data)
{
    (void)listener;
    (void)data;
    weston_seat_release(&seat);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[])
{
    (void)argc;
    (void)argv;
    weston_seat_init(&seat, compositor, "seat0");
    if (weston_seat_init_keyboard(&seat, NULL) < 0 || weston_seat_init_pointer(&seat) < 0) return -1;
    weston_compositor_add_destroy_listener_once(compositor, &compositor_destroyed, release_seat);
    return 0;
}
