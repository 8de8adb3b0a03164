#pragma once

#include "answer/FieldTable.h"

#include <array>
#include <cstdint>
#include <span>

// The four heater and climate units on the one climate window (codes 20 to 23), as data: the rows of the
// status grid and the large read-outs with the way each is read from the status record [61 01], the
// window caption, the actuator list with the local identifier behind each item, and the calibration inputs.
// The set-up writes the names; the answer thread writes the values by the same rows.

// A row of the status grid or a read-out: its name, and how the status record gives its text (the
// value's slot is not used: a row's place in its list is its index).
struct ClimateField
{
    const char* Name;
    FieldRow Value;
};

// The buttons an actuator needs.
enum class ClimateLayout : uint8_t { OnOff, AirMix, Distribution, ValueEntry, FanMode };

struct ClimateActuator
{
    const char* Text;
    uint8_t Id; // local identifier of its input-output control requests
    ClimateLayout Layout;
};

// A calibration input: its caption, the inclusive range the window accepts, the factor from the entry to
// the byte the unit takes, and how the unit's byte is shown again (times ReadBack, Decimals decimals).
struct ClimateCalibrationInput
{
    const char* Caption;
    double Min;
    double Max;
    double Write = 1;
    double ReadBack = 1;
    int Decimals = 0;
};

struct ClimateVariant
{
    int Code;
    const char* Caption;
    std::span<const ClimateField> Rows;
    std::span<const ClimateField> Readouts; // three or four
    std::span<const ClimateActuator> Actuators;
    std::span<const ClimateCalibrationInput> Calibration; // empty: the unit offers none
};

// The variant of a unit code, nullptr for a code that is not a climate unit.
const ClimateVariant* climateVariant(int code);

// The local identifiers behind the actuator list, as the window holds them.
using ClimateActuatorIds = std::array<uint8_t, 30>;
