// The robot on the Win32 backend: real mouse and key input through
// Windows, on the real windows.
#include "platform/seam/Robot.h"

#include <stdexcept>

#include "platform/seam/TestSeam.h"
#include "platform/win32/Backend.h"
#include "platform/win32/Peers.h"
#include "platform/win32/robot/NativeRobot.h"

namespace Robot {

namespace {

native::robot::Key NativeKey(Key key) { return static_cast<native::robot::Key>(key); }

}  // namespace

void Start(int&, char**)
{
    StartPlatform();
    TestSeam::Install();
}

void Stop()
{
    TestSeam::Reset();
    TestSeam::Uninstall();
    StopPlatform();
}

void Click(TControl* control)
{
    native::robot::Click(WindowOf(*control));
    TestSeam::RethrowEscapedFault();
}

void ClickItem(TRadioGroup* group, int index)
{
    const auto items = native::robot::Items(WindowOf(*group));
    if (index < 0 || index >= static_cast<int>(items.size())) throw std::out_of_range("no such radio item");
    native::robot::Click(items[static_cast<std::size_t>(index)], true);
    TestSeam::RethrowEscapedFault();
}

void PressKey(TControl* control, Key key)
{
    native::Window target = WindowOf(*control);
    if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        const auto items = native::robot::Items(target);
        const int checked = group->ItemIndex();
        if (!items.empty()) target = items[static_cast<std::size_t>(checked >= 0 ? checked : 0)];
    }
    native::robot::Focus(target);
    native::robot::PressKey(NativeKey(key), 0);
    TestSeam::RethrowEscapedFault();
}

void CloseWindow(TForm* form)
{
    native::robot::Close(WindowOf(*form));
    TestSeam::RethrowEscapedFault();
}

void EditMemo(TMemo* memo, const std::u16string& text) { native::robot::Type(WindowOf(*memo), text); }

std::u16string ShownText(TControl* control)
{
    std::u16string text = native::robot::Text(WindowOf(*control));
    // A button or a group shows "&&" as one "&".
    if (dynamic_cast<TButton*>(control) || dynamic_cast<TRadioGroup*>(control)) {
        std::u16string shown;
        for (std::size_t i = 0; i < text.size(); ++i) {
            shown += text[i];
            if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&') ++i;
        }
        return shown;
    }
    return text;
}

bool TakesInput(TControl* control) { return native::robot::TakesInput(WindowOf(*control)); }

void ProcessEvents()
{
    native::robot::Settle();
    TestSeam::RethrowEscapedFault();
}

}  // namespace Robot
