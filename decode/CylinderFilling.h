#pragma once

#include <string>

// Air mass per cylinder and cycle (mg) of a four-cylinder four-stroke engine, from the air flow and the
// engine speed in rpm, as fixed 5/1; "0" with the engine at rest.
namespace CylinderFilling {
// The air flow as a word of 0.1 kg/h per step.
std::string text(double airFlowWord, double rpm);
// The air flow in kg/h.
std::string fromKgPerHour(double airFlow, double rpm);
} // namespace CylinderFilling
