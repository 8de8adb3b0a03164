#include "frame/ReleaseLedger.h"

OutputReleases& ReleaseLedger::of(const std::string& unit)
{
    std::lock_guard lock(mutex_);
    return due_[unit];
}

std::vector<std::string> ReleaseLedger::unitsOwed() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> owed;
    for (const auto& [unit, releases] : due_)
        if (!releases.empty())
            owed.push_back(unit);
    return owed;
}
