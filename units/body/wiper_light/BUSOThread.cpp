#include "units/body/wiper_light/BUSOThread.h"

#include "platform/QtText.h"
#include "units/body/wiper_light/BUSOAnswerCheck.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/body/wiper_light/BusoTexts.h"

#include <array>

namespace {

// Routines of the actuator tests by item: indicator, low beam, wiper.
// Each is started with 31 and stopped with 32.
constexpr std::array<uint8_t, 3> kTestRoutines = {0x30, 0x31, 0x33};
static_assert(kTestRoutines.size() == busoformtexts::kTestItems.size());
constexpr uint8_t kStartRoutine = 0x31;
constexpr uint8_t kStopRoutine = 0x32;
constexpr int kWiperItem = 2;
constexpr uint8_t kLevelRoutine = 0x34;
constexpr int kLevels = 4;

} // namespace

BUSOThread::BUSOThread(Setup setup, BusoCommands& commands, const std::atomic<int>& activePage)
    : UnitPollingThread(std::move(setup)), commands_(commands), activePage_(activePage)
{
}

BUSOThread::~BUSOThread()
{
    stopAndJoin();
}

void BUSOThread::startRequests()
{
    request({0x1A});
}

void BUSOThread::pass(int)
{
    if (page() == BUSOAnswerCheck::ParametersPage)
        parametersPage();
    if (page() == BUSOAnswerCheck::CodesPage)
        codesPage();
}

void BUSOThread::parametersPage()
{
    request(BusoStatusRead);
    if (terminated())
        return;
    const BusoCommands::Order order = BusoCommands::orderOf(
        takeWord(commands_.CommandCode, {BusoCommands::ActuatorTest, BusoCommands::WriteLevel}));
    if (order.Command == BusoCommands::ActuatorTest)
        actuatorTest(order.Argument);
    else if (order.Command == BusoCommands::WriteLevel)
        writeLevel(order.Argument);
}

// The wiper runs only with its lever in the interval/automatic position.
void BUSOThread::actuatorTest(int item)
{
    if (item < 0 || item >= static_cast<int>(kTestRoutines.size()))
        return;
    if (item == kWiperItem && commands_.WiperLeverAuto != 1) {
        link().postWarning(t(busotexts::kLeverNotAuto));
        return;
    }
    const auto test = static_cast<size_t>(item);
    const std::array<uint8_t, 2> start = {kStartRoutine, kTestRoutines[test]};
    const std::array<uint8_t, 2> stop = {kStopRoutine, kTestRoutines[test]};
    switchOn(start, stop, busoformtexts::kTestItems[test]);
}

// The answer is decoded before the exchange returns: only the write's own positive answer is success.
// Once begun, the write goes out and its outcome is told, also when a stop comes meanwhile.
void BUSOThread::writeLevel(int level)
{
    if (level < 0 || level >= kLevels)
        return;
    WholeWrite whole(*this);
    commands_.WriteResult = 0;
    request({0x31, kLevelRoutine, static_cast<uint8_t>(level * 0x10)});
    const bool written = commands_.WriteResult.exchange(0) == 1;
    tellWrite(written, busotexts::kWriteDone, busotexts::kWriteFailed);
    if (onLevelSent)
        link().postHost([level, sent = onLevelSent](PollingHost&) { sent(level); });
}

void BUSOThread::codesPage()
{
    request(BusoStatusRead);
    request({0x13});
    if (takeWord(commands_.CommandCode, {BusoCommands::ClearCodes})) {
        request({0x14});
        ClearErrorGrid();
    }
}
