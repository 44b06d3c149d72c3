/*
 * Holds the one PlatformHooks object, built on the first call.
 */
#include "platform/qt/Hooks.h"

PlatformHooks& Hooks()
{
    static PlatformHooks hooks;
    return hooks;
}
