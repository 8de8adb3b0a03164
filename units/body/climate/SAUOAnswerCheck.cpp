#include "units/body/climate/SAUOAnswerCheck.h"

#include "answer/DecodeTexts.h"
#include "platform/NumberText.h"
#include "units/body/climate/ClimateCalibration.h"
#include "units/body/climate/ClimatePassport.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/ClimateTroubleCodes.h"

#include <array>
#include <optional>
#include <string>

namespace {

using namespace climatetexts;

const std::array<const char*, 6> kFanModes = {kFanOff, kFanAuto, "1", "2", "3", "4"};

const char* motor(uint8_t s, const char* plus, const char* minus)
{
    if (s & 0x01)
        return plus;
    return (s & 0x02) ? minus : kNoValue;
}

constexpr uint8_t kReportState = 0x01;
constexpr std::size_t kStateLength = 4; // 70 id 01 s

// The text of the actuator's state s; none for an actuator the windows do not list.
std::optional<std::string> stateText(uint8_t actuator, uint8_t s)
{
    switch (actuator) {
    case 0x01:
    case 0x03:
    case 0x04:
    case 0x06:
        return s != 0 ? decodetexts::kOn : decodetexts::kOff;
    case 0x02:
        return motor(s, kAirMixPlus, kAirMixMinus);
    case 0x05:
        return motor(s, kDistributionPlus, kDistributionMinus);
    case 0x0A:
        return s < kFanModes.size() ? kFanModes[s] : kNoValue;
    case 0x10:
        return NumberText::fixed(s * 0.1, 5, 1);
    case 0x11:
        return NumberText::fixed(s >> 1, 5, 0);
    case 0x12:
        return NumberText::fixed(s, 5, 0);
    default:
        return std::nullopt;
    }
}

// [70 id 01 s]: the state the unit reports for the actuator it was asked about. The value-entry
// actuators also give the steps their start. An answer cut short before its state, or before the control
// parameter that tells it from an echo, holds no state: it reads "---" and gives the steps nothing.
void actuatorState(const AnswerPayload& p, ClimateDecoded& out)
{
    if (p.size() > 2 && p.byte(2) != kReportState)
        return; // the echo of an adjustment or a release
    const uint8_t s = p.byte(3);
    const std::optional<std::string> text = stateText(p.lid(), s);
    if (!text)
        return;
    out.Incomplete = p.size() < kStateLength;
    out.ActuatorState = out.Incomplete ? std::string(kNoValue) : *text;
    if (p.lid() >= 0x10 && !out.Incomplete)
        out.ActuatorValue = s;
}

// [61 01] the status, [61 05] the calibration, each by the unit's variant; another variant's status record
// names it and shows nothing; one cut short of the variant's layout, or a calibration cut short, holds no
// data and shows "---".
void readAnswer(const AnswerPayload& p, int unitCode, ClimateDecoded& out)
{
    const ClimateVariant* variant = climateVariant(unitCode);
    if (!variant)
        return;
    if (p.lid() == 0x01) {
        out.OtherUnit = ClimateStatus::naming(*variant, p);
        out.Incomplete = !out.OtherUnit;
        if (out.Incomplete)
            out.Status = ClimateStatus::unread(*variant);
        else if (out.OtherUnit->empty())
            out.Status = ClimateStatus::decode(*variant, p);
    } else if (p.lid() == 0x05) {
        out.Calibration = ClimateCalibration::readBack(*variant, p);
        out.Incomplete = out.Calibration && ClimateCalibration::cutShort(p);
    }
}

} // namespace

// A calibration write taken (7B) is counted; the polling thread tells the user whether it was.
ClimateDecoded SAUOAnswerCheck::decode(const AnswerPayload& payload, int unitCode)
{
    ClimateDecoded out;
    switch (payload.sid()) {
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x61:
        readAnswer(payload, unitCode, out);
        break;
    case 0x70:
        actuatorState(payload, out);
        break;
    case 0x5A:
        if (payload.lid() == 0x80) {
            out.OtherUnit = climatePassportNaming(unitCode, payload);
            if (!out.OtherUnit || out.OtherUnit->empty())
                out.Passport = climatePassport(payload);
        }
        break;
    case 0x58:
        out.Codes = decodeClimateTroubleCodes(payload);
        break;
    default:
        break;
    }
    return out;
}
