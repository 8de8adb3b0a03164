#pragma once

#include "frame/OutputReleases.h"

#include <map>
#include <mutex>
#include <string>

// Every release the program owes a unit: what a diagnosis switched on or set moving there and the unit has
// not taken back since, by the unit it is due to. The program owns one and hands it to each diagnosis; a
// release stays in it across diagnoses and windows until the unit it is due to has taken it, so the next
// start of that unit finds it.
class ReleaseLedger
{
  public:
    // The releases due to one unit (what tells it apart: LinkSupervisor::unitKey). Only the thread that holds
    // the link uses them; the list itself stays where it is for the program's life.
    OutputReleases& of(const std::string& unit);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, OutputReleases> due_;
};
