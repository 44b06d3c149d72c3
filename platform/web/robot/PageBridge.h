// The one list of what the robot and the inspector ask of the tests' page:
// each function declared here once and implemented once, under the same
// name, in robot.js (an emscripten JavaScript library linked into the
// tests' program only). The page is read as a player's tools read it: its
// elements, their data attributes and what they tell a screen reader.
// Windows and controls are the core's widget numbers; texts cross as
// UTF-16, a pointer and a length in units. A function that answers with a
// text returns its length and keeps it for robot_take_text.
#pragma once

extern "C" {

// The text the last call answered with, into `out` (room for its length).
void robot_take_text(char16_t* out);

// ---- The player's doing, as events on the real elements; each reaches
// only what a player could reach (nothing behind a modal box, in a hidden
// or disabled window)
void robot_click(int control);
void robot_click_item(int group, int index);
void robot_close_form(int form);
// `key` and `code` as the page's keyboard events name them ("Enter",
// "NumpadEnter"); the control takes the focus first.
void robot_press_on(int control, const char16_t* key, int keyLength, const char16_t* code, int codeLength, bool shift,
                    bool ctrl);
// On whatever has the focus; false when nothing has it.
bool robot_press_focused(const char16_t* key, int keyLength, const char16_t* code, int codeLength, bool shift,
                         bool ctrl);
// The player's text over the control's whole text.
void robot_type_into(int control, const char16_t* text, int textLength);
void robot_set_clipboard(const char16_t* text, int textLength);

// ---- What the player sees
int robot_shown_text(int control);
bool robot_takes_input(int control);
// The control with the focus in the window, or 0; a radio group's focused item, or -1.
int robot_focused_control(int form);
int robot_focused_item(int group);

// ---- The open box
bool robot_box_open();
int robot_box_button_count();
// As Windows words it: "&" before the underlined access key.
int robot_box_button_caption(int index);
void robot_box_click(int index);
void robot_box_key(const char16_t* key, int keyLength, const char16_t* code, int codeLength);
void robot_box_close();
void robot_box_type(const char16_t* text, int textLength);
int robot_box_title();
int robot_box_owner();
bool robot_box_modal();

// ---- The windows, in design pixels
// Left, top, width, height into `out`.
void robot_client_geometry(int form, int* out);
bool robot_stays_on_top(int form);
bool robot_fixed_size(int form);
bool robot_has_icon(int form);
int robot_window_title(int form);
int robot_form_owner(int form);
bool robot_exposed(int form);
// Four numbers an item into `out` (room for `room` items); returns how many.
int robot_radio_items(int group, int* out, int room);
// One line a text that does not fit its control.
int robot_clipped_texts(int form);

// ---- What only the browser knows, from the driver that runs the page
// (tests/web/run-window-tests.js): the tests' page suspends the program
// until it answers (WebAssembly.Suspending).
bool robot_driver_available();
int robot_ask_driver(const char16_t* request, int requestLength);
}
