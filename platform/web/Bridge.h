// The one list of what the program asks of the page: each function declared
// here once and implemented once, under the same name, in the page's side of
// the backend (platform/web/ui.js, an emscripten JavaScript library linked
// into the program). Windows and controls are the core's widget numbers,
// sizes and positions design pixels; every text, the names of kinds, frames
// and alignments too, crosses as UTF-16: a pointer and a length in units.
// What the page asks of the program in turn is Exports.cpp.
#pragma once

#include <cstdint>

extern "C" {

// ---- Windows: a frame with its title bar and close box, made hidden
void js_make_form(int form);
void js_set_form_caption(int form, const char16_t* caption, int captionLength);
// `frame`: "single", "dialog" or "sizeable".
void js_set_form_frame(int form, const char16_t* frame, int frameLength, bool stayOnTop);
void js_set_form_bounds(int form, int left, int top, int clientWidth, int clientHeight);
void js_set_form_enabled(int form, bool enabled);
void js_set_form_visible(int form, bool visible);
// In front, its first tab stop focused unless it has the focus; `owner`
// is the window it belongs to, or 0.
void js_show_form(int form, int owner);
void js_set_tab_order(int form, const int* stops, int count);
void js_destroy_form(int form);
// Device pixels to a design pixel where the window is shown now.
double js_scale_of(int form);

// ---- Controls: made apart, given their state, then put on their window
// `kind`: "label", "button", "radioGroup", "memo" or "picture".
void js_make_control(int form, int control, const char16_t* kind, int kindLength);
void js_attach(int control);
void js_destroy_control(int control);
void js_set_bounds(int control, int left, int top, int width, int height);
void js_set_enabled(int control, bool enabled);
void js_set_visible(int control, bool visible);
// `families`: a CSS font-family list; `colour`: 0xRRGGBB, or -1 for the
// page's own text colour.
void js_set_font(int control, const char16_t* families, int familiesLength, int height, bool bold, bool italic,
                 bool underline, int colour);
void js_set_text(int control, const char16_t* text, int textLength);
// `align`: "left", "right" or "center".
void js_set_alignment(int label, const char16_t* align, int alignLength);
void js_set_accessible_name(int control, const char16_t* name, int nameLength);
void js_set_accessible_description(int control, const char16_t* description, int descriptionLength);
void js_set_heard(int control, bool heard);
// One line of `text` in the font, in design pixels rounded up, into
// size[0] (width) and size[1] (height).
void js_measure_text(int form, const char16_t* families, int familiesLength, int height, bool bold, bool italic,
                     const char16_t* text, int textLength, int* size);
void js_add_item(int group, const char16_t* text, int textLength);
void js_clear_items(int group);
// Four numbers an item (left, top, width, height), `count` items.
void js_place_items(int group, const int* bounds, int count);
void js_check_item(int group, int index);
void js_set_memo_text(int memo, const char16_t* text, int textLength);
void js_append_memo_line(int memo, const char16_t* line, int lineLength);
// `width` by `height` device pixels, four bytes each (red, green, blue,
// alpha), covering `designWidth` by `designHeight` design pixels.
void js_set_picture(int image, const std::uint8_t* rgba, int width, int height, int designWidth, int designHeight);

// ---- The one box: made, given its edit line and buttons, then shown modal
// `kind`: "message", "input" or "error".
void js_make_box(int owner, const char16_t* kind, int kindLength, const char16_t* caption, int captionLength,
                 const char16_t* text, int textLength, bool errorIcon);
void js_add_box_edit_line(const char16_t* text, int textLength);
// `caption` as Windows words it, "&" before the access key.
void js_add_box_button(const char16_t* caption, int captionLength, int result);
// What Escape and the close box answer; a box never given one has no close box.
void js_set_box_escape(int result);
void js_show_box();
void js_close_box();

// ---- The page's loop
// PotterinkoRunPosted (Exports.cpp) runs soon, after the events waiting.
void js_post();
// The game is over: the windows go, the end page shows.
void js_show_ended();
}
