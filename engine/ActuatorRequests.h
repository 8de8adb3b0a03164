#pragma once

#include "frame/ActuatorValueForm.h"

#include <cstdint>
#include <optional>
#include <vector>

// Requests of the engine units' actuator tests, built from the unit code, the actuator's local
// identifier and the value. Most units take inputOutputControlByLocalIdentifier (0x30); the Bosch MP7.0
// units (codes 3 and 4) switch their actuators with start and stop routine (0x31, 0x32) instead.
// A request that the unit does not have, or a value its bytes cannot carry, gives nothing.
namespace ActuatorRequests {

using Request = std::vector<uint8_t>;

enum Action : int { ActionNone = 0, ActionOn = 1, ActionOff = 2, ActionSetValue = 3 };

std::optional<Request> switchOn(int unitCode, uint8_t id);
std::optional<Request> switchOff(int unitCode, uint8_t id);
std::optional<Request> setValue(int unitCode, uint8_t id, int value);
// One of the three actions above; ActionNone and unknown actions give nothing.
std::optional<Request> action(int unitCode, int action, uint8_t id, int value);
// Gives the actuator back to the unit.
std::optional<Request> handBack(int unitCode, uint8_t id);
Request stateQuery(uint8_t id);

// The value one step (delta) from current, kept to what the set-value request carries. A signed byte
// stored unsigned by an answer (128..255) counts as -128..-1.
int stepValue(int unitCode, uint8_t id, int current, int delta);

} // namespace ActuatorRequests
