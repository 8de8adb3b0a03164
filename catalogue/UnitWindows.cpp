#include "catalogue/UnitWindows.h"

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
