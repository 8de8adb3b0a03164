/*
 * Stores the chosen adapter kind, passes it on and reads it back.
 */
#include "frame/AdapterChoice.h"

#include "frame/EngineHooks.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

namespace AdapterChoice {

void choose(bool kLineAdapter)
{
    Hub().Options.AdapterKind = kLineAdapter ? akKLine : akElm327;
    Live().KLineAdapter = kLineAdapter;
    if (EngineServices().adapterChanged)
        EngineServices().adapterChanged();
    // Comes after the assignments so that the new kind is what gets saved.
    TCOMPortFunc::SaveOptions();
}

bool kLine()
{
    // Any kind but akElm327 counts as K-line.
    return Hub().Options.AdapterKind != akElm327;
}

} // namespace AdapterChoice
