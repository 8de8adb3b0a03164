#pragma once

#include "sim/SimOptions.h"

#include <cstddef>
#include <vector>

// The requests after the wake-up that restored a lost link: those after the last StartCommunication the unit
// answered among `all` past the first `silentFrom` (the requests before it fell silent); none before.
inline std::vector<SimRequest> restoredSession(const std::vector<SimRequest>& all, size_t silentFrom)
{
    for (size_t i = all.size(); i > silentFrom; --i)
        if (all[i - 1].payload == std::vector<uint8_t>{0x81} && all[i - 1].answered)
            return {all.begin() + static_cast<std::ptrdiff_t>(i), all.end()};
    return {};
}
