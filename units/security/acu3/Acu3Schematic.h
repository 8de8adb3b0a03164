#pragma once

#include "units/security/acu3/Acu3Slots.h"

#include <array>
#include <string>

// The configuration schematic as the status slots describe it: which restraints the system has, whether
// the system is locked or only the passenger airbag is off, and the bars drawn from the restraints to
// the label that says so.
struct Acu3Schematic
{
    // Restraints in the configuration, in the order driver airbag, driver belt, passenger airbag,
    // passenger belt.
    std::array<bool, 4> Restraint{};
    bool DriverRed = false;          // driver airbag and belt labels red, otherwise green
    bool PassengerRed = false;       // passenger airbag and belt labels red, otherwise green
    bool LockedLabel = false;        // "system locked" enabled
    bool PassengerOffLabel = false;  // "passenger airbag off" enabled
    bool LockBars = false;           // from the driver's restraints and the joining bar to the locked label
    bool PassengerBars = false;      // from the passenger's restraints
    bool PassengerOffBars = false;   // joining the passenger's bars to the passenger-off label
    const char* LockState = "";      // Edit1
    const char* PassengerState = ""; // Edit2

    static Acu3Schematic from(const std::array<std::string, Acu3SlotCount>& values);
};
