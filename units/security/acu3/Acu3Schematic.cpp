/*
 * Reduces the decoded status texts to what the schematic draws; a locked system (slot 3) takes
 * precedence over a passenger airbag that is off (slot 21).
 */
#include "units/security/acu3/Acu3Schematic.h"

#include "answer/DecodeTexts.h"
#include "units/security/acu3/Acu3Texts.h"

Acu3Schematic Acu3Schematic::from(const std::array<std::string, Acu3SlotCount>& values)
{
    // Text other than kYes counts as no, so slots without data leave their part of the drawing
    // off.
    const auto yes = [&](int slot) { return values[static_cast<size_t>(slot)] == decodetexts::kYes; };
    Acu3Schematic s;
    s.Restraint = {yes(18), yes(17), yes(19), yes(16)};
    const bool passengerOff = yes(21);
    s.PassengerState = passengerOff ? acu3texts::kOff : acu3texts::kOn;
    if (yes(3)) {
        s.LockBars = s.PassengerBars = true;
        s.DriverRed = s.PassengerRed = true;
        s.LockedLabel = true;
        s.LockState = acu3texts::kLocked;
        return s;
    }
    s.LockState = acu3texts::kUnlocked;
    s.PassengerOffBars = s.PassengerBars = s.PassengerRed = s.PassengerOffLabel = passengerOff;
    return s;
}
