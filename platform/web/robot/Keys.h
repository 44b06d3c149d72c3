// What the robot and the inspector share on the web: the robot's keys as
// the page's keyboard events name them, and the texts robot.js answers with.
#pragma once

#include <string>
#include <string_view>

#include "platform/seam/Robot.h"
#include "platform/web/robot/PageBridge.h"

namespace web {

inline int Length(std::u16string_view text) { return static_cast<int>(text.size()); }

// KeyboardEvent.key and KeyboardEvent.code.
struct KeyName {
    std::u16string_view key, code;
};

inline KeyName NameOf(Robot::Key key)
{
    switch (key) {
    case Robot::Key::Tab: return {u"Tab", u"Tab"};
    case Robot::Key::Return: return {u"Enter", u"Enter"};
    case Robot::Key::Enter: return {u"Enter", u"NumpadEnter"};
    case Robot::Key::Escape: return {u"Escape", u"Escape"};
    case Robot::Key::Space: return {u" ", u"Space"};
    case Robot::Key::Up: return {u"ArrowUp", u"ArrowUp"};
    case Robot::Key::Down: return {u"ArrowDown", u"ArrowDown"};
    case Robot::Key::Home: return {u"Home", u"Home"};
    case Robot::Key::V: break;
    }
    return {u"v", u"KeyV"};
}

// The text a robot.js function answered with, `length` units of it.
inline std::u16string Taken(int length)
{
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    robot_take_text(text.data());
    return text;
}

}  // namespace web
