/*
 * One slot under a mutex: a later set overwrites news not yet taken.
 */
#include "frame/UnitNaming.h"

#include <utility>

void UnitNaming::set(std::string name)
{
    std::lock_guard guard(lock_);
    news_ = std::move(name);
}

std::optional<std::string> UnitNaming::take()
{
    std::lock_guard guard(lock_);
    return std::exchange(news_, std::nullopt);
}
