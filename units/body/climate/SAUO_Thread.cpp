#include "units/body/climate/SAUO_Thread.h"

#include "frame/CommandWord.h"
#include "platform/QtText.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/ClimateVariants.h"

#include <algorithm>
#include <array>

namespace {

// Input-output control parameters.
constexpr uint8_t kReturnControl = 0x00;
constexpr uint8_t kReportState = 0x01;
constexpr uint8_t kAdjust = 0x06;

// The actuator handed back to the unit.
std::array<uint8_t, 3> returnControl(uint8_t actuator)
{
    return {0x30, actuator, kReturnControl};
}

} // namespace

SAUO_Thread::SAUO_Thread(Setup setup, SauoCommands& commands)
    : UnitPollingThread(std::move(setup)), commands_(commands)
{
}

SAUO_Thread::~SAUO_Thread()
{
    stopAndJoin();
}

void SAUO_Thread::startRequests()
{
    request({0x1A, 0x80});
}

void SAUO_Thread::pass(int page)
{
    if (page == 0)
        statusPage();
    else if (page == 1)
        codesPage();
}

void SAUO_Thread::statusPage()
{
    request(ClimateStatusRead);
    calibration();
    actuators();
}

// Reading, and writing followed by reading back. Whether the unit took the write shows in its answer:
// 7B taken, 7F 3B or silence not.
void SAUO_Thread::calibration()
{
    if (terminated())
        return;
    const std::optional<uint32_t> command = takeWord(commands_.CommandCode, {3, 4});
    if (!command)
        return;
    if (CommandWord::byteOf(*command, 0) == 4) {
        // Once begun, the write goes out and its outcome is told, also when a stop comes meanwhile.
        WholeWrite whole(*this);
        countWrites();
        request({0x3B, 0x05, CommandWord::byteOf(*command, 1), CommandWord::byteOf(*command, 2),
                 CommandWord::byteOf(*command, 3)});
        tellWrite(writeAcknowledged(), climatetexts::kCalibrationDone, climatetexts::kCalibrationFailed);
    }
    request({0x21, 0x05});
}

// The actuator left goes back to the unit first; then the action asked for; then, while the group is
// unlocked, the state of the chosen actuator, from the window's own unit only.
void SAUO_Thread::actuators()
{
    const uint32_t release = static_cast<uint32_t>(take(commands_.ActuatorReleasePending));
    if (CommandWord::byteOf(release, 0) == 1)
        switchOff(returnControl(CommandWord::byteOf(release, 1)));
    const uint32_t action = static_cast<uint32_t>(take(commands_.ActuatorAction));
    const uint8_t kind = CommandWord::byteOf(action, 0);
    if (kind >= 1 && kind <= 5) {
        const uint8_t value = kind == 5 ? CommandWord::byteOf(action, 1) : static_cast<uint8_t>(kind - 1);
        const uint8_t actuator = CommandWord::byteOf(action, 2);
        const std::array<uint8_t, 4> adjust = {0x30, actuator, kAdjust, value};
        switchOn(adjust, returnControl(actuator), actuatorName(actuator));
    }
    if (commands_.ActuatorControlOn == 1 && link().ownUnitTold())
        request({0x30, commands_.SelectedActuator.load(), kReportState});
}

// The item of the window's actuator list for the unit's variant (none for an identifier it does not list).
std::string_view SAUO_Thread::actuatorName(uint8_t actuator)
{
    const ClimateVariant* variant = climateVariant(link().unit().Code);
    if (!variant)
        return {};
    const auto item = std::ranges::find(variant->Actuators, actuator, &ClimateActuator::Id);
    return item == variant->Actuators.end() ? std::string_view() : item->Text;
}

void SAUO_Thread::codesPage()
{
    request({0x18, 0x00, 0x80, 0x00});
    const std::optional<uint32_t> command = takeWord(commands_.CommandCode, {1, 2});
    if (!command)
        return;
    if (CommandWord::byteOf(*command, 0) == 1) {
        request({0x14, 0x80, 0x00});
        ClearErrorGrid();
    } else {
        request({0x11, 0x01});
    }
}
