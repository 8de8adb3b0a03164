#include "frame/DisplayHold.h"

#include "platform/WorkerThread.h"

#include <utility>

DisplayHold::DisplayHold(bool held, QObject* context, Told onTold)
    : context_(context), onTold_(std::move(onTold)), held_(held), told_(!held)
{
}

void DisplayHold::show(std::function<void()> step)
{
    std::lock_guard guard(lock_);
    if (other_)
        return;
    if (told_)
        WorkerThread::post(std::move(step), context_);
    else
        waiting_.push_back(std::move(step));
}

bool DisplayHold::named(bool other)
{
    std::lock_guard guard(lock_);
    const bool first = other && !other_;
    other_ = other;
    if (other)
        waiting_.clear();
    else
        release();
    return first;
}

void DisplayHold::unitTold()
{
    std::lock_guard guard(lock_);
    if (!other_)
        release();
}

bool DisplayHold::told() const
{
    std::lock_guard guard(lock_);
    return told_ && !other_;
}

void DisplayHold::holdAgain()
{
    std::lock_guard guard(lock_);
    if (!held_)
        return;
    // Also when the unit was never told before the link was lost: the window took clicks as a start does.
    told_ = false;
    sayTold(false);
}

// Under the lock: a step shown meanwhile goes after these.
void DisplayHold::release()
{
    const bool news = !std::exchange(told_, true);
    for (std::function<void()>& step : waiting_)
        WorkerThread::post(std::move(step), context_);
    waiting_.clear();
    if (news)
        sayTold(true);
}

// Under the lock: in order with the steps.
void DisplayHold::sayTold(bool told)
{
    if (onTold_)
        WorkerThread::post([onTold = onTold_, told] { onTold(told); }, context_);
}
