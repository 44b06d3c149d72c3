// The robot's words for keys, as Qt names them.
#pragma once

#include <Qt>

#include "platform/seam/Robot.h"

// The switch has no default, so a compiler can warn when a new key is left out; a value outside
// the list gives Key_unknown.
inline Qt::Key QtKey(Robot::Key key)
{
    switch (key) {
    case Robot::Key::Tab: return Qt::Key_Tab;
    case Robot::Key::Return: return Qt::Key_Return;
    case Robot::Key::Enter: return Qt::Key_Enter;
    case Robot::Key::Escape: return Qt::Key_Escape;
    case Robot::Key::Space: return Qt::Key_Space;
    case Robot::Key::Up: return Qt::Key_Up;
    case Robot::Key::Down: return Qt::Key_Down;
    case Robot::Key::Home: return Qt::Key_Home;
    case Robot::Key::V: return Qt::Key_V;
    }
    return Qt::Key_unknown;
}

// The modifiers are bits that may be combined: Shift and Control together give both of Qt's flags,
// and 0 gives none.
inline Qt::KeyboardModifiers QtModifiers(unsigned modifiers)
{
    Qt::KeyboardModifiers qt;
    if (modifiers & Robot::Shift) qt |= Qt::ShiftModifier;
    if (modifiers & Robot::Control) qt |= Qt::ControlModifier;
    if (modifiers & Robot::Keypad) qt |= Qt::KeypadModifier;
    return qt;
}

// The text a keyboard sends with the key: a text edit types it.
inline QString KeyText(Robot::Key key)
{
    switch (key) {
    case Robot::Key::Space: return QStringLiteral(" ");
    case Robot::Key::Tab: return QStringLiteral("\t");
    case Robot::Key::Return:
    case Robot::Key::Enter: return QStringLiteral("\r");
    // Arrows, Home, Escape and V carry no text, so V types no letter and serves only as part of a
    // shortcut.
    default: return {};
    }
}
