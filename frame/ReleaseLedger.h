#pragma once

#include "frame/OutputReleases.h"
#include "frame/ReleasePlace.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// Every release the program owes a unit: what a diagnosis switched on or set moving there and the unit has
// not taken back since, by the unit it is due to. The program owns one and hands it to each diagnosis; a
// release stays in it across diagnoses and windows until the unit it is due to has taken it, so the next
// start of that unit finds it, or the program's end (ReleaseRunner).
class ReleaseLedger
{
  public:
    struct Due
    {
        ReleasePlace Where;
        OutputReleases* Releases = nullptr;
    };

    // The releases due to one unit (what tells it apart: LinkSupervisor::unitKey). Only the thread that holds
    // the link uses them; the list itself stays where it is for the program's life.
    OutputReleases& of(const std::string& unit);
    // The unit was woken there.
    void reached(ReleasePlace place);
    // The window is gone: it tries nothing at the program's end.
    void forget(const ReleaseRunner* runner);
    // The units with releases still due and a known place. Only while no diagnosis runs.
    std::vector<Due> due();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, OutputReleases> due_;
    std::map<std::string, ReleasePlace> places_;
};
