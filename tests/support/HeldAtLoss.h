#pragma once

#include "frame/UnitPollingThread.h"
#include "tests/support/PassGate.h"

#include <memory>
#include <utility>

// A unit window whose polling thread the test can hold where its link check takes the link for lost, before
// the TesterPresent tries and the reconnection: what the user does meanwhile (a stop) lands at that moment,
// however late the window itself hears of the loss. The losses count from 1.
template <class Window> class HeldAtLoss : public Window
{
  public:
    PassGate losses;

    ~HeldAtLoss() override
    {
        losses.release();
        this->stopAndJoinThread();
    }

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override
    {
        base.OnLossTaken = [this] { losses.pass([] { return true; }); };
        return Window::makeThread(std::move(base));
    }
};
