#pragma once

#include "frame/OutputReleases.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The releases a diagnosis ended without the unit taking them (the user stopped while the link was lost,
// the adapter vanished), by the unit they are for. They outlive the diagnosis and its window: the next
// start of that unit in this program run sends them first.
class LeftReleases
{
  public:
    // unit: what tells the unit apart (LinkSupervisor::unitKey).
    static void keep(const std::string& unit, std::vector<OutputReleases::Release> releases);
    static std::vector<OutputReleases::Release> take(const std::string& unit);
    static bool has(const std::string& unit);
    // Every unit's forgotten (tests start from none).
    static void clear();

  private:
    static std::mutex mutex_;
    static std::map<std::string, std::vector<OutputReleases::Release>> left_;
};
