// The robot of the platform with no backend: the player's actions reach the
// controls' state directly, through the same entry points a backend uses,
// so a disabled or hidden control ignores them here as on screen. There is
// no focus and no text to lay out: a key acts on the control it is pressed on.
#include "platform/seam/Robot.h"

#include <algorithm>
#include <map>

#include "platform/core/Cp932.h"
#include "platform/core/Platform.h"
#include "platform/core/Player.h"
#include "platform/core/Presentation.h"
#include "platform/seam/TestSeam.h"

namespace {

// What the player typed into a memo, shown as typed (characters code page
// 932 lacks included) for as long as the memo holds the lines it made.
struct Typed {
    std::u16string text;
    std::vector<AnsiString> lines;
};

std::map<const TMemo*, Typed>& TypedInto()
{
    static std::map<const TMemo*, Typed> typed;
    return typed;
}

std::vector<AnsiString> LinesOf(const TMemo& memo)
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < memo.Lines->Count(); ++i) lines.push_back(memo.Lines->Strings(i));
    return lines;
}

}  // namespace

namespace Robot {

void Start(int&, char**)
{
    StartCore(nullptr);
    TestSeam::Install();
}

void Stop()
{
    TestSeam::Reset();
    TestSeam::Uninstall();
    StopCore();
}

void Click(TControl* control)
{
    if (auto* button = dynamic_cast<TButton*>(control)) PlayerClick(*button);
    TestSeam::RethrowEscapedFault();
}

void ClickItem(TRadioGroup* group, int index)
{
    if (index < 0 || index >= group->Items->Count()) throw std::out_of_range("no such radio item");
    PlayerChoose(*group, index);
}

void PressKey(TControl* control, Key key)
{
    if (auto* button = dynamic_cast<TButton*>(control)) {
        if (key == Key::Space || key == Key::Return || key == Key::Enter) PlayerClick(*button);
    } else if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        // The arrows move the selection by one item and stop at either end.
        const int last = group->Items->Count() - 1;
        const int now = std::max(0, group->ItemIndex());
        if (last >= 0 && key == Key::Up) PlayerChoose(*group, std::max(0, now - 1));
        if (last >= 0 && key == Key::Down) PlayerChoose(*group, std::min(last, now + 1));
    }
    TestSeam::RethrowEscapedFault();
}

void CloseWindow(TForm* form)
{
    PlayerClose(*form);
    TestSeam::RethrowEscapedFault();
}

void EditMemo(TMemo* memo, const std::u16string& text)
{
    PlayerEdit(*memo, MemoLines(text));
    TypedInto()[memo] = {text, LinesOf(*memo)};
}

std::u16string ShownText(TControl* control)
{
    if (auto* label = dynamic_cast<TLabel*>(control)) return Utf16FromCp932(label->Caption());
    if (auto* button = dynamic_cast<TButton*>(control)) return Utf16FromCp932(button->Caption());
    if (auto* group = dynamic_cast<TRadioGroup*>(control)) return Utf16FromCp932(group->Caption());
    if (auto* memo = dynamic_cast<TMemo*>(control)) {
        auto typed = TypedInto().find(memo);
        if (typed != TypedInto().end()) {
            if (typed->second.lines == LinesOf(*memo)) return typed->second.text;
            TypedInto().erase(typed);
        }
        return MemoText(*memo);
    }
    return {};
}

bool TakesInput(TControl* control) { return ::TakesInput(*control); }

void ProcessEvents()
{
    RunPostedTasks();
    TestSeam::RethrowEscapedFault();
}

}  // namespace Robot
