#include "frame/DeferredStop.h"

// The pass running at the stop may have passed the place where it takes a click: the next one does not.
bool DeferredStop::defer(uint64_t passes)
{
    if (!pending_ || !pending_->waiting())
        return false;
    stopAt_ = passes + 1;
    int running = Running;
    return state_.compare_exchange_strong(running, Waiting);
}

bool DeferredStop::due(uint64_t passes) const
{
    return state_ == Waiting && (passes >= stopAt_ || !pending_->waiting());
}

void DeferredStop::passesRun()
{
    int halted = Halted;
    state_.compare_exchange_strong(halted, Running);
}

bool DeferredStop::passesHalt()
{
    return state_.exchange(Halted) == Waiting;
}
