// The native window showing a window or control of the program, found
// through the core's numbering; null while it has none (a window never
// shown, and its controls, are not made yet).
#pragma once

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/core/Access.h"
#include "platform/win32/robot/NativeRobot.h"

inline native::Window WindowOf(const TControl& control)
{
    return native::robot::WindowOf(TCoreAccess::Widget(control));
}

inline native::Window WindowOf(const TForm& form) { return native::robot::WindowOf(TCoreAccess::Widget(form)); }
