// The web backend's narrow inside: everything that crosses into the page's
// JavaScript (page/ui.js), in plain C++ types. Each window and control is
// known to the page by a number; texts cross as UTF-16; sizes and
// positions are in design pixels, which the page lays out as CSS pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

int NewId();

// ---- Windows

enum class Frame { Single, Dialog, Sizeable };
struct FormState {
    std::u16string caption;
    Frame frame = Frame::Sizeable;
    bool stayOnTop = false;
    int left = 0, top = 0, clientWidth = 0, clientHeight = 0;
    bool enabled = true;
};
// Made hidden, whole.
void MakeForm(int id, const FormState& state);
void SetFormCaption(int id, const std::u16string& caption);
void SetFormBounds(int id, int left, int top, int clientWidth, int clientHeight);
void SetFormFrame(int id, Frame frame, bool stayOnTop);
void SetFormEnabled(int id, bool enabled);
void SetFormVisible(int id, bool visible);
// Shows the window in front; `owner` (or 0) is the window it belongs to.
void ShowForm(int id, int owner);
// Tab moves through `stops` in this order (a radio group stands for its items).
void SetTabOrder(int form, const std::vector<int>& stops);
void DestroyForm(int id);

// ---- Controls

enum class Kind { Label, Button, RadioGroup, Memo, Picture };
enum class Align { Left, Right, Center };
struct Font {
    std::u16string families;  // a CSS font-family list
    int height = 12;  // character height in design pixels
    bool bold = false, italic = false, underline = false;
    std::int32_t colour = -1;  // 0xRRGGBB, or -1 for the page's text colour
};
// Made detached; the setters below then give it its state, and Attach puts
// it on its window: a control is set up whole before the page lays it out.
void MakeControl(int form, int id, Kind kind);
void Attach(int id);
void DestroyControl(int id);
void SetBounds(int id, int left, int top, int width, int height);
void SetEnabled(int id, bool enabled);
void SetVisible(int id, bool visible);
void SetFont(int id, const Font& font);
void SetText(int id, const std::u16string& text);  // a caption: label, button, group
void SetAlignment(int id, Align align);
// What a screen reader says of the control; a label read with another is
// not heard on its own.
void SetAccessibleName(int id, const std::u16string& name);
void SetAccessibleDescription(int id, const std::u16string& description);
void SetHeardOnItsOwn(int id, bool heard);
// The size of `text` in `font`, in design pixels, rounded up.
void MeasureText(const Font& font, const std::u16string& text, int& width, int& height);
int LineHeight(const Font& font);

void AddItem(int group, const std::u16string& text);
void ClearItems(int group);
void CheckItem(int group, int index);  // -1: none
void PlaceItem(int group, int index, int left, int top, int width, int height);

void SetMemoText(int memo, const std::u16string& text);
void AppendMemoLine(int memo, const std::u16string& line);
bool MemoIsEmpty(int memo);

// 0xAARRGGBB pixels, top row first; copied now.
void SetPicture(int picture, const std::uint32_t* pixels, int width, int height);

// ---- Boxes, modal to `owner` (or 0); each returns once answered, the
// program suspended meanwhile.
bool MessageDialog(int owner, const std::u16string& text, const std::u16string& caption, bool yesNo);
std::optional<std::u16string> InputDialog(int owner, const std::u16string& caption, const std::u16string& prompt,
                                          const std::u16string& defaultText);
void ErrorDialog(int owner, const std::u16string& caption, const std::u16string& message);

// ---- The page's loop

// RunPosted (Exports.cpp) runs from the page's loop, soon.
void SchedulePosted();
// The program has ended: once the running handler has returned, End runs
// (Exports.cpp), then the page says so.
void ScheduleEnd();
void ShowEnded();

}  // namespace web
