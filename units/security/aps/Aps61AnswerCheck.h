#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "link/TUnitCode.h"
#include "units/security/aps/ApsIdentification.h"
#include "units/security/aps/ApsListFill.h"

#include <optional>
#include <string>
#include <vector>

// What one answer of the APS-6.1 immobilizer or of the driver's door module changes in the window.
struct Aps61Decoded
{
    ApsRowTexts Rows;                              // the parameter grid (StringGrid1)
    std::optional<std::vector<ApsListRow>> Errors; // StringGrid2
    LinkEffects Link;                              // none: the immobilizer changes no link state
    std::optional<std::string> OtherUnit;          // what a state record says of the unit
    bool Incomplete = false;                       // a record cut short of its layout: no data

    bool empty() const { return Rows.empty() && !Errors; }
    bool shows() const { return !empty(); }
};

// The decoding of the APS-6.1's answers: the identification, the black keys by the address that sent them
// (the immobilizer or the driver's door module), and the error state spelt out from its six status bytes;
// a state record of another length is another unit's, and shows nothing.
// Plain data in, plain data out: the window applies the result on its own thread.
class Aps61AnswerCheck
{
  public:
    static constexpr uint8_t Immobilizer = unitAddress(ucAps61);
    static constexpr uint8_t DoorModule = kDriverDoorModuleAddress;

    static Aps61Decoded decode(const AnswerPayload& payload);

  private:
    static std::vector<ApsListRow> errors(const AnswerPayload& payload);
};
