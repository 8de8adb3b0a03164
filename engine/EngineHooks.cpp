/*
 * Keeps one EngineHooks for the whole program, built on the first call.
 */
#include "engine/EngineHooks.h"

EngineHooks& EngineServices()
{
    static EngineHooks hooks;
    return hooks;
}
