#pragma once

#include "link/TCOMPortFunc.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string_view>

// The link's message box as a user leaves it open: it holds the exchange thread until the test closes it (or
// the thread is stopped). Installed on the link while it lives; closed when it goes, so that a failing test
// never leaves the thread waiting.
class HeldLinkBox
{
  public:
    HeldLinkBox()
    {
        COMPortFunc.SetBoxFunction(
            [state = state_](std::string_view, std::string_view, std::stop_token stop) {
                std::unique_lock lock(state->mutex);
                state->closed.wait(lock, stop, [&] { return state->userClosed; });
            });
    }
    ~HeldLinkBox() { close(); }
    HeldLinkBox(const HeldLinkBox&) = delete;
    HeldLinkBox& operator=(const HeldLinkBox&) = delete;

    static bool open() { return COMPortFunc.BoxesOpen > 0; }

    void close()
    {
        std::lock_guard lock(state_->mutex);
        state_->userClosed = true;
        state_->closed.notify_all();
    }

  private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable_any closed;
        bool userClosed = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
