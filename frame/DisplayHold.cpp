#include "frame/DisplayHold.h"

#include "platform/WorkerThread.h"

#include <utility>

DisplayHold::DisplayHold(bool held, QObject* context) : context_(context), held_(held), told_(!held) {}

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
    told_ = !held_;
}

// Under the lock: a step shown meanwhile goes after these.
void DisplayHold::release()
{
    told_ = true;
    for (std::function<void()>& step : waiting_)
        WorkerThread::post(std::move(step), context_);
    waiting_.clear();
}
