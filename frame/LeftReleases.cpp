/*
 * One locked map for the whole program run, where keep parks releases and take hands them out
 * once.
 */
#include "frame/LeftReleases.h"

#include <utility>

std::mutex LeftReleases::mutex_;
std::map<std::string, std::vector<OutputReleases::Release>> LeftReleases::left_;

void LeftReleases::keep(const std::string& unit, std::vector<OutputReleases::Release> releases)
{
    // An empty list does not wipe releases kept earlier.
    if (releases.empty())
        return;
    std::lock_guard lock(mutex_);
    // Replaces an earlier list of the unit, never merges.
    left_[unit] = std::move(releases);
}

std::vector<OutputReleases::Release> LeftReleases::take(const std::string& unit)
{
    std::lock_guard lock(mutex_);
    const auto found = left_.find(unit);
    if (found == left_.end())
        return {};
    std::vector<OutputReleases::Release> releases = std::move(found->second);
    // Erased too, so a second take returns nothing.
    left_.erase(found);
    return releases;
}

bool LeftReleases::has(const std::string& unit)
{
    std::lock_guard lock(mutex_);
    return left_.contains(unit);
}

void LeftReleases::clear()
{
    std::lock_guard lock(mutex_);
    left_.clear();
}
