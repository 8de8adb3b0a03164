#pragma once

#include "frame/ReleasePlace.h"

// A window whose diagnosis reached a unit: at the program's end, what is still due to that unit goes out by
// the window's own start, once more: the port it was reached on opened, the unit woken once, read as the
// start reads it and put into its session, then each release due to it sent once, and the session ended.
class ReleaseRunner
{
  public:
    // GUI thread: that start, at place. False when nothing started (a diagnosis runs, or the link is held).
    virtual bool startReleaseRun(const ReleasePlace& place) = 0;
    virtual bool diagnosisRunning() const = 0;

  protected:
    ~ReleaseRunner() = default;
};
