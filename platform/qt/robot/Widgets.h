// The widgets that the robot and the inspector work and read, found
// through the core's numbering and the backend's map.
#pragma once

#include <QRadioButton>
#include <QWidget>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"

// The widget showing the window or control; null while it has none.
QWidget* WidgetOf(const TForm& form);
QWidget* WidgetOf(const TControl& control);

// The radio buttons of a group's widget, in item order.
std::vector<QRadioButton*> RadioItems(TRadioGroup* group);

// The inspector reads windows as the desktop sees them once shown: a window
// the program has not shown yet (so not yet made, Backend.h) is made for
// the look, with its controls.
QWidget* MadeWidget(TForm* form);
QWidget* MadeWidget(TControl* control);
