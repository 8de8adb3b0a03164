#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/LinkUnit.h"
#include "frame/UnitCodeRow.h"
#include "link/TUnitCode.h"
#include "units/body/kalina_lux/EPLuxStatusTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One cell of a grid of the Kalina Lux window.
struct EPLuxCell
{
    EPLuxGrid Grid;
    int Col;
    int Row;
    std::string Text;
    bool operator==(const EPLuxCell&) const = default;
};

// What one answer of the Kalina Lux electropackage asks for.
struct EPLuxDecoded
{
    LinkEffects Link;
    std::vector<EPLuxCell> Cells;
    std::vector<std::pair<const char*, bool>> Indicators;    // over the door-module picture: name, visible
    std::optional<std::string> Parametr1;                    // supply voltage
    std::optional<std::string> Parametr2;                    // time until the drives go back
    std::optional<std::vector<UnitCodeRow>> ControllerCodes; // StringGrid1
    std::optional<std::vector<UnitCodeRow>> DoorModuleCodes; // StringGrid7
    std::optional<uint8_t> Configuration; // the flags of a status read on the configuration page
    bool DoorOptionSet = false;           // that status reports the door-module option: it is read again
    std::optional<std::string> OtherUnit; // what the controller's zones record says of the unit
    bool Incomplete = false;              // a record cut short of its layout: no data

    bool shows() const;
};

// The decoding of the answers of the electropackage's three addresses (the frame answers C1 and 7E itself),
// by the address that sent them and the page shown when they came. Plain data in, plain data out: the
// window applies the result on its own thread.
class EPLuxAnswerCheck
{
  public:
    static constexpr uint8_t Status = unitAddress(ucEpKalinaLux); // status, configuration and indicator tests
    static constexpr uint8_t Controller = kKalinaControllerAddress; // the electropackage controller
    static constexpr uint8_t DoorModule = kDriverDoorModuleAddress; // the driver door module
    enum Page { Parameters = 0, Configuration = 1, Errors = 2 };

    static EPLuxDecoded decode(const AnswerPayload& payload, int page);

  private:
    static void readAnswer(const AnswerPayload& p, int page, EPLuxDecoded& out);
    static void status(const AnswerPayload& p, int page, EPLuxDecoded& out);
    static void inputs(const AnswerPayload& p, int page, EPLuxDecoded& out);
    static void zones(const AnswerPayload& p, int page, EPLuxDecoded& out);
};

// The controller's zones record, whose length tells the Lux from the Norma: the read that names the unit.
inline constexpr std::array<uint8_t, 2> EPLuxZonesRead = {0x21, 0x35};
inline constexpr std::array<NamingRead, 1> EPLuxNamingReads = {
    {{EPLuxAnswerCheck::Controller, EPLuxZonesRead}}};
