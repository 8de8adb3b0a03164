#pragma once

#include <atomic>
#include <cstdint>

// What the APS-6 window tells its polling thread besides the window's CommandCode (1 to 8: switch that
// output on, item of ComboBox1 + 1; 9: clear the trouble codes): the one-shot switch-off, and the input
// chosen.
struct Aps6Commands
{
    // 1 to 8: switch that output off.
    std::atomic<int32_t> SwitchOffCode{0};
    // The input whose state each pass asks for (item of ComboBox2), kept current by the window.
    std::atomic<int> ChosenInput{0};
};
