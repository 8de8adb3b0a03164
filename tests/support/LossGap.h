#pragma once

#include "sim/Simulator.h"
#include "tests/support/TestTime.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The gap between the polling thread taking a loss of the link and the window hearing of it: a test holds the
// GUI thread (it takes no event) and watches the simulated unit's requests instead.
namespace lossgap {

// Without taking a GUI event: the requests after `from` come to match `done` (false once no request came for
// 20 s, or after a minute).
inline bool seenWithoutEvents(const Simulator& sim, size_t from,
                              const std::function<bool(const std::vector<SimRequest>&)>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (size_t seen = from; std::chrono::steady_clock::now() < deadline &&
                             sim.waitForRequests(seen + 1, testtime::scaled(20000));) {
        const std::vector<SimRequest> all = sim.requests();
        if (done({all.begin() + static_cast<std::ptrdiff_t>(from), all.end()}))
            return true;
        seen = all.size();
    }
    return false;
}

inline bool isTesterPresent(const SimRequest& r)
{
    return !r.payload.empty() && r.payload.front() == 0x3E;
}

// The thread has taken the loss: its TesterPresent is out.
inline bool testerPresentAsked(const std::vector<SimRequest>& since)
{
    return std::any_of(since.begin(), since.end(), isTesterPresent);
}

// A TesterPresent answered: the link is back without a new wake-up.
inline bool testerPresentAnswered(const std::vector<SimRequest>& since)
{
    return std::any_of(since.begin(), since.end(),
                       [](const SimRequest& r) { return r.answered && isTesterPresent(r); });
}

// Some request asked twice: a whole pass has run since the first of them.
inline bool passRun(const std::vector<SimRequest>& since)
{
    std::map<std::vector<uint8_t>, int> asked;
    return std::any_of(since.begin(), since.end(),
                       [&](const SimRequest& r) { return ++asked[r.payload] == 2; });
}

// A TesterPresent answered, and some request asked twice since: a whole pass has run on the restored link.
inline bool passRunSinceRestored(const std::vector<SimRequest>& since)
{
    const auto restored = std::find_if(since.begin(), since.end(),
                                       [](const SimRequest& r) { return r.answered && isTesterPresent(r); });
    return passRun({restored, since.end()});
}

inline bool isStopCommunication(const SimRequest& r)
{
    return r.payload == std::vector<uint8_t>{0x82};
}

// The thread has given the link up: the StopCommunication it sends before it wakes the unit again is out.
inline bool givenUp(const std::vector<SimRequest>& since)
{
    return std::any_of(since.begin(), since.end(), isStopCommunication);
}

// Once the link was given up, the unit answered again, and some request was asked twice since: a whole pass
// has run on the link woken again (an ELM327's wake-up is no request the unit sees).
inline bool passRunSinceGivenUp(const std::vector<SimRequest>& since)
{
    const auto stop = std::find_if(since.begin(), since.end(), isStopCommunication);
    const auto answered = std::find_if(stop, since.end(), [](const SimRequest& r) { return r.answered; });
    std::map<std::vector<uint8_t>, int> asked;
    return std::any_of(answered, since.end(), [&](const SimRequest& r) { return ++asked[r.payload] == 2; });
}

} // namespace lossgap
