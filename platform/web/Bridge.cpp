// The crossing into the page: each function hands its arguments to the
// page's PotterinkoUi (page/ui.js), texts read out of the program's memory
// as UTF-16.
#include "platform/web/Bridge.h"

#include <emscripten.h>

#include <cstdlib>

namespace web {

namespace {

// clang-format off
EM_JS(void, make_form, (int id, const char16_t* caption, int length, int frame, int stayOnTop, int left, int top,
                        int width, int height, int enabled), {
    PotterinkoUi.makeForm(id, PotterinkoUi.text(HEAPU16, caption, length), frame, !!stayOnTop, left, top, width,
                          height, !!enabled);
});
EM_JS(void, set_form_caption, (int id, const char16_t* text, int length), {
    PotterinkoUi.setFormCaption(id, PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(void, set_form_bounds, (int id, int left, int top, int width, int height), {
    PotterinkoUi.setFormBounds(id, left, top, width, height);
});
EM_JS(void, set_form_frame, (int id, int frame, int stayOnTop), { PotterinkoUi.setFormFrame(id, frame, !!stayOnTop); });
// A C++ bool crosses as the number 0 or 1, and `!!` turns it into a real JavaScript boolean, so
// that strict comparisons on the page's side work. Enums such as the frame have no such step and
// arrive as plain numbers.
EM_JS(void, set_form_enabled, (int id, int enabled), { PotterinkoUi.setFormEnabled(id, !!enabled); });
EM_JS(void, set_form_visible, (int id, int visible), { PotterinkoUi.setFormVisible(id, !!visible); });
EM_JS(void, show_form, (int id, int owner), { PotterinkoUi.showForm(id, owner); });
// `stops` is a byte address, and shifting it right by 2 gives the index into HEAP32, whose
// elements are four bytes wide: address 4096 with a count of 3 reads elements 1024 to 1026. The
// subarray is only a view of the program's memory, so Array.from copies it before the caller's
// vector goes.
EM_JS(void, set_tab_order, (int form, const int* stops, int count), {
    PotterinkoUi.setTabOrder(form, Array.from(HEAP32.subarray(stops >> 2, (stops >> 2) + count)));
});
EM_JS(void, destroy_form, (int id), { PotterinkoUi.destroyForm(id); });

EM_JS(void, make_control, (int form, int id, int kind), { PotterinkoUi.makeControl(form, id, kind); });
EM_JS(void, attach, (int id), { PotterinkoUi.attach(id); });
EM_JS(void, destroy_control, (int id), { PotterinkoUi.destroyControl(id); });
EM_JS(void, set_bounds, (int id, int left, int top, int width, int height), {
    PotterinkoUi.setBounds(id, left, top, width, height);
});
EM_JS(void, set_enabled, (int id, int enabled), { PotterinkoUi.setEnabled(id, !!enabled); });
EM_JS(void, set_visible, (int id, int visible), { PotterinkoUi.setVisible(id, !!visible); });
// Height and colour pass through as plain numbers; a colour of -1 is a marker and not a colour, so
// it must reach the page unchanged.
EM_JS(void, set_font, (int id, const char16_t* families, int length, int height, int bold, int italic, int underline,
                       int colour), {
    PotterinkoUi.setFont(id, PotterinkoUi.text(HEAPU16, families, length), height, !!bold, !!italic, !!underline,
                         colour);
});
EM_JS(void, set_text, (int id, const char16_t* text, int length), {
    PotterinkoUi.setText(id, PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(void, set_alignment, (int id, int align), { PotterinkoUi.setAlignment(id, align); });
EM_JS(void, set_accessible_name, (int id, const char16_t* text, int length), {
    PotterinkoUi.setAccessibleName(id, PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(void, set_accessible_description, (int id, const char16_t* text, int length), {
    PotterinkoUi.setAccessibleDescription(id, PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(void, set_heard_on_its_own, (int id, int heard), { PotterinkoUi.setHeardOnItsOwn(id, !!heard); });
// Only one number can come back, so the width travels in the upper 16 bits and the height in the
// lower 16: 120 by 17 becomes 120 * 65536 + 17 = 7864337. Both must be whole numbers, as a width
// of 1.5 would add 32768 to the height. The height must stay below 65536 and the width below 32768
// to fit a signed int.
EM_JS(int, measure_text, (const char16_t* families, int familiesLength, int height, int bold, int italic,
                          const char16_t* text, int length), {
    const size = PotterinkoUi.measureText(PotterinkoUi.text(HEAPU16, families, familiesLength), height, !!bold,
                                          !!italic, PotterinkoUi.text(HEAPU16, text, length));
    return size.width * 65536 + size.height;
});
// The result is returned as an int, so a fraction in the page's answer would be cut off, not
// rounded up.
EM_JS(int, line_height, (const char16_t* families, int length, int height, int bold, int italic), {
    return PotterinkoUi.lineHeight(PotterinkoUi.text(HEAPU16, families, length), height, !!bold, !!italic);
});

EM_JS(void, add_item, (int id, const char16_t* text, int length), {
    PotterinkoUi.addItem(id, PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(void, clear_items, (int id), { PotterinkoUi.clearItems(id); });
EM_JS(void, check_item, (int id, int index), { PotterinkoUi.checkItem(id, index); });
EM_JS(void, place_item, (int id, int index, int left, int top, int width, int height), {
    PotterinkoUi.placeItem(id, index, left, top, width, height);
});

EM_JS(void, set_memo_text, (int id, const char16_t* text, int length), {
    PotterinkoUi.setMemoText(id, PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(void, append_memo_line, (int id, const char16_t* text, int length), {
    PotterinkoUi.appendMemoLine(id, PotterinkoUi.text(HEAPU16, text, length));
});
// The answer is spelled out as 1 or 0 because the declared return type is an int; MemoIsEmpty
// turns it back into a bool.
EM_JS(int, memo_is_empty, (int id), { return PotterinkoUi.memoIsEmpty(id) ? 1 : 0; });

// `pixels` is a byte address and HEAPU32 counts in fours, one element a pixel: a picture of 2 by 3
// takes 6 elements, 24 bytes. Unlike subarray, slice copies, so the page's array stays valid when
// the bitmap later changes or is freed. A null pointer with a size of 0 by 0 gives an empty array.
EM_JS(void, set_picture, (int id, const std::uint32_t* pixels, int width, int height), {
    PotterinkoUi.setPicture(id, HEAPU32.slice(pixels >> 2, (pixels >> 2) + width * height), width, height);
});

// The boxes wait for the player: the program is suspended meanwhile.
EM_ASYNC_JS(int, message_dialog, (int owner, const char16_t* text, int textLength, const char16_t* caption,
                                  int captionLength, int yesNo), {
    return await PotterinkoUi.messageBox(owner, PotterinkoUi.text(HEAPU16, text, textLength),
                                         PotterinkoUi.text(HEAPU16, caption, captionLength), !!yesNo);
});
// The edit line, or 0 on cancel: its length in UTF-16 units, then the
// units (any of them, a NUL included), in memory the program frees.
EM_ASYNC_JS(std::uint32_t*, input_dialog, (int owner, const char16_t* caption, int captionLength, const char16_t* prompt,
                                      int promptLength, const char16_t* text, int textLength), {
    const typed = await PotterinkoUi.inputBox(owner, PotterinkoUi.text(HEAPU16, caption, captionLength),
                                              PotterinkoUi.text(HEAPU16, prompt, promptLength),
                                              PotterinkoUi.text(HEAPU16, text, textLength));
    if (typed === null) return 0;
    const at = _malloc(4 + typed.length * 2);
    HEAPU32[at >> 2] = typed.length;
    for (let i = 0; i < typed.length; ++i) HEAPU16[((at + 4) >> 1) + i] = typed.charCodeAt(i);
    return at;
});
// Nothing is returned, but the await still matters: it keeps the program suspended in this call
// until the page's promise settles, so the caller does not run on while the box is open.
EM_ASYNC_JS(void, error_dialog, (int owner, const char16_t* caption, int captionLength, const char16_t* message,
                                 int messageLength), {
    await PotterinkoUi.errorBox(owner, PotterinkoUi.text(HEAPU16, caption, captionLength),
                                PotterinkoUi.text(HEAPU16, message, messageLength));
});

// The page gets a callback to run later, not a result. `Module._PotterinkoRunPosted` is the
// exported C function under emscripten's leading underscore; it must stay exported under that
// name, since it is looked up only when the callback runs.
EM_JS(void, schedule_posted, (), { PotterinkoUi.schedule(() => Module._PotterinkoRunPosted()); });
EM_JS(void, schedule_end, (), { PotterinkoUi.schedule(() => Module._PotterinkoEnd()); });
EM_JS(void, show_ended, (), { PotterinkoUi.showEnded(); });
// clang-format on

int Length(const std::u16string& text) { return static_cast<int>(text.size()); }

}  // namespace

// Windows and controls draw from this one counter, so a number never stands for both a window and
// a control. Numbers are not handed out again after a widget is destroyed: a late event for it
// finds nothing, instead of reaching a newer widget.
int NewId()
{
    static int last = 0;
    // Incrementing first makes 1 the first number. That leaves 0 free to mean "none", as IdOf
    // returns for a widget without a peer and ShowForm takes for a window without an owner.
    return ++last;
}

// Sends the whole starting state in one crossing, so the window needs no further calls to match
// the core. The frame goes as its enum's number, so reordering the values of Frame changes what
// the page receives.
void MakeForm(int id, const FormState& state)
{
    make_form(id, state.caption.data(), Length(state.caption), static_cast<int>(state.frame), state.stayOnTop,
              state.left, state.top, state.clientWidth, state.clientHeight, state.enabled);
}

void SetFormCaption(int id, const std::u16string& caption) { set_form_caption(id, caption.data(), Length(caption)); }
void SetFormBounds(int id, int left, int top, int clientWidth, int clientHeight)
{
    set_form_bounds(id, left, top, clientWidth, clientHeight);
}
void SetFormFrame(int id, Frame frame, bool stayOnTop) { set_form_frame(id, static_cast<int>(frame), stayOnTop); }
void SetFormEnabled(int id, bool enabled) { set_form_enabled(id, enabled); }
void SetFormVisible(int id, bool visible) { set_form_visible(id, visible); }
void ShowForm(int id, int owner) { show_form(id, owner); }
void SetTabOrder(int form, const std::vector<int>& stops)
{
    // An empty vector may give a null pointer here; with a count of 0 the page still gets a valid,
    // empty list.
    set_tab_order(form, stops.data(), static_cast<int>(stops.size()));
}
void DestroyForm(int id) { destroy_form(id); }

void MakeControl(int form, int id, Kind kind) { make_control(form, id, static_cast<int>(kind)); }
void Attach(int id) { attach(id); }
void DestroyControl(int id) { destroy_control(id); }
void SetBounds(int id, int left, int top, int width, int height) { set_bounds(id, left, top, width, height); }
void SetEnabled(int id, bool enabled) { set_enabled(id, enabled); }
void SetVisible(int id, bool visible) { set_visible(id, visible); }
void SetFont(int id, const Font& font)
{
    set_font(id, font.families.data(), Length(font.families), font.height, font.bold, font.italic, font.underline,
             font.colour);
}
void SetText(int id, const std::u16string& text) { set_text(id, text.data(), Length(text)); }
void SetAlignment(int id, Align align) { set_alignment(id, static_cast<int>(align)); }
void SetAccessibleName(int id, const std::u16string& name) { set_accessible_name(id, name.data(), Length(name)); }
void SetAccessibleDescription(int id, const std::u16string& description)
{
    set_accessible_description(id, description.data(), Length(description));
}
void SetHeardOnItsOwn(int id, bool heard) { set_heard_on_its_own(id, heard); }

// Undoes the packing done by measure_text and hands the two halves back through `width` and
// `height`, both of which are overwritten.
void MeasureText(const Font& font, const std::u16string& text, int& width, int& height)
{
    const int size = measure_text(font.families.data(), Length(font.families), font.height, font.bold, font.italic,
                                  text.data(), Length(text));
    // For 120 by 17 the packed 7864337 shifted right by 16 gives 120, and its low 16 bits give 17.
    // The shift is a signed one, so a width above 32767 would come out negative.
    width = size >> 16;
    height = size & 0xFFFF;
}

// Takes no text, since the height depends on the font alone; the radio group's peer uses it to lay
// out its items.
int LineHeight(const Font& font)
{
    return line_height(font.families.data(), Length(font.families), font.height, font.bold, font.italic);
}

void AddItem(int group, const std::u16string& text) { add_item(group, text.data(), Length(text)); }
void ClearItems(int group) { clear_items(group); }
void CheckItem(int group, int index) { check_item(group, index); }
void PlaceItem(int group, int index, int left, int top, int width, int height)
{
    place_item(group, index, left, top, width, height);
}

void SetMemoText(int memo, const std::u16string& text) { set_memo_text(memo, text.data(), Length(text)); }
void AppendMemoLine(int memo, const std::u16string& line) { append_memo_line(memo, line.data(), Length(line)); }
bool MemoIsEmpty(int memo) { return memo_is_empty(memo) != 0; }

// The pixels need to stay alive only for the length of this call, because set_picture copies them.
// `pixels` may be null when width and height are both 0, which is how the image peer says there is
// no picture.
void SetPicture(int picture, const std::uint32_t* pixels, int width, int height)
{
    set_picture(picture, pixels, width, height);
}

// Returns only once the player has answered; a nonzero answer from the page becomes true. The text
// comes before the caption here, while InputDialog and ErrorDialog take the caption first. The
// types are the same, so the compiler will not notice a swap.
bool MessageDialog(int owner, const std::u16string& text, const std::u16string& caption, bool yesNo)
{
    return message_dialog(owner, text.data(), Length(text), caption.data(), Length(caption), yesNo) != 0;
}

// The optional keeps two outcomes apart: cancelling gives nullopt, while confirming an empty line
// gives an empty string, because the page then still allocates a buffer, with a length of 0.
std::optional<std::u16string> InputDialog(int owner, const std::u16string& caption, const std::u16string& prompt,
                                          const std::u16string& defaultText)
{
    std::uint32_t* typed = input_dialog(owner, caption.data(), Length(caption), prompt.data(), Length(prompt),
                                        defaultText.data(), Length(defaultText));
    // Null means cancelled. No buffer was allocated then, so there is nothing to read or to free.
    if (!typed) return std::nullopt;
    // The first four bytes hold the length and `typed + 1` steps over them to the text: "ab"
    // arrives as 8 bytes, the number 2 and then two units. Building the string from the explicit
    // length, not up to a terminator, keeps a NUL inside the text.
    std::u16string text(reinterpret_cast<const char16_t*>(typed + 1), typed[0]);
    // The buffer came from the program's own malloc, called by the page, so free is its match.
    // This has to follow the copy into `text`, and without it each confirmed box would leak its
    // buffer.
    std::free(typed);
    return text;
}

void ErrorDialog(int owner, const std::u16string& caption, const std::u16string& message)
{
    error_dialog(owner, caption.data(), Length(caption), message.data(), Length(message));
}

void SchedulePosted() { schedule_posted(); }
void ScheduleEnd() { schedule_end(); }
void ShowEnded() { show_ended(); }

}  // namespace web
