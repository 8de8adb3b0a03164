#include "frame/ReleaseLedger.h"

OutputReleases& ReleaseLedger::of(const std::string& unit)
{
    std::lock_guard lock(mutex_);
    return due_[unit];
}
