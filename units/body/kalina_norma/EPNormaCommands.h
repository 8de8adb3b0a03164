#pragma once

#include <atomic>
#include <cstdint>

// What the Kalina Norma window asks of its polling thread. Each one-shot member is taken (read and
// cleared) by the thread on its page; the configuration item travels with the switch command, as chosen at
// the click.
struct EPNormaCommands
{
    // 1 clear the trouble codes, 2 clear the radio-channel buffer (trouble-code page).
    std::atomic<int32_t> CommandCode{0};
    // 1 to 3: switch the configuration item 1 to 3 on (parameter page).
    std::atomic<int32_t> SwitchOnCode{0};
    // 1 to 3: switch it off.
    std::atomic<int32_t> SwitchOffCode{0};
};
