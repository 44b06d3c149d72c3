#include "platform/web/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/core/Platform.h"
#include "platform/web/Bridge.h"

namespace {

int Length(std::u16string_view text) { return static_cast<int>(text.size()); }

// The page's names for the contract's kinds, frames and alignments.

std::u16string_view FrameName(TFrame frame)
{
    switch (frame) {
    case TFrame::Single: return u"single";
    case TFrame::Dialog: return u"dialog";
    case TFrame::Sizeable: break;
    }
    return u"sizeable";
}

std::u16string_view KindName(TWidgetKind kind)
{
    switch (kind) {
    case TWidgetKind::Button: return u"button";
    case TWidgetKind::RadioGroup: return u"radioGroup";
    case TWidgetKind::Memo: return u"memo";
    case TWidgetKind::Picture: return u"picture";
    case TWidgetKind::Label: break;
    }
    return u"label";
}

std::u16string_view AlignName(TTextAlign align)
{
    switch (align) {
    case TTextAlign::Right: return u"right";
    case TTextAlign::Center: return u"center";
    case TTextAlign::Left: break;
    }
    return u"left";
}

// The page tells its boxes apart by what they hold: a message (OK, or Yes
// and No), the naming box's edit line, the error's icon.
std::u16string_view BoxKindName(TBoxKind kind)
{
    switch (kind) {
    case TBoxKind::Input: return u"input";
    case TBoxKind::Error: return u"error";
    case TBoxKind::Ok:
    case TBoxKind::YesNo: break;
    }
    return u"message";
}

// The page brings its own faces (fonts.css, from make-fonts): each stands
// first in the list before the stand-in it was made from; the installed
// stand-ins follow.
std::u16string Families(const TShownFont& font)
{
    static const std::map<std::u16string, std::u16string> brought = {
        {u"IPAPGothic", u"Potterinko Gothic"},
        {u"MotoyaLMaru", u"Potterinko Maru"},
    };
    std::u16string families;
    for (const std::u16string& family : font.standIns) {
        if (auto found = brought.find(family); found != brought.end()) families += u"\"" + found->second + u"\", ";
        families += u"\"" + family + u"\", ";
    }
    return families + u"sans-serif";
}

}  // namespace

// ---- Windows

void WebBackend::MakeForm(TWidget form, const TFormView& view)
{
    js_make_form(form);
    SetFormCaption(form, view.caption);
    SetFormFrame(form, view.frame, view.stayOnTop);
    SetFormBounds(form, view.client);
    SetFormEnabled(form, view.enabled);
}

void WebBackend::SetFormCaption(TWidget form, const std::u16string& caption)
{
    js_set_form_caption(form, caption.data(), Length(caption));
}

void WebBackend::SetFormFrame(TWidget form, TFrame frame, bool stayOnTop)
{
    const std::u16string_view name = FrameName(frame);
    js_set_form_frame(form, name.data(), Length(name), stayOnTop);
}

void WebBackend::SetFormBounds(TWidget form, const TBounds& client)
{
    js_set_form_bounds(form, client.left, client.top, client.width, client.height);
}

void WebBackend::SetFormEnabled(TWidget form, bool enabled) { js_set_form_enabled(form, enabled); }
void WebBackend::SetFormVisible(TWidget form, bool visible) { js_set_form_visible(form, visible); }
void WebBackend::ShowForm(TWidget form, TWidget owner) { js_show_form(form, owner); }

void WebBackend::SetTabOrder(TWidget form, const std::vector<TWidget>& stops)
{
    js_set_tab_order(form, stops.data(), static_cast<int>(stops.size()));
}

void WebBackend::DestroyForm(TWidget form) { js_destroy_form(form); }
double WebBackend::ScaleOf(TWidget form) { return js_scale_of(form); }

// ---- Controls

// Made apart from its window, given its whole state, then put on it: the
// page lays a control out once, whole.
void WebBackend::MakeControl(TWidget form, TWidget control, const TControlView& view)
{
    const std::u16string_view kind = KindName(view.kind);
    js_make_control(form, control, kind.data(), Length(kind));
    SetBounds(control, view.bounds);
    SetFont(control, view.font);
    switch (view.kind) {
    case TWidgetKind::Label:
        SetText(control, view.text);
        SetAlignment(control, view.align);
        break;
    case TWidgetKind::Button: SetText(control, view.text); break;
    case TWidgetKind::RadioGroup:
        SetText(control, view.text);
        for (const std::u16string& item : view.items) AddItem(control, item);
        PlaceItems(control, view.itemBounds);
        CheckItem(control, view.checked);
        break;
    case TWidgetKind::Memo: SetMemoText(control, view.text); break;
    case TWidgetKind::Picture: PictureChanged(control); break;
    }
    SetEnabled(control, view.enabled);
    SetVisible(control, view.visible);
    SetAccessibleName(control, view.accessibleName);
    SetAccessibleDescription(control, view.accessibleDescription);
    SetHeard(control, view.heard);
    js_attach(control);
}

void WebBackend::DestroyControl(TWidget control) { js_destroy_control(control); }

void WebBackend::SetBounds(TWidget control, const TBounds& bounds)
{
    js_set_bounds(control, bounds.left, bounds.top, bounds.width, bounds.height);
}

void WebBackend::SetEnabled(TWidget control, bool enabled) { js_set_enabled(control, enabled); }
void WebBackend::SetVisible(TWidget control, bool visible) { js_set_visible(control, visible); }

void WebBackend::SetFont(TWidget control, const TShownFont& font)
{
    const std::u16string families = Families(font);
    js_set_font(control, families.data(), Length(families), font.height, font.bold, font.italic, font.underline,
                font.colour ? static_cast<int>(*font.colour) : -1);
}

void WebBackend::SetText(TWidget control, const std::u16string& text)
{
    js_set_text(control, text.data(), Length(text));
}

void WebBackend::SetAlignment(TWidget label, TTextAlign align)
{
    const std::u16string_view name = AlignName(align);
    js_set_alignment(label, name.data(), Length(name));
}

void WebBackend::SetAccessibleName(TWidget control, const std::u16string& name)
{
    js_set_accessible_name(control, name.data(), Length(name));
}

void WebBackend::SetAccessibleDescription(TWidget control, const std::u16string& description)
{
    js_set_accessible_description(control, description.data(), Length(description));
}

void WebBackend::SetHeard(TWidget control, bool heard) { js_set_heard(control, heard); }

TTextSize WebBackend::MeasureText(TWidget form, const TShownFont& font, const std::u16string& text)
{
    const std::u16string families = Families(font);
    int size[2] = {0, 0};
    js_measure_text(form, families.data(), Length(families), font.height, font.bold, font.italic, text.data(),
                    Length(text), size);
    return {size[0], size[1]};
}

void WebBackend::AddItem(TWidget group, const std::u16string& text) { js_add_item(group, text.data(), Length(text)); }
void WebBackend::ClearItems(TWidget group) { js_clear_items(group); }

void WebBackend::PlaceItems(TWidget group, const std::vector<TBounds>& items)
{
    std::vector<int> numbers;
    for (const TBounds& item : items) numbers.insert(numbers.end(), {item.left, item.top, item.width, item.height});
    js_place_items(group, numbers.data(), static_cast<int>(items.size()));
}

void WebBackend::CheckItem(TWidget group, int index) { js_check_item(group, index); }

void WebBackend::SetMemoText(TWidget memo, const std::u16string& text)
{
    js_set_memo_text(memo, text.data(), Length(text));
}

void WebBackend::AppendMemoLine(TWidget memo, const std::u16string& line)
{
    js_append_memo_line(memo, line.data(), Length(line));
}

// The canvas takes its pixels as bytes, red first; the picture is opaque.
// Given at once: the page draws them in the frame that shows the change.
void WebBackend::PictureChanged(TWidget image)
{
    const TDevicePicture& picture = ShownPicture(image);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(picture.pixels.size() * 4);
    for (std::uint32_t pixel : picture.pixels)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                 static_cast<std::uint8_t>(pixel), 0xFF});
    js_set_picture(image, rgba.data(), picture.width, picture.height, picture.designWidth, picture.designHeight);
}

// ---- The one box

void WebBackend::ShowBox(TWidget owner, const TBoxView& box)
{
    const std::u16string_view kind = BoxKindName(box.kind);
    js_make_box(owner, kind.data(), Length(kind), box.caption.data(), Length(box.caption), box.text.data(),
                Length(box.text), box.look->errorIcon);
    if (box.look->editLine) js_add_box_edit_line(box.defaultText.data(), Length(box.defaultText));
    for (const TBoxButton& button : box.look->buttons)
        js_add_box_button(button.caption.data(), Length(button.caption), button.result);
    if (box.look->escape) js_set_box_escape(*box.look->escape);
    js_show_box();
}

void WebBackend::CloseBox() { js_close_box(); }

// ---- The loop

// The page's own loop carries the game on once Run has returned to it.
void WebBackend::RunMessageLoop() { loopEntered_ = true; }

// The windows go, their OnDestroy running, once the running event has
// returned; the page then says the game is over. Before Run has handed the
// game to the page there is no loop to end.
void WebBackend::Terminate()
{
    if (!loopEntered_) return;
    Post([] {
        StopCore();
        js_show_ended();
    });
}

void WebBackend::Post(std::function<void()> task)
{
    posted_.push_back(std::move(task));
    js_post();
}

void WebBackend::RunPosted()
{
    if (posted_.empty()) return;
    std::function<void()> task = std::move(posted_.front());
    posted_.pop_front();
    task();
}

// The page hears of the abort (Module.onAbort, page/start.js): it takes the
// windows away and says the game stopped on an error.
void WebBackend::Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

WebBackend& StartWebBackend()
{
    static WebBackend backend;
    StartCore(&backend);
    return backend;
}
