#include "units/body/priora_electropackage/EPPrioraThread.h"

#include "platform/QtText.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"

#include <array>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Switch-on and switch-off requests of the outputs 1 to 10 of ComboBox6. A door lock motor's run ends by
// itself: nothing of it stays on to be switched off at the end, and its "switch-off" is the run the other
// way (unlocking), which goes out only when the user asks for it.
struct Output
{
    Bytes On;
    Bytes Off;
    bool EndsByItself = false;
};

const std::array<Output, 10> kOutputs = {{
    {{0x31, 0x01, 0x02, 0x00, 0x01, 0x00, 0x00}, {0x31, 0x01, 0x02, 0x00, 0x02, 0x00, 0x00}, true},
    {{0x31, 0x01, 0x02, 0x00, 0x04, 0x00, 0x00}, {0x31, 0x01, 0x02, 0x00, 0x08, 0x00, 0x00}, true},
    {{0x31, 0x01, 0x02, 0x00, 0x10, 0x00, 0x00}, {0x31, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00}},
    {{0x31, 0x01, 0x02, 0x00, 0x20, 0x00, 0x00}, {0x31, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00}},
    {{0x31, 0x02, 0x02, 0x01}, {0x32, 0x02}},
    {{0x31, 0x02, 0x02, 0x02}, {0x32, 0x02}},
    {{0x31, 0x02, 0x02, 0x04}, {0x32, 0x02}},
    {{0x31, 0x02, 0x02, 0x08}, {0x32, 0x02}},
    {{0x31, 0x02, 0x02, 0x10}, {0x32, 0x02}},
    {{0x31, 0x02, 0x02, 0x20}, {0x32, 0x02}},
}};
static_assert(kOutputs.size() == epprioratexts::kSwitchItems.size());

constexpr int kLifterCount = 8;
const Bytes kLifterStop = {0x32, 0x01};

} // namespace

EPPrioraThread::EPPrioraThread(Setup setup, EPPrioraCommands& commands, const std::atomic<int>& activePage)
    : UnitPollingThread(std::move(setup)), commands_(commands), activePage_(activePage)
{
}

EPPrioraThread::~EPPrioraThread()
{
    stopAndJoin();
}

void EPPrioraThread::startRequests()
{
    identification();
}

void EPPrioraThread::identification()
{
    request({0x1A, 0x80});
    request(EPPrioraModuleIdentificationRead);
}

void EPPrioraThread::pass(int)
{
    if (page() == 0)
        request(EPPrioraStatusRead);
    if (page() == 2)
        errorsPage();
    if (page() == 1)
        outputsPage();
    if (page() == 3) {
        identification();
        // Its answer is only logged.
        request({0x21, 0xA0});
    }
}

void EPPrioraThread::errorsPage()
{
    request({0x13, 0x80, 0x00});
    const int32_t command = take(commands_.CommandCode);
    if (command == 1) {
        request({0x14, 0x80, 0x00});
        ClearErrorGrid();
    } else if (command == 2) {
        request({0x11, 0x01});
    }
}

void EPPrioraThread::outputsPage()
{
    request(EPPrioraStatusRead);
    if (terminated())
        return;
    const int32_t write = take(commands_.WriteRequest);
    if (write & EPPrioraCommands::kWrite)
        configurationWrite(static_cast<uint8_t>(write & 0xFF));
    windowLifters();
    switchOutputs();
}

// Success is both configuration routines answered 71 04; each answer is decoded before the next request.
// The configuration goes out only after the unit took the preparation with no stop meanwhile; once sent,
// its answer is awaited and its outcome told, also when a stop comes meanwhile.
void EPPrioraThread::configurationWrite(uint8_t flags)
{
    bool written = false;
    {
        WholeWrite whole(*this);
        DecodeEachAnswer oneByOne;
        LinkSupervisor::fillBody(std::array<uint8_t, 1>{0x3E});
        Exchange(WriteAddress, 1);
        countWrites();
        if (prepareWrite(Address, {0x31, 0x04, 0x00, 0x00}, [this] { return writeAcknowledged(1); })) {
            writeRequest(Address, {0x31, 0x04, 0x00, flags}, epprioratexts::kWriteFailed);
            written = writeAcknowledged(2);
        }
    }
    // Through the window's queue: a status answer decoded before the write was shown still finds the read
    // not due, so that the editor is loaded from an answer after the write.
    link().postHost([&commands = commands_](PollingHost&) { commands.ConfigReadPending = 1; });
    tellWrite(written, epprioratexts::kWriteDone, epprioratexts::kWriteFailed);
}

void EPPrioraThread::windowLifters()
{
    const int32_t pressed = take(commands_.ActuatorPressed);
    const int lifter = pressed & 0xFF;
    if (lifter >= 1 && lifter <= kLifterCount) {
        const Bytes start = {0x31, 0x01, 0x02, static_cast<uint8_t>(1u << (lifter - 1)), 0x00, 0x00, 0x00};
        switchOn(start, kLifterStop, {}); // the picture's spots have no caption
    }
    const bool released = take(commands_.ActuatorReleased) == 1;
    if (released || (pressed & EPPrioraCommands::kReleased))
        switchOff(kLifterStop);
}

void EPPrioraThread::switchOutputs()
{
    const int32_t on = take(commands_.SwitchOnCode);
    const int32_t off = take(commands_.SwitchOffCode);
    for (int32_t k = 1; k <= static_cast<int32_t>(kOutputs.size()); ++k) {
        const Output& output = kOutputs[static_cast<size_t>(k - 1)];
        if (output.EndsByItself) {
            if (on == k)
                request(output.On);
            if (off == k)
                request(output.Off);
            continue;
        }
        if (on == k)
            switchOn(output.On, output.Off, epprioratexts::kSwitchItems[static_cast<size_t>(k - 1)]);
        if (off == k)
            switchOff(output.Off);
    }
}
