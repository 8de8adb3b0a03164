#pragma once

#include <atomic>
#include <cstdint>

// What the APS-6 window tells its polling thread: the one-shot commands, and the input chosen.
struct Aps6Commands
{
    // 1 to 8: switch that output on (item of ComboBox1 + 1); 9: clear the trouble codes.
    std::atomic<int32_t> CommandCode{0};
    // 1 to 8: switch that output off.
    std::atomic<int32_t> SwitchOffCode{0};
    // The input whose state each pass asks for (item of ComboBox2), kept current by the window.
    std::atomic<int> ChosenInput{0};
};
