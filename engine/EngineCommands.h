#pragma once

#include "engine/ActuatorOrderSlot.h"

#include <atomic>
#include <cstdint>

// The one-shot commands and the mirrors of window controls the engine polling thread reads. The window
// writes them on the GUI thread; the thread takes a command atomically, so a press is never lost half-way.
struct EngineCommands
{
    enum Launch : int { LaunchNone = 0, LaunchRussia = 1, LaunchEurope = 2 };

    std::atomic<int> CommandCode{0};           // 1..5 on the trouble-code page, 6 on the passport page
    std::atomic<int> LaunchChoice{LaunchNone}; // captured with command 6
    std::atomic<int> WriteRequest{0};          // identification write
    std::atomic<int> ServiceRecordsRequest{0}; // 1 activate, 2 deactivate

    // Actuator step (list and graph pages).
    std::atomic<int> ActuatorRequest{0};
    ActuatorOrderSlot ActuatorAction; // action with its actuator and value, captured at the click
    std::atomic<int> ActuatorDriven{0};
    std::atomic<int> ActuatorStateQuery{0};
    std::atomic<int> ActuatorReleasePending{0};
    std::atomic<uint8_t> PreviousActuator{0};
    std::atomic<uint8_t> PreviousActuatorG{0};

    std::atomic<bool> ShowAdc{false};       // CheckBox1 "(показать)" on the list page
    std::atomic<double> ChartTimeStep{0.2}; // seconds between chart points (polling thread)

    // Commands left from before a diagnosis are not carried into it.
    void clearPending()
    {
        CommandCode = 0;
        WriteRequest = 0;
        ServiceRecordsRequest = 0;
        ActuatorAction.clear();
    }

    // A fresh actuator step: nothing driven or pending, the next poll asks again.
    void restartActuators()
    {
        ActuatorRequest = 1;
        ActuatorAction.clear();
        ActuatorDriven = 0;
        ActuatorReleasePending = 0;
        PreviousActuator = 0;
        PreviousActuatorG = 0;
    }
};
