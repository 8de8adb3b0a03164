/*
 * Counts slots from 0 up to the first empty name.
 */
#include "catalogue/EngineProfileState.h"

int EngineProfileState::paramCount() const
{
    int n = 0;
    while (n < engineprofile::kSlots && !ParamName[static_cast<size_t>(n)].empty())
        ++n;
    return n;
}
