/*
 * Keeps two maps under one mutex, the releases due and the place last reached, both keyed by unit;
 * due() joins them.
 */
#include "frame/ReleaseLedger.h"

#include <utility>

OutputReleases& ReleaseLedger::of(const std::string& unit)
{
    std::lock_guard lock(mutex_);
    // The first request for a unit creates its empty list; map nodes do not move, so the reference
    // survives later insertions.
    return due_[unit];
}

void ReleaseLedger::reached(ReleasePlace place)
{
    std::lock_guard lock(mutex_);
    const std::string unit = place.Unit;
    places_[unit] = std::move(place);
}

void ReleaseLedger::forget(const ReleaseRunner* runner)
{
    std::lock_guard lock(mutex_);
    for (auto& [unit, place] : places_)
        if (place.Runner == runner)
            place.Runner = nullptr;
}

std::vector<ReleaseLedger::Due> ReleaseLedger::due()
{
    std::lock_guard lock(mutex_);
    std::vector<Due> due;
    for (auto& [unit, releases] : due_)
        if (const auto place = places_.find(unit); !releases.empty() && place != places_.end())
            due.push_back({place->second, &releases});
    return due;
}
