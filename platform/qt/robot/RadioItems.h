// The radio buttons of a group's widget, in item order.
#pragma once

#include <QRadioButton>
#include <vector>

#include "platform/Controls.h"

std::vector<QRadioButton*> RadioItems(TRadioGroup* group);
