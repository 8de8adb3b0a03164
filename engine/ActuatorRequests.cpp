/*
 * Builds the byte sequences that drive, release and query actuators. The unit code picks between
 * two schemes for switching: routine requests, whose parameters come from kRoutines, or
 * input/output control, where the byte after the identifier says what is wanted. Values go through
 * valueForm, which gives both the permitted range and the byte count, and stepValue uses the same
 * form so that its result passes setValue's range check.
 */
#include "engine/ActuatorRequests.h"

#include "link/KwpService.h"
#include "link/TUnitCode.h"

#include <algorithm>
#include <array>

namespace ActuatorRequests {
namespace {

constexpr uint8_t kRoutineGroup = 0x10;
constexpr uint8_t kReturnControl = 0x00;
constexpr uint8_t kReportState = 0x01;
constexpr uint8_t kOption = 0x06;
constexpr uint8_t kShortTerm = 0x07;
constexpr uint8_t kLongTerm = 0x08;

// Test routine parameters of the MP7.0 actuators; the idle valve and the idle speed have no routine.
struct Routine
{
    uint8_t id;
    uint8_t p1;
    uint8_t p2;
};
constexpr std::array<Routine, 10> kRoutines{{
    {0x17, 0x50, 0x0A},
    {0x35, 0x50, 0x0A},
    {0x16, 0x50, 0x0A},
    {0x34, 0x50, 0x0A},
    {0x01, 0x0A, 0x05},
    {0x21, 0x0A, 0x05},
    {0x03, 0xFF, 0xFF},
    {0x46, 0xFF, 0xFF},
    {0x06, 0xFF, 0xFF},
    {0x23, 0xFF, 0xFF},
}};

bool routineUnit(int code)
{
    return code == ucBoschMP70E2 || code == ucBoschMP70E3;
}

// The units that take 0x01 rather than 0xFF for "on".
bool onIsOne(int code)
{
    switch (code) {
    case ucBoschM154R83:
    case ucBoschM154E2:
    case ucJanuary51R83:
    case ucJanuary51E2:
    case ucJanuary72E2:
    case ucItelmaVS51R83:
    case ucItelmaVS51E2:
        return true;
    default:
        return false;
    }
}

std::optional<Request> routine(uint8_t service, uint8_t id)
{
    // An identifier without an entry gives no request. Start and stop carry the same parameters:
    // starting 0x17 gives 31 10 17 50 0A, and stopping it differs only in the first byte.
    const auto* r =
        std::find_if(kRoutines.begin(), kRoutines.end(), [id](const Routine& x) { return x.id == id; });
    if (r == kRoutines.end())
        return std::nullopt;
    return Request{service, kRoutineGroup, id, r->p1, r->p2};
}

uint8_t lo(int value)
{
    // Going through unsigned keeps the two's complement bits of a negative value: -300 is FE D4,
    // split here into D4 and by hi() into FE.
    return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

uint8_t hi(int value)
{
    return static_cast<uint8_t>((static_cast<unsigned>(value) >> 8) & 0xFFu);
}

} // namespace

std::optional<Request> switchOn(int unitCode, uint8_t id)
{
    if (routineUnit(unitCode))
        return routine(KwpService::StartRoutineByLocalIdentifier, id);
    return Request{KwpService::InputOutputControlByLocalIdentifier, id, kOption,
                   static_cast<uint8_t>(onIsOne(unitCode) ? 0x01 : 0xFF)};
}

std::optional<Request> switchOff(int unitCode, uint8_t id)
{
    if (routineUnit(unitCode))
        return routine(KwpService::StopRoutineByLocalIdentifier, id);
    // Off is 0x00 for all units on this path; only the byte for on differs between them.
    return Request{KwpService::InputOutputControlByLocalIdentifier, id, kOption, 0x00};
}

std::optional<Request> setValue(int unitCode, uint8_t id, int value)
{
    const ValueForm form = valueForm(unitCode, id);
    // The check has to come before the value is cut to bytes, or 300 in a one-byte form would go
    // out as 0x2C.
    if (value < form.Min || value > form.Max)
        return std::nullopt;
    // The trim test comes first, so it decides before identifier 0x31 is looked at.
    const uint8_t parameter = mixtureTrim(id) ? kLongTerm : id == 0x31 ? kOption : kShortTerm;
    // High byte first: 1000 is sent as 03 E8.
    if (form.TwoBytes)
        return Request{KwpService::InputOutputControlByLocalIdentifier, id, parameter, hi(value), lo(value)};
    return Request{KwpService::InputOutputControlByLocalIdentifier, id, parameter, lo(value)};
}

std::optional<Request> action(int unitCode, int action, uint8_t id, int value)
{
    // The value matters only for ActionSetValue; the switching actions ignore it.
    switch (action) {
    case ActionOn:
        return switchOn(unitCode, id);
    case ActionOff:
        return switchOff(unitCode, id);
    case ActionSetValue:
        return setValue(unitCode, id, value);
    default:
        return std::nullopt;
    }
}

std::optional<Request> handBack(int unitCode, uint8_t id)
{
    // For routine units, handing back is the same request as switching off. The others get a
    // separate one, which returns control instead of forcing the output to 0x00.
    if (routineUnit(unitCode))
        return routine(KwpService::StopRoutineByLocalIdentifier, id);
    return Request{KwpService::InputOutputControlByLocalIdentifier, id, kReturnControl};
}

Request stateQuery(uint8_t id)
{
    return Request{KwpService::InputOutputControlByLocalIdentifier, id, kReportState};
}

int stepValue(int unitCode, uint8_t id, int current, int delta)
{
    const ValueForm form = valueForm(unitCode, id);
    // Only one-byte forms with a negative minimum are converted: 250 becomes -6, and a step of +1
    // gives -5. In other forms 128 to 255 are ordinary values.
    if (!form.TwoBytes && form.Min < 0 && current >= 128 && current <= 255)
        current -= 256;
    // The sum is made in 64 bits because current plus delta could overflow an int before the clamp
    // limits it.
    const long long next = static_cast<long long>(current) + delta;
    return static_cast<int>(std::clamp<long long>(next, form.Min, form.Max));
}

} // namespace ActuatorRequests
