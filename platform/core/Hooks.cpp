/*
 * Keeps the one set of hooks, created at first use.
 */
#include "platform/core/Hooks.h"

PlatformHooks& Hooks()
{
    static PlatformHooks hooks;
    return hooks;
}
