#include "units/body/kalina_norma/EPNorma_Thread.h"

#include "platform/QtText.h"
#include "units/body/kalina_norma/EPNormaTexts.h"

#include <array>

namespace {

// Local identifiers of the configuration items 1 to 3.
constexpr std::array<uint8_t, 3> kItemIds = {0x31, 0x36, 0x37};
constexpr uint8_t kSwitchOn = 0x0F;
constexpr uint8_t kSwitchOff = 0xF0;

} // namespace

EPNorma_Thread::EPNorma_Thread(Setup setup, EPNormaCommands& commands, const std::atomic<int>& activePage)
    : UnitPollingThread(std::move(setup)), commands_(commands), activePage_(activePage)
{
}

EPNorma_Thread::~EPNorma_Thread()
{
    stopAndJoin();
}

void EPNorma_Thread::startRequests()
{
    request(EPNormaIdentificationRead);
}

void EPNorma_Thread::pass(int)
{
    if (page() == 0)
        parametersPage();
    if (page() == 1)
        errorsPage();
}

void EPNorma_Thread::parametersPage()
{
    request({0x21, 0x30});
    request({0x21, 0x35});
    request({0x31, 0x10});
    request(EPNormaIdentificationRead);
    configurationWrite(commands_.SwitchOnCode, kSwitchOn);
    configurationWrite(commands_.SwitchOffCode, kSwitchOff);
}

// The unit acknowledges a write with 7B and refuses it with 7F 3B; the outcome is read once the write's
// answer has been decoded. Once begun, the write goes out whole and its outcome is told.
void EPNorma_Thread::configurationWrite(std::atomic<int32_t>& command, uint8_t value)
{
    if (terminated())
        return;
    const int32_t item = take(command);
    if (item < 1 || item > static_cast<int32_t>(kItemIds.size()))
        return;
    WholeWrite whole(*this);
    DecodeEachAnswer oneByOne;
    request({0x3E});
    countWrites();
    request({0x3B, kItemIds[static_cast<size_t>(item - 1)], value});
    const bool written = writeAcknowledged(1);
    tellWrite(written, epnormatexts::kWriteDone, epnormatexts::kWriteFailed);
}

void EPNorma_Thread::errorsPage()
{
    request({0x18, 0x00});
    request({0x31, 0x11});
    const int32_t command = take(commands_.CommandCode);
    if (command == 1) {
        request({0x14});
        ClearErrorGrid();
    } else if (command == 2) {
        // The grids stay as they are: the next read shows the buffer cleared.
        request({0x11, 0x01});
    }
}
