#include "units/security/aps/APS6_Thread.h"

#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/ApsIdentification.h"

namespace {

// Identification reads; a stop after any of them but the last ends the diagnosis at once (unless the unit is
// read for what is due to it: then they all go out).
constexpr std::array<uint8_t, 7> kIdentification = {0x53, 0x54, 0x55, 0x70, 0x71, 0x72, 0x93};

// The output of a command value 1 to 8, if it names one.
const Aps6Output* output(int32_t code)
{
    return code >= 1 && code <= static_cast<int32_t>(Aps6Outputs.size())
               ? &Aps6Outputs[static_cast<size_t>(code - 1)]
               : nullptr;
}

} // namespace

APS6_Thread::APS6_Thread(Setup setup, std::atomic<int32_t>& commandCode, Aps6Commands& commands)
    : UnitPollingThread(std::move(setup)), commandCode_(commandCode), commands_(commands)
{
}

APS6_Thread::~APS6_Thread()
{
    stopAndJoin();
}

void APS6_Thread::startRequests()
{
    for (uint8_t lid : kIdentification) {
        request({0x21, lid});
        if (stopped()) {
            endWithoutStopCommunication();
            return;
        }
    }
    request({0x21, 0x94});
}

// A stop ends the pass where it comes: no further request of it goes out.
void APS6_Thread::pass(int)
{
    switchOnOrClear();
    switchOffCommand();
    inputQuery();
    request({0x18, 0x00});
    request(ApsIdentification::StateRequest);
}

void APS6_Thread::switchOnOrClear()
{
    const int32_t code = take(commandCode_);
    if (const Aps6Output* out = output(code)) {
        switchOn(out->On.bytes(), out->Off.bytes(), out->Item);
    } else if (code == ClearCodes && request({0x14, 0x00})) {
        ClearErrorGrid();
    }
}

void APS6_Thread::switchOffCommand()
{
    if (const Aps6Output* out = output(take(commands_.SwitchOffCode)))
        switchOff(out->Off.bytes());
}

void APS6_Thread::inputQuery()
{
    const int chosen = commands_.ChosenInput.load();
    if (chosen >= 0 && chosen < static_cast<int>(Aps6Inputs.size()))
        request(aps6InputQuery(Aps6Inputs[static_cast<size_t>(chosen)]).bytes());
}
