#pragma once

#include "frame/UnitPollingThread.h"
#include "tests/support/RequestGate.h"

#include <memory>
#include <utility>

// A unit window whose polling thread the test can hold at one of its requests (RequestGate).
template <class Window> class HeldAtRequest : public Window
{
  public:
    RequestGate requests;

    // The stop ends a hold, as it does in the test.
    ~HeldAtRequest() override { this->stopAndJoinThread(); }

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override
    {
        base.OnRequest = [this](uint8_t target, std::span<const uint8_t> body, bool onItsWay,
                                std::stop_token stop) { requests.pass(target, body, onItsWay, stop); };
        return Window::makeThread(std::move(base));
    }
};
