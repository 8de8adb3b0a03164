#pragma once

#include <string>

// Air mass per cylinder and cycle (mg) of a four-cylinder four-stroke engine, from the air flow word
// (0.1 kg/h per step) and the engine speed in rpm, as fixed 5/1; "0" with the engine at rest.
namespace CylinderFilling {
std::string text(double airFlowWord, double rpm);
} // namespace CylinderFilling
