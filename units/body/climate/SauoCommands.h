#pragma once

#include "frame/CommandWord.h"

#include <atomic>
#include <cstdint>

// What the climate window asks of its polling thread. Each one-shot member is one atomic word that carries
// its data with it, so the thread never sees a command with the data of another: the actuator and value of
// an action, the actuator to hand back, the three calibration bytes of a write.
class SauoCommands
{
  public:
    // Low byte 1..4: state value 0..3 for the actuator; 5: the value in bits 8-15. Bits 16-23: the actuator.
    std::atomic<int32_t> ActuatorAction{0};
    // Low byte 1 clear the trouble codes, 2 reset the unit (trouble-code page); 3 read the calibration,
    // 4 write it with the bytes in bits 8-15, 16-23 and 24-31 (status page).
    std::atomic<int32_t> CommandCode{0};
    // 1 in the low byte: hand the actuator in bits 8-15 back to the unit before anything else.
    std::atomic<int32_t> ActuatorReleasePending{0};
    // 1 while the actuator group is unlocked: the thread asks for the chosen actuator's state every pass.
    std::atomic<int32_t> ActuatorControlOn{0};
    // The local identifier of the actuator chosen in the list.
    std::atomic<uint8_t> SelectedActuator{0};

    void postAction(int action, uint8_t actuator, uint8_t value = 0)
    {
        ActuatorAction = CommandWord::make(action, value, actuator);
    }
    void postRelease(uint8_t actuator) { ActuatorReleasePending = CommandWord::make(1, actuator); }
    void postCalibrationWrite(uint8_t b1, uint8_t b2, uint8_t b3)
    {
        CommandCode = CommandWord::make(4, b1, b2, b3);
    }
};
