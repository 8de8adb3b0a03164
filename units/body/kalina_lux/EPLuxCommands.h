#pragma once

#include <atomic>
#include <cstdint>

// What the Kalina Lux window asks of its polling thread, and the state they share with the answer thread.
// Each one-shot member is taken (read and cleared) by the polling thread on its page.
struct EPLuxCommands
{
    // Trouble-code page: 1 clear the controller's codes, 2 the door module's, 3 both; 4 clear the
    // radio-channel buffer; 5 reset the controller, 6 the door module.
    std::atomic<int32_t> CommandCode{0};
    // Configuration page: the configuration to write (EPLuxConfigurationWrite::pack), 0 none.
    std::atomic<int32_t> WriteRequest{0};
    // Configuration page: 1 write the door-module option as set, 2 as cleared, 3 only read it back.
    std::atomic<int32_t> DoorOptionCode{0};
    // Configuration page: 1 to 4 run the indicator test of that item of the list.
    std::atomic<int32_t> ActuatorAction{0};
    // 1: the next status read on the configuration page is shown as the unit's configuration.
    std::atomic<int32_t> ConfigReadPending{0};
};
