// TCOMPortFunc: the port search's ELM327 probe.
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

bool TCOMPortFunc::ElmResetProbe(std::stop_token stop)
{
    SessionActive = 0;
    const bool found = elmCommand("ATZ", "ELM327", stop) == StepResult::Ok;
    EndSetupExchange(stop);
    return found;
}
