/*
 * The one set of hooks, built empty at first use.
 */
#include "frame/EngineHooks.h"

EngineHooks& EngineServices()
{
    static EngineHooks hooks;
    return hooks;
}
