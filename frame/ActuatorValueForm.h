#pragma once

#include <cstdint>

// What the set-value request of an engine actuator can carry. The value-entry dialog checks a typed
// value against it before the engine window builds the request (ActuatorRequests).
namespace ActuatorRequests {

// The values the set-value request of an actuator carries: one byte (0..255, or -128..127 for the
// mixture trim of the one-byte units) or a word, high byte first.
struct ValueForm
{
    int Min = 0;
    int Max = 255;
    bool TwoBytes = false;
};

ValueForm valueForm(int unitCode, uint8_t id);

// Mikas 10.3 and 7.6 take word values.
bool wordUnit(int unitCode);
// The mixture trims (0x61, 0x63).
bool mixtureTrim(uint8_t id);

} // namespace ActuatorRequests
