#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ReleaseLedger;
class ReleaseRunner;

// Where a unit was last reached: the settings may change after it, a release due to the unit still goes
// there.
struct ReleasePlace
{
    std::string Unit;                // what tells the unit apart in the ledger (LinkSupervisor::unitKey)
    std::string Name;                // what the user knows it by (the window's caption)
    ReleaseRunner* Runner = nullptr; // the window whose diagnosis reached it
    int Code = 0;                    // the unit code that diagnosis ran with
    uint8_t Target = 0;              // the address that answered the wake-up
    bool KLine = true;               // the adapter kind
    std::string Device;              // the device opened, the port item chosen or the one a search found
};

// How a diagnosis takes part in the program's releases.
struct ReleaseRole
{
    ReleaseLedger* Ledger = nullptr; // the program's releases: always given
    ReleaseRunner* Runner = nullptr; // the window: it tries what stays due again at the program's end
    std::string UnitName;            // what the user knows the unit by (the window's caption)
    std::optional<ReleasePlace>
        EndRun{}; // this diagnosis is that try, at the place the unit was last reached
};
