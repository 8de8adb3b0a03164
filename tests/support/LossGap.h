#pragma once

#include "sim/Simulator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The gap between the polling thread taking a loss of the link and the window hearing of it: a test holds the
// GUI thread (it takes no event) and watches the simulated unit's requests instead.
namespace lossgap {

// Without taking a GUI event: the requests after `from` come to match `done` (false after 20 s).
inline bool seenWithoutEvents(const Simulator& sim, size_t from,
                              const std::function<bool(const std::vector<SimRequest>&)>& done)
{
    for (size_t seen = from; sim.waitForRequests(seen + 1, 20000);) {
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

// A TesterPresent answered, and some request asked twice since: a whole pass has run on the restored link.
inline bool passRunSinceRestored(const std::vector<SimRequest>& since)
{
    const auto restored = std::find_if(since.begin(), since.end(),
                                       [](const SimRequest& r) { return r.answered && isTesterPresent(r); });
    std::map<std::vector<uint8_t>, int> asked;
    return std::any_of(restored, since.end(), [&](const SimRequest& r) { return ++asked[r.payload] == 2; });
}

} // namespace lossgap
