#include "units/body/kalina_lux/EPLux_Thread.h"

#include "platform/QtText.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/EPLuxTexts.h"

#include <array>

namespace {

// Routines of the indicator tests, started with 31 and stopped with 32, in the order of the window's list.
constexpr std::array<uint8_t, 4> kIndicatorTests = {0x61, 0x62, 0xA1, 0x57};
static_assert(kIndicatorTests.size() == epluxtexts::kIndicatorTests.size());
constexpr uint8_t kStartRoutine = 0x31;
constexpr uint8_t kStopRoutine = 0x32;
constexpr uint8_t kFirstFlagId = 0x31;
constexpr uint8_t kFlagCleared = 0x00;
constexpr uint8_t kFlagSet = 0x55;
constexpr size_t kFlagCount = 8;

enum DoorOption { OptionSet = 1, OptionCleared = 2 };

} // namespace

EPLux_Thread::EPLux_Thread(Setup setup, EPLuxCommands& commands, const std::atomic<int>& activePage)
    : UnitPollingThread(std::move(setup)), commands_(commands), activePage_(activePage)
{
}

EPLux_Thread::~EPLux_Thread()
{
    stopAndJoin();
}

// The diagnosis ends with StopCommunication to the door module, the last unit identified.
void EPLux_Thread::startRequests()
{
    requestTo(Controller, {0x1A, 0x80});
    requestTo(DoorModule, {0x1A, 0x80});
    link().setTarget(DoorModule);
}

void EPLux_Thread::pass(int)
{
    if (page() == 0)
        parametersPage();
    if (page() == 1)
        configurationPage();
    if (page() == 2)
        errorsPage();
}

void EPLux_Thread::parametersPage()
{
    requestTo(Address, {0x21, 0x26});
    requestTo(Controller, {0x21, 0x33});
    requestTo(Controller, {0x21, 0x34});
    requestTo(Controller, EPLuxZonesRead);
}

void EPLux_Thread::configurationPage()
{
    requestTo(Controller, {0x21, 0x34});
    requestTo(Address, {0x21, 0x26});
    indicatorTest();
    configurationWrite();
    doorOption();
}

void EPLux_Thread::indicatorTest()
{
    const int32_t action = take(commands_.ActuatorAction);
    if (action < 1 || action > static_cast<int32_t>(kIndicatorTests.size()))
        return;
    const auto test = static_cast<size_t>(action - 1);
    const uint8_t routine = kIndicatorTests[test];
    const std::array<uint8_t, 2> start = {kStartRoutine, routine};
    const std::array<uint8_t, 2> stop = {kStopRoutine, routine};
    switchOn(Address, start, stop, epluxtexts::kIndicatorTests[test]);
}

// Each write is acknowledged with 7B; a refusal (7F 3B) starts the count again. Only eight acknowledgements
// are success. The configuration is then read back from the next status. Once begun, the write goes out
// whole and its outcome is told, also when a stop comes meanwhile.
void EPLux_Thread::configurationWrite()
{
    if (terminated())
        return;
    const std::optional<EPLuxConfigurationWrite> write =
        EPLuxConfigurationWrite::unpack(take(commands_.WriteRequest));
    if (!write)
        return;
    {
        WholeWrite whole(*this);
        DecodeEachAnswer oneByOne;
        requestTo(Address, {0x3E});
        countWrites();
        writeFlags(*write);
        const bool written = writeAcknowledged(static_cast<int>(kFlagCount));
        tellWrite(written, epluxdecodetexts::kWriteDone, epluxdecodetexts::kWriteFailed);
    }
    commands_.ConfigReadPending = 1;
}

void EPLux_Thread::writeFlags(const EPLuxConfigurationWrite& write)
{
    for (size_t r = 0; r < kFlagCount; ++r) {
        if (!((write.Rows >> r) & 1u))
            continue;
        const uint8_t id = static_cast<uint8_t>(kFirstFlagId + r);
        writeRequest(Address, {0x3B, id, (write.Flags >> r) & 1u ? kFlagSet : kFlagCleared},
                     epluxdecodetexts::kWriteFailed);
    }
}

// The option is written (or only read) and read back; the answer shows it on the lock picture.
void EPLux_Thread::doorOption()
{
    if (terminated())
        return;
    const int32_t option = take(commands_.DoorOptionCode);
    if (option == 0)
        return;
    WholeWrite whole(*this);
    DecodeEachAnswer oneByOne;
    requestTo(Address, {0x3E});
    if (option == OptionCleared)
        requestTo(DoorModule, {0x3B, 0x30, kFlagCleared});
    else if (option == OptionSet)
        requestTo(DoorModule, {0x3B, 0x30, kFlagSet});
    requestTo(DoorModule, {0x21, 0x30});
    // The option is read only now: its answer is decoded before the passes pipeline again, where the next
    // exchange's answer could take its place before a busy answer thread got to it.
    answersDecoded();
}

void EPLux_Thread::errorsPage()
{
    requestTo(Controller, {0x13, 0x00});
    requestTo(DoorModule, {0x13});
    requestTo(DoorModule, {0x21, 0x23});
    const int32_t command = take(commands_.CommandCode);
    if (command == 0)
        return;
    clearOrReset(command);
    ClearErrorGrid();
}

// 1, 3 and 5 go to the controller, then 2, 3, 4 and 6 to the door module; other codes send nothing.
void EPLux_Thread::clearOrReset(int32_t command)
{
    std::array<uint8_t, 2> body{};
    if (command >= 1 && command <= 3)
        body = {0x14, 0x00};
    else if (command == 4)
        body = {0x31, 0x11};
    else if (command == 5 || command == 6)
        body = {0x11, 0x00};
    else
        return;
    const bool controller = command == 1 || command == 3 || command == 5;
    const bool doorModule = command == 2 || command == 3 || command == 4 || command == 6;
    if (controller)
        requestTo(Controller, {body[0], body[1]});
    if (doorModule)
        requestTo(DoorModule, {body[0], body[1]});
}
