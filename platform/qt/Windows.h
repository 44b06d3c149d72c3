// What the Qt backend's parts ask of its windows.
#pragma once

#include "platform/core/Backend.h"

// Chains the window's tab stops in the order the core gave them again, as
// when a radio group's items have changed.
void ChainTabStops(TWidget form);
