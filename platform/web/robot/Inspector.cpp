// The inspector on the web backend: the focus, the boxes and the windows as
// the page shows them (robot.js); what only the browser knows (its
// accessibility tree, the pixels on screen, the face each text was drawn
// in) through the driver that runs the tests' page (tests/web/), asked
// while the program waits. The driver is asked only from the test's own
// stack, never from inside an event the page sent, so the page can
// suspend the program on it.
#include "platform/seam/Inspector.h"

#include <sstream>
#include <stdexcept>

#include "platform/core/Access.h"
#include "platform/web/robot/Keys.h"
#include "platform/web/robot/PageBridge.h"

namespace {

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6), out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18), out += static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)), out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Driver(const std::string& request)
{
    const std::u16string asked(request.begin(), request.end());
    return web::Taken(robot_ask_driver(asked.data(), web::Length(asked)));
}

// The inspector reads windows as the player sees them once shown: one the
// program has not shown yet (so not yet made) is made for the look.
TWidget MadeForm(TForm* form)
{
    TCoreAccess::MakeControls(*form);
    return TCoreAccess::Widget(*form);
}

TWidget MadeControl(TControl* control)
{
    if (TForm* form = TCoreAccess::Form(*control)) TCoreAccess::MakeControls(*form);
    return TCoreAccess::Widget(*control);
}

TControl* ControlOf(TForm* form, TWidget widget)
{
    for (TControl* control : TCoreAccess::Controls(*form))
        if (widget && TCoreAccess::Widget(*control) == widget) return control;
    return nullptr;
}

}  // namespace

namespace Inspector {

// ---- The keyboard

void PressFocusedKey(Robot::Key key, unsigned modifiers)
{
    Robot::ProcessEvents();
    const web::KeyName name = web::NameOf(key);
    if (!robot_press_focused(name.key.data(), web::Length(name.key), name.code.data(), web::Length(name.code),
                             modifiers & Robot::Shift, modifiers & Robot::Control))
        throw std::logic_error("PressFocusedKey: nothing has the keyboard focus");
    Robot::ProcessEvents();
}

Focus FocusedControl(TForm* form)
{
    TControl* control = ControlOf(form, robot_focused_control(MadeForm(form)));
    if (!control) return {nullptr, -1};
    return {control, robot_focused_item(TCoreAccess::Widget(*control))};
}

void SetClipboardText(const std::u16string& text) { robot_set_clipboard(text.data(), web::Length(text)); }

// ---- The boxes

bool BoxIsOpen() { return robot_box_open(); }

std::vector<std::u16string> ActiveBoxButtons()
{
    if (!robot_box_open()) throw std::logic_error("no box is open");
    std::vector<std::u16string> captions;
    for (int i = 0; i < robot_box_button_count(); ++i) captions.push_back(web::Taken(robot_box_button_caption(i)));
    return captions;
}

void ActiveBoxClick(int buttonIndex)
{
    if (buttonIndex < 0 || buttonIndex >= robot_box_button_count()) throw std::out_of_range("no such button");
    robot_box_click(buttonIndex);
}

void ActiveBoxKey(Robot::Key key)
{
    if (!robot_box_open()) throw std::logic_error("no box is open");
    const web::KeyName name = web::NameOf(key);
    robot_box_key(name.key.data(), web::Length(name.key), name.code.data(), web::Length(name.code));
}

void ActiveBoxCloseButton()
{
    if (!robot_box_open()) throw std::logic_error("no box is open");
    robot_box_close();
}

void ActiveBoxType(const std::u16string& text)
{
    if (!robot_box_open()) throw std::logic_error("no box is open");
    robot_box_type(text.data(), web::Length(text));
}

std::u16string ActiveBoxTitle()
{
    if (!robot_box_open()) throw std::logic_error("no box is open");
    return web::Taken(robot_box_title());
}

bool ActiveBoxIsOwnedBy(TForm* owner) { return robot_box_owner() == MadeForm(owner); }

// A modal dialog makes the whole page inert, every window of the program.
Modality ActiveBoxModality() { return robot_box_modal() ? Modality::Application : Modality::None; }

// ---- What the page shows of the windows, in design pixels

Geometry ClientGeometry(TForm* form)
{
    int g[4] = {0, 0, 0, 0};
    robot_client_geometry(MadeForm(form), g);
    return {g[0], g[1], g[2], g[3]};
}

bool IsStayOnTop(TForm* form) { return robot_stays_on_top(MadeForm(form)); }
bool IsFixedSize(TForm* form) { return robot_fixed_size(MadeForm(form)); }
bool HasIcon(TForm* form) { return robot_has_icon(MadeForm(form)); }
std::u16string WindowTitle(TForm* form) { return web::Taken(robot_window_title(MadeForm(form))); }
bool IsOwnedBy(TForm* form, TForm* owner) { return robot_form_owner(MadeForm(form)) == MadeForm(owner); }
bool WaitUntilExposed(TForm* form) { return robot_exposed(MadeForm(form)); }

std::vector<Geometry> RadioItemGeometry(TRadioGroup* group)
{
    const TWidget widget = MadeControl(group);
    std::vector<int> numbers(static_cast<std::size_t>(group->Items->Count()) * 4);
    const int count = robot_radio_items(widget, numbers.data(), group->Items->Count());
    std::vector<Geometry> items;
    for (int i = 0; i < count; ++i)
        items.push_back({numbers[4 * i], numbers[4 * i + 1], numbers[4 * i + 2], numbers[4 * i + 3]});
    return items;
}

// ---- What a screen reader is told: the browser's own accessibility tree,
// read by the driver. Its answer is one node a line, "depth\trole\tname\t
// description", each field with "\t", "\n" and "\\" escaped.

namespace {

std::string RoleName(const std::string& role)
{
    if (role == "region") return "Window";
    if (role == "dialog") return "Dialog";
    if (role == "StaticText") return "StaticText";
    if (role == "image" || role == "img") return "Graphic";
    if (role == "button") return "Button";
    if (role == "radiogroup" || role == "group") return "Grouping";
    if (role == "textbox") return "EditableText";
    if (role == "radio") return "RadioButton";
    return role;
}

std::vector<std::u16string> Fields(const std::u16string& line)
{
    std::vector<std::u16string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == u'\t') {
            fields.emplace_back();
        } else if (line[i] == u'\\' && i + 1 < line.size()) {
            const char16_t next = line[++i];
            fields.back() += next == u't' ? u'\t' : next == u'n' ? u'\n' : next;
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

AccessibleNode ReadTree(const std::u16string& answer)
{
    std::vector<std::pair<int, AccessibleNode>> nodes;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find(u'\n', start);
        if (end == std::u16string::npos) end = answer.size();
        std::vector<std::u16string> fields = Fields(answer.substr(start, end - start));
        start = end + 1;
        if (fields.size() < 4) continue;
        nodes.push_back({std::stoi(Utf8(fields[0])), {RoleName(Utf8(fields[1])), fields[2], fields[3], {}}});
    }
    if (nodes.empty()) throw std::runtime_error("the driver found no accessible node");
    // Folded from the deepest up: each node goes into the last shallower one.
    for (std::size_t i = nodes.size(); i-- > 1;) {
        std::size_t parent = i;
        while (parent-- > 0 && nodes[parent].first >= nodes[i].first) {
        }
        nodes[parent].second.children.insert(nodes[parent].second.children.begin(), nodes[i].second);
    }
    return nodes.front().second;
}

}  // namespace

AccessibleNode AccessibleTree(TForm* form) { return ReadTree(Driver("ax window " + std::to_string(MadeForm(form)))); }

AccessibleNode AccessibleTree(TControl* control)
{
    return ReadTree(Driver("ax control " + std::to_string(MadeControl(control))));
}

std::string AccessibilityUnavailable()
{
    return robot_driver_available() ? std::string()
                                    : "no driver runs this page to read the browser's accessibility tree";
}

// ---- As painted, in device pixels: the driver's screenshot of the element

namespace {

Grab ReadGrab(const std::u16string& answer)
{
    std::istringstream in(Utf8(answer));
    Grab grab{};
    in >> grab.width >> grab.height >> grab.ratio;
    std::string hex;
    in >> hex;
    if (hex.size() != static_cast<std::size_t>(grab.width) * grab.height * 8)
        throw std::runtime_error("the driver's picture is not whole");
    grab.pixels.reserve(hex.size() / 8);
    for (std::size_t i = 0; i < hex.size(); i += 8) grab.pixels.push_back(std::stoul(hex.substr(i, 8), nullptr, 16));
    return grab;
}

}  // namespace

Grab GrabWindow(TForm* form) { return ReadGrab(Driver("grab window " + std::to_string(MadeForm(form)))); }

Grab GrabControl(TControl* control) { return ReadGrab(Driver("grab control " + std::to_string(MadeControl(control)))); }

std::string ResolvedFontFamily(TControl* control)
{
    return Utf8(Driver("font " + std::to_string(MadeControl(control))));
}

std::vector<std::string> ClippedTexts(TForm* form)
{
    const std::string clipped = Utf8(web::Taken(robot_clipped_texts(MadeForm(form))));
    std::vector<std::string> lines;
    std::istringstream in(clipped);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace Inspector
