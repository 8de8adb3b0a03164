#pragma once

#include <string>

// Air per cylinder and cycle of a four-cylinder four-stroke engine, in mg, from the air mass flow (kg/h) and
// the engine speed (rpm), as fixed 5/1; "0" with the engine at rest.
std::string cycleFillingText(double airFlowKgPerHour, double rpm);
