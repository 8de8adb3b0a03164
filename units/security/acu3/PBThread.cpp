#include "units/security/acu3/PBThread.h"

#include "answer/DecodeTexts.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "units/security/acu3/Acu3Texts.h"

#include <array>
#include <vector>

namespace {

// ActuatorAction 1 to 4: lock, unlock, passenger airbag on, passenger airbag off.
const std::array<std::vector<uint8_t>, 4> kActuatorRequests = {{
    {0x3B, 0xE0},
    {0x3B, 0xD0},
    {0x3B, 0xD7, 0x06},
    {0x3B, 0xD7, 0x19},
}};

} // namespace

PBThread::PBThread(Setup setup, Acu3Commands& commands, const std::atomic<int>& activePage)
    : UnitPollingThread(std::move(setup)), commands_(commands), activePage_(activePage)
{
}

PBThread::~PBThread()
{
    stopAndJoin();
}

void PBThread::startRequests()
{
    readPassport();
}

void PBThread::readPassport()
{
    request(Acu3PassportRead);
    request({0x21, 0xC1});
}

void PBThread::pass(int)
{
    if (page() == 0)
        statusPage();
    if (page() == 1)
        codesPage();
    if (page() == 2)
        passportPage();
}

void PBThread::statusPage()
{
    request({0x21, 0x8A});
    request({0x21, 0x85});
    request({0x21, 0x89});
    actuatorCommand();
}

// Whether the unit took the command shows in its answer: 7B taken, 7F 3B or silence not.
void PBThread::actuatorCommand()
{
    const int32_t action = take(commands_.ActuatorAction);
    if (action < 1 || action > static_cast<int32_t>(kActuatorRequests.size()))
        return;
    countWrites();
    request(kActuatorRequests[static_cast<size_t>(action - 1)]);
    link().postWarning(t(writeAcknowledged() ? acu3texts::kWriteDone : decodetexts::kCommandFailed));
}

void PBThread::codesPage()
{
    request({0x17, 0xFF, 0x00});
    switch (take(commands_.CommandCode)) {
    case 1:
        request({0x14, 0xFF, 0x00});
        ClearErrorGrid();
        break;
    case 2:
        request({0x11, 0x01});
        break;
    default:
        break;
    }
}

void PBThread::passportPage()
{
    if (take(commands_.WriteRequest) == 1)
        writeSequence();
    readPassport();
    request({0x21, 0xB0});
    request({0x21, 0xC0});
    request({0x21, 0x81});
}

// The writes go inside diagnostic session C0, only once the unit took it with no stop meanwhile; the default
// session comes back in any case. Once the first write is sent, the sequence goes out whole also when a stop
// comes meanwhile. Success means every write was sent and acknowledged.
void PBThread::writeSequence()
{
    WholeWrite whole(*this);
    const Acu3Commands::Requests writes = commands_.writeRequests();
    COMPortFunc.ExtendedSession = 0;
    bool written = false;
    if (prepareWrite(Address, {0x10, 0xC0}, [] { return COMPortFunc.ExtendedSession == 1; })) {
        countWrites();
        size_t sent = 0;
        for (const std::vector<uint8_t>& write : writes)
            if (request(write))
                ++sent;
        written = sent == writes.size() && writeAcknowledged(static_cast<int>(sent));
    }
    tellWrite(written, acu3texts::kWriteDone, acu3texts::kWriteFailed);
    endSession();
    COMPortFunc.ExtendedSession = 0;
}

void PBThread::endSession()
{
    closingRequest({0x10, 0x81});
}
