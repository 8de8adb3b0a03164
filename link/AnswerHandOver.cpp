/*
 * Makes the exchange thread wait under RxLock until the stored answer was looked at; each change
 * that can end the wait also notifies it.
 */
#include "link/AnswerHandOver.h"

#include <chrono>

void AnswerHandOver::setTaker(Taker taker)
{
    taker_ = taker;
    changed_.notify_all();
}

void AnswerHandOver::stored()
{
    pending_ = true;
    ++stored_;
}

void AnswerHandOver::looked()
{
    pending_ = false;
    changed_.notify_all();
}

bool AnswerHandOver::awaitLooked(std::unique_lock<std::mutex>& rxLock, std::stop_token stop)
{
    // The wait releases rxLock while it sleeps, so state read under the lock beforehand may have
    // changed on return.
    return changed_.wait_for(rxLock, stop, std::chrono::milliseconds(WaitLimitMs),
                             [this] { return mayStore(); });
}

AnswerHandOver::OnDuty::OnDuty(AnswerHandOver& handOver, std::mutex& rxLock)
    : handOver_(handOver), rxLock_(rxLock)
{
    std::lock_guard lock(rxLock_);
    handOver_.setTaker(Taker::TakesStored);
}

AnswerHandOver::OnDuty::~OnDuty()
{
    std::lock_guard lock(rxLock_);
    handOver_.setTaker(Taker::None);
}
