// The inspector on the Win32 backend: the focus, the boxes, the desktop's
// view and the screen reader's, read through Windows' own interfaces.
#include "platform/seam/Inspector.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Access.h"
#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/seam/TestSeam.h"
#include "platform/win32/robot/WindowOf.h"

namespace Inspector {

namespace {

// The cast goes by number alone, so the two Key enumerations must give each key the same value. A
// key added or moved in only one of them would still compile and press another key.
native::robot::Key NativeKey(Robot::Key key) { return static_cast<native::robot::Key>(key); }

// The inspector reads windows as the desktop sees them once shown: a
// window the program has not shown yet (so not yet made) is made for the
// look, with its controls.
native::Window MadeWindow(TForm* form)
{
    // Must come before WindowOf, which gives null while the form has no peer.
    TCoreAccess::MakeControls(*form);
    return WindowOf(*form);
}

native::Window MadeWindow(TControl* control)
{
    // A control on no form skips the making, so its window is null unless it already has a peer.
    if (TForm* form = TCoreAccess::Form(*control)) TCoreAccess::MakeControls(*form);
    return WindowOf(*control);
}

// Throws rather than returning null, so the box functions below can hand the result straight on
// without a check of their own.
native::Window Box()
{
    native::Window box = native::robot::OpenBox();
    if (!box) throw std::logic_error("no box is open");
    return box;
}

// Windows' roles in the inspector's words; another role keeps Windows' name.
std::string RoleName(long role)
{
    switch (role) {
    case 0x09: return "Window";  // ROLE_SYSTEM_WINDOW
    case 0x0A: return "Client";  // ROLE_SYSTEM_CLIENT
    case 0x12: return "Dialog";  // ROLE_SYSTEM_DIALOG
    case 0x14: return "Grouping";  // ROLE_SYSTEM_GROUPING
    case 0x28: return "Graphic";  // ROLE_SYSTEM_GRAPHIC
    case 0x29: return "StaticText";  // ROLE_SYSTEM_STATICTEXT
    case 0x2A: return "EditableText";  // ROLE_SYSTEM_TEXT
    case 0x2B: return "Button";  // ROLE_SYSTEM_PUSHBUTTON
    case 0x2D: return "RadioButton";  // ROLE_SYSTEM_RADIOBUTTON
    default: return native::robot::RoleName(role);
    }
}

// Reads one window and leaves the children empty; ControlNode and AccessibleTree fill them in.
AccessibleNode Node(native::Window window)
{
    const native::robot::Accessible read = native::robot::ReadAccessible(window);
    return {RoleName(read.role), read.name, read.description, {}};
}

// A radio group's items are siblings of its frame in the window, not children of it, so they are
// asked for through Items and hung under the group here.
AccessibleNode ControlNode(TControl* control)
{
    AccessibleNode node = Node(MadeWindow(control));
    if (dynamic_cast<TRadioGroup*>(control))
        for (native::Window item : native::robot::Items(MadeWindow(control))) node.children.push_back(Node(item));
    return node;
}

Grab ToGrab(native::Window window)
{
    // Width and height start at zero and are filled by the native call below. Dividing by 96.0
    // keeps the fraction of the scale: 144 dpi gives 1.5, where whole-number division would give
    // 1.
    Grab grab{0, 0, native::robot::Dpi(window) / 96.0, {}};
    grab.pixels = native::robot::Grab(window, grab.width, grab.height);
    return grab;
}

}  // namespace

// ---- The keyboard

void PressFocusedKey(Robot::Key key, unsigned modifiers)
{
    // Settling comes first, so that the focus is checked, and the key pressed, in the state it
    // leaves behind.
    native::robot::Settle();
    if (!native::robot::FocusWindow()) throw std::logic_error("PressFocusedKey: nothing has the keyboard focus");
    native::robot::PressKey(NativeKey(key), modifiers);
    TestSeam::RethrowEscapedFault();
}

// The index is -1 for everything but a radio item. With no focus, or the focus on something
// outside this form's controls, the control is null as well.
Focus FocusedControl(TForm* form)
{
    native::Window focus = native::robot::FocusWindow();
    if (!focus) return {nullptr, -1};
    for (TControl* control : TCoreAccess::Controls(*form)) {
        if (MadeWindow(control) == focus) return {control, -1};
        if (dynamic_cast<TRadioGroup*>(control)) {
            // The focus sits on an item's own window, not on the group's frame, so the comparison
            // above misses it. With the third item focused the result is the group and 2.
            const auto items = native::robot::Items(MadeWindow(control));
            auto at = std::find(items.begin(), items.end(), focus);
            if (at != items.end()) return {control, static_cast<int>(at - items.begin())};
        }
    }
    return {nullptr, -1};
}

void SetClipboardText(const std::u16string& text) { native::robot::SetClipboard(text); }

// ---- The boxes

bool BoxIsOpen() { return native::robot::OpenBox() != nullptr; }

std::vector<std::u16string> ActiveBoxButtons()
{
    std::vector<std::u16string> texts;
    for (native::Window button : native::robot::BoxButtons(Box())) texts.push_back(native::robot::Text(button));
    return texts;
}

// The index counts in the order ActiveBoxButtons lists the texts. One out of range throws from
// at(), a negative one too, since the cast turns it into a huge number.
void ActiveBoxClick(int buttonIndex)
{
    native::robot::Click(native::robot::BoxButtons(Box()).at(static_cast<std::size_t>(buttonIndex)));
}

void ActiveBoxKey(Robot::Key key)
{
    // Called only for its throw when no box is open; the key press itself names no window.
    Box();
    native::robot::PressKey(NativeKey(key), 0);
}

void ActiveBoxCloseButton() { native::robot::Close(Box()); }

void ActiveBoxType(const std::u16string& text) { native::robot::Type(native::robot::BoxEdit(Box()), text); }

std::u16string ActiveBoxTitle() { return native::robot::Text(Box()); }

bool ActiveBoxIsOwnedBy(TForm* owner) { return native::robot::Owner(Box()) == MadeWindow(owner); }

// Blocking every window is tested first, so such a box counts as Application even when its owner
// is disabled too. A box whose owner still takes input, or which has no owner, is None.
Modality ActiveBoxModality()
{
    native::Window box = Box();
    native::Window owner = native::robot::Owner(box);
    if (native::robot::BlocksEveryWindow(box)) return Modality::Application;
    return owner && !native::robot::TakesInput(owner) ? Modality::Window : Modality::None;
}

// ---- The desktop's view

Geometry ClientGeometry(TForm* form)
{
    const auto rect = native::robot::ClientOnScreen(MadeWindow(form));
    return {rect.left, rect.top, rect.width, rect.height};
}

bool IsStayOnTop(TForm* form) { return native::robot::IsTopmost(MadeWindow(form)); }

bool IsFixedSize(TForm* form) { return native::robot::IsFixedSize(MadeWindow(form)); }

bool HasIcon(TForm* form) { return native::robot::HasIcon(MadeWindow(form)); }

std::u16string WindowTitle(TForm* form) { return native::robot::Text(MadeWindow(form)); }

// Both forms must exist, since MadeWindow dereferences them; a null owner cannot be used to ask
// whether the form has none.
bool IsOwnedBy(TForm* form, TForm* owner) { return native::robot::Owner(MadeWindow(form)) == MadeWindow(owner); }

// The window is looked at once, after settling; nothing here repeats the look until it is shown.
bool WaitUntilExposed(TForm* form)
{
    native::robot::Settle();
    TestSeam::RethrowEscapedFault();
    return native::robot::IsShown(MadeWindow(form));
}

std::vector<Geometry> RadioItemGeometry(TRadioGroup* group)
{
    const auto frame = native::robot::WindowRectOnScreen(MadeWindow(group));
    std::vector<Geometry> result;
    for (native::Window item : native::robot::Items(MadeWindow(group))) {
        const auto rect = native::robot::WindowRectOnScreen(item);
        // Both rectangles are on the screen, so the difference is the item's place within the
        // group, in device pixels. An item placed at design 8 reads as 12 at 144 dpi.
        result.push_back({rect.left - frame.left, rect.top - frame.top, rect.width, rect.height});
    }
    return result;
}

// ---- The screen reader's view

AccessibleNode AccessibleTree(TForm* form)
{
    // An invisible control is dropped before ControlNode runs, so a radio group left out takes its
    // items with it.
    AccessibleNode node = Node(MadeWindow(form));
    // The controls in the order the window was built, as a screen reader
    // walks them; one read as part of another's name is left out.
    for (TControl* control : TCoreAccess::Controls(*form))
        if (!native::robot::ReadAccessible(MadeWindow(control)).invisible)
            node.children.push_back(ControlNode(control));
    return node;
}

AccessibleNode AccessibleTree(TControl* control) { return ControlNode(control); }

// An empty result means annotations work; otherwise it is the reason they do not.
std::string AccessibilityUnavailable()
{
    if (native::robot::TakesAccessibilityAnnotations()) return {};
    return "this Windows takes no accessibility annotations (IAccPropServices), as Wine takes none";
}

// ---- As painted

Grab GrabWindow(TForm* form) { return ToGrab(MadeWindow(form)); }

Grab GrabControl(TControl* control) { return ToGrab(MadeWindow(control)); }

std::string ResolvedFontFamily(TControl* control)
{
    // The face name passes through code page 932 on its way to UTF-8, as the clipped texts below
    // do.
    return Utf8FromCp932(Cp932FromUtf16(native::robot::FontFace(MadeWindow(control))));
}

// Empty when everything fits. Texts are measured in device pixels against the real windows, and a
// label can be listed twice, once for each of its tests.
std::vector<std::string> ClippedTexts(TForm* form)
{
    std::vector<std::string> clipped;
    auto utf8 = [](const std::u16string& text) { return Utf8FromCp932(Cp932FromUtf16(text)); };
    const double scale = native::robot::Dpi(MadeWindow(form)) / 96.0;
    // Design pixels to device pixels, rounded down: at 120 dpi, 18 becomes 22.
    auto room = [scale](int design) { return static_cast<int>(design * scale); };
    for (TControl* control : TCoreAccess::Controls(*form)) {
        native::Window window = MadeWindow(control);
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            const std::u16string text = native::robot::Text(window);
            if (!native::robot::TextFits(window, text, native::robot::WindowRectOnScreen(window).width))
                clipped.push_back("label " + utf8(text));
            // Compared in the form's own units, with no scale. A label ending exactly at the
            // client width passes: 200 + 120 in a width of 320.
            if (label->Left() < 0 || label->Left() + label->Width() > form->ClientWidth())
                clipped.push_back("label past the window's edge " + utf8(text));
        } else if (dynamic_cast<TButton*>(control)) {
            const std::u16string text = Robot::ShownText(control);
            // The text gets the button's width less 8 design pixels: at 144 dpi a button 120 wide
            // leaves 108.
            if (!native::robot::TextFits(window, text, native::robot::WindowRectOnScreen(window).width - room(8)))
                clipped.push_back("button " + utf8(text));
        } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
            for (native::Window item : native::robot::Items(window)) {
                // The text starts after the circle and its spacing.
                const std::u16string text = native::robot::Text(item);
                if (!native::robot::TextFits(item, text, native::robot::WindowRectOnScreen(item).width - room(18)))
                    clipped.push_back("radio item " + utf8(text));
            }
            (void)group;
        } else if (dynamic_cast<TMemo*>(control)) {
            // The native side picks out the cut lines, and they are listed without a word for the
            // kind of control.
            for (const std::u16string& line : native::robot::MemoLinesCut(window)) clipped.push_back(utf8(line));
        }
    }
    return clipped;
}

}  // namespace Inspector
