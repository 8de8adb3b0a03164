#pragma once

#include "frame/PendingRequests.h"

#include <atomic>
#include <cstdint>

// The user's stop while requests he clicked still wait to be sent: the polling thread's passes go on
// until one whole pass has run after the stop (the pass sends them) or none waits any more, and only then
// does the thread stop. With nothing waiting, while a lost link is being restored, or at a second stop, the
// stop is at once.
class DeferredStop
{
  public:
    explicit DeferredStop(const PendingRequests* pending) : pending_(pending) {}

    // GUI thread, the user's stop after `passes` passes began: true when it waits for the passes; false when
    // the thread is to stop now.
    bool defer(uint64_t passes);
    // Worker, before a pass: the stop that waited is due, with `passes` passes begun so far.
    bool due(uint64_t passes) const;
    // Worker: the passes run from now on (the diagnosis starts, or the link is restored).
    void passesRun();
    // Worker: the passes halt (the link lost). True when a stop waited for them: it is due now.
    bool passesHalt();

  private:
    enum State { Halted, Running, Waiting };
    const PendingRequests* pending_;
    std::atomic<int> state_{Halted};
    std::atomic<uint64_t> stopAt_{0};
};
