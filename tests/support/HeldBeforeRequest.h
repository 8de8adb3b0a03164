#pragma once

#include "frame/UnitPollingThread.h"
#include "tests/support/PassGate.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// One request of a unit's polling thread, by its address and first bytes: each time the thread is about to
// send it, it passes the gate, which can hold the thread there, the requests before it answered and this one
// not yet sent. What the user does meanwhile (a stop) lands between the two. Set before the diagnosis starts.
struct RequestHold
{
    uint8_t target = 0;
    std::vector<uint8_t> request;
    PassGate gate;

    bool names(uint8_t to, std::span<const uint8_t> body) const
    {
        return to == target && body.size() >= request.size() &&
               std::equal(request.begin(), request.end(), body.begin());
    }
};

// A unit window whose polling thread passes the hold's request through its gate.
template <class Window> class HeldBeforeRequest : public Window
{
  public:
    explicit HeldBeforeRequest(RequestHold& hold) : hold_(hold) {}

    ~HeldBeforeRequest() override
    {
        hold_.gate.release();
        this->stopAndJoinThread();
    }

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override
    {
        base.BeforeRequest = [&hold = hold_](uint8_t target, std::span<const uint8_t> body) {
            if (hold.names(target, body))
                hold.gate.pass([] { return true; });
        };
        return Window::makeThread(std::move(base));
    }

  private:
    RequestHold& hold_;
};
