#pragma once

#include <atomic>
#include <cstdint>

// What the Priora electropackage window asks of its polling thread. Each one-shot member is taken (read and
// cleared) by the thread while the page it belongs to is shown; until then it waits.
struct EPPrioraCommands
{
    // 1 clear the trouble codes, 2 reset the controller (trouble-code page).
    std::atomic<int32_t> CommandCode{0};
    // The configuration write (page 1): kWrite with the flags byte captured at the click in the low byte.
    std::atomic<int32_t> WriteRequest{0};
    // 1 to 8: the window lifter of hot spot mdv1 to mdv8 (page 1). A release that comes while the press is
    // still waiting is carried with it (kReleased), so that the stop follows the start in one pass.
    std::atomic<int32_t> ActuatorPressed{0};
    // 1: a hot spot was released (page 1).
    std::atomic<int32_t> ActuatorReleased{0};
    // 1 to 10: switch the output chosen in ComboBox6 on (page 1).
    std::atomic<int32_t> SwitchOnCode{0};
    // 1 to 10: switch it off (page 1).
    std::atomic<int32_t> SwitchOffCode{0};
    // 1: the editor is loaded from the next status answer shown on page 1.
    std::atomic<int32_t> ConfigReadPending{0};

    static constexpr int32_t kWrite = 0x100;
    static constexpr int32_t kReleased = 0x100;
};
