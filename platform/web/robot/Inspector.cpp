// The inspector on the web backend: the focus, the boxes and the windows
// as the page holds them (robot.js); what only the browser knows (its
// accessibility tree, the pixels on screen, the face each text was drawn
// in) through the driver that runs the tests' page (tests/web/), asked
// while the program waits.
#include "platform/seam/Inspector.h"

#include <emscripten.h>

#include <sstream>
#include <stdexcept>

#include "platform/core/Access.h"
#include "platform/seam/TestSeam.h"
#include "platform/web/Peers.h"

namespace {

// clang-format off
EM_JS(int, page_string_length, (const char* script), {
    globalThis.potterinkoAnswer = String(eval(UTF8ToString(script)));
    return globalThis.potterinkoAnswer.length;
});
EM_JS(void, page_string, (char16_t* out), {
    const answer = globalThis.potterinkoAnswer;
    for (let i = 0; i < answer.length; ++i) HEAPU16[(out >> 1) + i] = answer.charCodeAt(i);
});
EM_JS(void, page_run, (const char* script), { eval(UTF8ToString(script)); });
EM_JS(void, page_type, (const char* target, const char16_t* text, int length), {
    PotterinkoRobot.typeInto(eval(UTF8ToString(target)), PotterinkoUi.text(HEAPU16, text, length));
});
EM_JS(void, page_set_clipboard, (const char16_t* text, int length), {
    PotterinkoRobot.setClipboard(PotterinkoUi.text(HEAPU16, text, length));
});
// The driver's answer to a request, as text; the program waits for it.
EM_ASYNC_JS(int, driver_answer_length, (const char* request), {
    if (typeof globalThis.potterinkoDriver !== 'function') throw new Error('no driver runs this page');
    globalThis.potterinkoAnswer = String(await globalThis.potterinkoDriver(UTF8ToString(request)));
    return globalThis.potterinkoAnswer.length;
});
EM_JS(int, driver_available, (), { return typeof globalThis.potterinkoDriver === 'function' ? 1 : 0; });
// clang-format on

// A script's value, read as text. The scripts are the inspector's own,
// with only numbers put into them.
std::u16string Page(const std::string& script)
{
    std::u16string answer(static_cast<std::size_t>(page_string_length(script.c_str())), u'\0');
    page_string(answer.data());
    return answer;
}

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

int Number(const std::string& script) { return std::stoi(Utf8(Page(script))); }

std::u16string Driver(const std::string& request)
{
    std::u16string answer(static_cast<std::size_t>(driver_answer_length(request.c_str())), u'\0');
    page_string(answer.data());
    return answer;
}

// The inspector reads windows as the player sees them once shown: one the
// program has not shown yet (so not yet made) is made for the look.
int MadeForm(TForm* form)
{
    TCoreAccess::MakeControls(*form);
    return IdOf(*form);
}

int MadeControl(TControl* control)
{
    if (TForm* form = TCoreAccess::Form(*control)) TCoreAccess::MakeControls(*form);
    return IdOf(*control);
}

std::string Form(TForm* form) { return "PotterinkoUi.forms.get(" + std::to_string(MadeForm(form)) + ")"; }
std::string Control(TControl* control)
{
    return "PotterinkoUi.controls.get(" + std::to_string(MadeControl(control)) + ")";
}

std::string KeyArguments(Robot::Key key, unsigned modifiers)
{
    return std::to_string(static_cast<int>(key)) + ", " + std::to_string(modifiers);
}

}  // namespace

namespace Inspector {

// ---- The keyboard

void PressFocusedKey(Robot::Key key, unsigned modifiers)
{
    Robot::ProcessEvents();
    if (Number("document.activeElement && document.activeElement !== document.body ? 1 : 0") == 0)
        throw std::logic_error("PressFocusedKey: nothing has the keyboard focus");
    page_run(("PotterinkoRobot.press(document.activeElement, " + KeyArguments(key, modifiers) + ")").c_str());
    Robot::ProcessEvents();
}

Focus FocusedControl(TForm* form)
{
    const int id = Number("(() => { const c = document.activeElement?.closest('[data-control]'); return c && " +
                          Form(form) + ".section.contains(c) ? c.dataset.control : 0; })()");
    TControl* control = ControlWithId(id);
    if (!control) return {nullptr, -1};
    const int item = Number("(() => { const c = PotterinkoUi.controls.get(" + std::to_string(id) +
                            "); return c.items.findIndex((i) => i.input === document.activeElement); })()");
    return {control, item};
}

void SetClipboardText(const std::u16string& text) { page_set_clipboard(text.data(), static_cast<int>(text.size())); }

// ---- The boxes

bool BoxIsOpen() { return Number("PotterinkoUi.openBox ? 1 : 0") != 0; }

std::vector<std::u16string> ActiveBoxButtons()
{
    const int count = Number("PotterinkoRobot.box().buttons.length");
    std::vector<std::u16string> captions;
    for (int i = 0; i < count; ++i)
        captions.push_back(Page("PotterinkoRobot.caption(PotterinkoRobot.box().buttons[" + std::to_string(i) + "])"));
    return captions;
}

void ActiveBoxClick(int buttonIndex)
{
    if (buttonIndex < 0 || buttonIndex >= Number("PotterinkoRobot.box().buttons.length"))
        throw std::out_of_range("no such button");
    page_run(("PotterinkoRobot.click(PotterinkoRobot.box().buttons[" + std::to_string(buttonIndex) + "])").c_str());
}

void ActiveBoxKey(Robot::Key key)
{
    page_run(("(() => { const box = PotterinkoRobot.box().dialog; const at = box.contains(document.activeElement) ? "
              "document.activeElement : box; PotterinkoRobot.press(at, " +
              KeyArguments(key, Robot::NoModifier) + "); })()")
                 .c_str());
}

// A Yes/No box has no close box: the player finds none to press.
void ActiveBoxCloseButton()
{
    page_run("PotterinkoRobot.click(PotterinkoRobot.box().dialog.querySelector('.titlebar .close'))");
}

void ActiveBoxType(const std::u16string& text)
{
    page_type("PotterinkoRobot.box().input", text.data(), static_cast<int>(text.size()));
}

std::u16string ActiveBoxTitle() { return Page("PotterinkoRobot.box().dialog.querySelector('.title').textContent"); }

bool ActiveBoxIsOwnedBy(TForm* owner)
{
    return Number("Number(PotterinkoRobot.box().owner) === " + std::to_string(MadeForm(owner)) + " ? 1 : 0") != 0;
}

// A modal dialog makes the whole page inert, every window of the program.
Modality ActiveBoxModality()
{
    return Number("PotterinkoRobot.box().dialog.matches(':modal') ? 1 : 0") ? Modality::Application : Modality::None;
}

// ---- What the page shows of the windows, in design pixels

// A window not shown stands where it was placed, as a desktop keeps it.
Geometry ClientGeometry(TForm* form)
{
    const std::string rect = "(() => { const f = " + Form(form) +
                             "; if (f.section.hidden) return [f.left, f.top, f.width, f.height].join(' ');"
                             " const d = document.getElementById('desktop').getBoundingClientRect(),"
                             " c = f.client.getBoundingClientRect(), s = PotterinkoUi.scale; return ["
                             "Math.round((c.left - d.left) / s), Math.round((c.top - d.top) / s), "
                             "Math.round(c.width / s), Math.round(c.height / s)].join(' '); })()";
    std::istringstream in(Utf8(Page(rect)));
    Geometry g{};
    in >> g.left >> g.top >> g.width >> g.height;
    return g;
}

bool IsStayOnTop(TForm* form) { return Number(Form(form) + ".stayOnTop ? 1 : 0") != 0; }

bool IsFixedSize(TForm* form) { return Number(Form(form) + ".section.dataset.frame !== 'sizeable' ? 1 : 0") != 0; }

bool HasIcon(TForm* form)
{
    return Number("(() => { const i = " + Form(form) +
                  ".icon; return i.complete && i.naturalWidth > 0 ? 1 : 0; })()") != 0;
}

std::u16string WindowTitle(TForm* form) { return Page(Form(form) + ".title.textContent"); }

bool IsOwnedBy(TForm* form, TForm* owner)
{
    return Number(Form(form) + ".owner === " + std::to_string(MadeForm(owner)) + " ? 1 : 0") != 0;
}

bool WaitUntilExposed(TForm* form)
{
    return Number("(() => { const s = " + Form(form) + ".section; return !s.hidden && s.isConnected ? 1 : 0; })()") !=
           0;
}

std::vector<Geometry> RadioItemGeometry(TRadioGroup* group)
{
    const std::string script = "(() => { const c = " + Control(group) +
                               ", g = c.element.getBoundingClientRect(), s = PotterinkoUi.scale; return c.items.map("
                               "(i) => { const r = i.label.getBoundingClientRect(); return [r.left - g.left, "
                               "r.top - g.top, r.width, r.height].map((v) => Math.round(v / s)).join(' '); })"
                               ".join(' '); })()";
    std::istringstream in(Utf8(Page(script)));
    std::vector<Geometry> items;
    Geometry g{};
    while (in >> g.left >> g.top >> g.width >> g.height) items.push_back(g);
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

AccessibleNode AccessibleTree(TForm* form)
{
    const int id = MadeForm(form);
    return ReadTree(Driver("ax window " + std::to_string(id)));
}

AccessibleNode AccessibleTree(TControl* control)
{
    const int id = MadeControl(control);
    return ReadTree(Driver("ax control " + std::to_string(id)));
}

std::string AccessibilityUnavailable()
{
    return driver_available() ? std::string() : "no driver runs this page to read the browser's accessibility tree";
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

// Each text that does not fit its control's room, and the memo's lines
// past its edge, measured by the page.
std::vector<std::string> ClippedTexts(TForm* form)
{
    const std::string script =
        "(() => { const out = []; const f = " + Form(form) +
        "; for (const c of PotterinkoUi.controls.values()) { if (c.form !== f) continue; const e = c.element;"
        " if (c.kind === 0) { const s = c.shown.getBoundingClientRect(), r = e.getBoundingClientRect();"
        " if (s.width > r.width + 0.5 || s.height > r.height + 0.5) out.push('label ' + c.caption);"
        " if (e.offsetLeft < 0 || e.offsetLeft + e.offsetWidth > f.width) out.push('label past the window edge ' +"
        " c.caption); }"
        " if (c.kind === 1 && e.scrollWidth > e.clientWidth) out.push('button ' + e.textContent);"
        " if (c.kind === 2) for (const i of c.items) if (i.label.scrollWidth > i.label.clientWidth)"
        " out.push('radio item ' + i.label.textContent);"
        " if (c.kind === 3 && e.scrollHeight > e.clientHeight) out.push('memo cut: ' + e.value.replace(/\\n/g, ' / '));"
        " } return out.join('\\n'); })()";
    const std::string clipped = Utf8(Page(script));
    std::vector<std::string> lines;
    std::istringstream in(clipped);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace Inspector
