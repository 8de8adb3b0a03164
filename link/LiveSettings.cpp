/*
 * Turns the mirrored ELM327 baud index into a line rate and creates, on first use, the settings
 * object the threads share.
 */
#include "link/LiveSettings.h"

#include <array>

int LiveSettings::kLineBaud() const
{
    return 10400;
}

int LiveSettings::elmBaud() const
{
    static constexpr std::array<int, 4> bauds{19200, 38400, 57600, 115200};
    const int i = ElmBaudIndex.load();
    return i >= 0 && i < static_cast<int>(bauds.size()) ? bauds[static_cast<size_t>(i)] : 38400;
}

LiveSettings& Live()
{
    static LiveSettings settings;
    return settings;
}
