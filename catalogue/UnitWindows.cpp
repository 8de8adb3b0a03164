/*
 * Holds the window hooks and both set-up states as function-local statics, built on first call, so
 * static initialisers elsewhere can use them in any order.
 */
#include "catalogue/UnitWindows.h"

#include <algorithm>

UnitWindowHooks& UnitWindows()
{
    static UnitWindowHooks hooks;
    return hooks;
}

EngineProfileState& EngineWindowProfile()
{
    static EngineProfileState state;
    return state;
}

EngineProfileState& GearboxWindowProfile()
{
    static EngineProfileState state;
    return state;
}

const UnitWindowHooks::Opener* UnitWindowHooks::openerFor(int code) const
{
    // The first registered match wins.
    for (const Opener& opener : open)
        if (opener.open && std::ranges::find(opener.codes, code) != opener.codes.end())
            return &opener;
    return nullptr;
}
