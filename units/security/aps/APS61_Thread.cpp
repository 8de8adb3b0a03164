#include "units/security/aps/APS61_Thread.h"

#include "link/TCOMPortFunc.h"
#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/ApsIdentification.h"

#include <array>

namespace {

// Identification reads of the immobilizer; the black keys, read from the door module too.
constexpr std::array<uint8_t, 4> kIdentification = {0x53, 0x54, 0x55, 0x70};
constexpr std::array<uint8_t, 4> kBlackKeys = {0x71, 0x72, 0x73, 0x74};
// An output test is a routine: started with 31, stopped with 32.
constexpr uint8_t kStartRoutine = 0x31;
constexpr uint8_t kStopRoutine = 0x32;

} // namespace

APS61_Thread::APS61_Thread(Setup setup, std::atomic<int32_t>& commandCode)
    : UnitPollingThread(std::move(setup)), commandCode_(commandCode)
{
}

APS61_Thread::~APS61_Thread()
{
    stopAndJoin();
}

void APS61_Thread::startRequests()
{
    if (!identify())
        endIdentification();
}

// False when told to stop: after a read, and for the black keys after the door module's read of the pair.
// The last read is not followed by that test. While the unit is read for what is due to it, a stop does not
// end the reads (stopped()).
bool APS61_Thread::identify()
{
    for (uint8_t lid : kIdentification) {
        request({0x21, lid});
        if (stopped())
            return false;
    }
    for (uint8_t lid : kBlackKeys) {
        request({0x21, lid});
        requestEnclosed(DoorModule, {0x21, lid});
        if (stopped())
            return false;
    }
    request({0x21, 0x93});
    if (stopped())
        return false;
    request({0x21, 0x94});
    return true;
}

// A stop while identifying: with the ELM327 the session ends first; the diagnosis ends without
// StopCommunication (the frame's tear-down ends the session once more).
void APS61_Thread::endIdentification()
{
    if (!link().kLine())
        COMPortFunc.ElmEndSession();
    endWithoutStopCommunication();
}

void APS61_Thread::pass(int)
{
    const int32_t code = take(commandCode_);
    if (code >= 1 && code <= static_cast<int32_t>(Aps61Outputs.size())) {
        const Aps61Output& output = Aps61Outputs[static_cast<size_t>(code - 1)];
        const std::array<uint8_t, 2> start = {kStartRoutine, output.Lid};
        const std::array<uint8_t, 2> stop = {kStopRoutine, output.Lid};
        switchOn(start, stop, output.Item);
    } else if (code == ClearCodes && request({0x14, 0x00})) {
        ClearErrorGrid();
    }
    request(ApsIdentification::StateRequest);
}
