#include "units/chassis/abs/ABS_Thread.h"

#include "frame/CommandWord.h"
#include "link/TUnitCode.h"
#include "platform/QtText.h"
#include "units/chassis/abs/AbsRequests.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsVariants.h"

#include <vector>

// A window not yet prepared for a variant talks to the address most ABS variants share.
uint8_t ABS_Thread::addressOf(int unitCode)
{
    const UnitCodeInfo* unit = unitCodeInfo(unitCode);
    return unitAddress(unit && unit->kind == UnitKind::Abs ? unitCode : ucAbs81);
}

ABS_Thread::ABS_Thread(Setup setup, AbsCommands& commands, int unitCode)
    : UnitPollingThread(std::move(setup)), commands_(commands), unitCode_(unitCode)
{
    procedureSession_ = commands_.ProcedureSession.load();
    readOutsSession_ = procedureSession_;
}

ABS_Thread::~ABS_Thread()
{
    stopAndJoin();
}

// Once the session is open (and what was left on released in it).
void ABS_Thread::startRequests()
{
    request(AbsIdentificationRead);
}

// After each wake-up, also once a lost link is restored: the unit is back in its default session, where it
// takes neither the outputs' releases nor the routines. It answers whether it took the session (its answer
// is decoded before the next request). A routine that may still run is stopped in it only once the
// identification has named the unit it runs in: its stop is due as a release is.
void ABS_Thread::openSession()
{
    commands_.SessionAccepted = 0;
    request({0x10, 0x83});
}

void ABS_Thread::pass(int page)
{
    stopRoutineAgain();
    // Read before the mode: a dialog opened meanwhile has set its mode before it counts its session.
    const uint32_t session = commands_.ProcedureSession.load();
    const int mode = commands_.ProcedureMode.load();
    if (mode == AbsProcedure::kBleeding || mode == AbsProcedure::kFilling) {
        procedurePass(mode);
        return;
    }
    // A dialog closed while the unit did not answer did not wait for the stop: none runs without its dialog.
    if (commands_.RoutineActive == 1)
        stopStep();
    if (page == 0)
        livePage();
    else if (page == 1)
        codesPage();
    releaseHeldReadouts(session);
}

// A procedure dialog holds the window's read-outs as not current (nothing polls them while it is open):
// they are current again once a page pass has read them after it closed.
void ABS_Thread::releaseHeldReadouts(uint32_t session)
{
    if (session == readOutsSession_)
        return;
    readOutsSession_ = session;
    link().postHost([](PollingHost& host) { host.holdReadouts(false); });
}

void ABS_Thread::livePage()
{
    // The output command is taken before the change of output is looked at: the window marks the change
    // before it gives the command, so a command taken never finds its change still to come (which would
    // switch its output off again in the next pass). An ELM327 cannot carry the output requests: no output
    // was switched on, and none is released.
    const std::optional<uint32_t> command = takeWord(commands_.CommandCode, {6, 7});
    if (commands_.ActuatorChanged.exchange(0) == 1 && link().kLine())
        resetOutputs();
    if (unitCode_ != ucAbs53 && commands_.FillStatusReadPending.exchange(0) == 1)
        request({0x21, 0xBF});
    outputCommand(command);
    if (commands_.DataReadPending.exchange(0) == 1)
        writeGroupData();
    cyclicReads();
}

void ABS_Thread::outputCommand(std::optional<uint32_t> command)
{
    if (!command || !link().kLine())
        return;
    const int item = AbsCommands::itemOf(*command);
    const bool on = CommandWord::byteOf(*command, 0) == 7;
    const AbsRequests::Bytes body = AbsRequests::output(unitCode_, item, on);
    if (body.empty())
        return;
    if (on) {
        outputsOn_.insert(item);
        switchOn(body, releaseOf(item), outputName(item));
        return;
    }
    outputsOn_.erase(item);
    if (unitCode_ == ucAbs90) {
        switchOff(body);
        return;
    }
    request(body);
    if (outputsOn_.empty())
        link().releases().switchedOff(link().target(), releaseOf(item));
    else
        link().releases().switchedOffAlone(link().target(), releaseOf(item), outputName(item));
}

// ABS 9.0 switches each output off by its own request; the others release them all at once.
AbsRequests::Bytes ABS_Thread::releaseOf(int item) const
{
    return unitCode_ == ucAbs90 ? AbsRequests::output(unitCode_, item, false)
                                : AbsRequests::Bytes{0x31, 0xFB, 0xFF};
}

// The item of the window's output list (none for an item the unit does not have).
std::string_view ABS_Thread::outputName(int item) const
{
    const AbsVariant* variant = absVariant(unitCode_);
    if (!variant || item < 0 || static_cast<size_t>(item) >= variant->Outputs.size())
        return {};
    return variant->Outputs[static_cast<size_t>(item)].Text;
}

// Every output switched on goes back to the unit: ABS 9.0 by each one's own request, so that one never
// switched on is left alone; the others by the one release of them all. The frame sends what is still on at
// the end of the session and before the reconnection of a lost link.
void ABS_Thread::resetOutputs()
{
    std::set<AbsRequests::Bytes> requests;
    for (int item : outputsOn_)
        requests.insert(releaseOf(item));
    if (unitCode_ != ucAbs90)
        requests.insert(releaseOf(commands_.SelectedOutput.load()));
    for (const AbsRequests::Bytes& body : requests)
        if (!body.empty())
            switchOff(body);
    outputsOn_.clear();
}

void ABS_Thread::writeGroupData()
{
    if (const std::optional<uint32_t> write = takeWord(commands_.CommandCode, {3}))
        writeCoding(*write);
    for (const AbsRequests::Bytes& read : AbsRequests::readBack(unitCode_))
        request(read);
}

// Only inside the session the unit took. Success: every write went out and was acknowledged. Once begun,
// the writes go out whole also when a stop comes meanwhile.
void ABS_Thread::writeCoding(uint32_t command)
{
    const std::vector<AbsRequests::Bytes> writes =
        AbsRequests::writes(unitCode_, {AbsCommands::itemOf(command) - 1, CommandWord::byteOf(command, 2)});
    if (writes.empty())
        return;
    if (commands_.SessionAccepted != 1) {
        link().postWarning(t(abstexts::kNoSession));
        return;
    }
    WholeWrite whole(*this);
    countWrites();
    size_t sent = 0;
    for (const AbsRequests::Bytes& write : writes)
        if (request(write))
            ++sent;
    const bool written = sent == writes.size() && writeAcknowledged(static_cast<int>(sent));
    const char* failed = unitCode_ == ucAbs80 ? abstexts::kWriteFailed : abstexts::kSomeWritesFailed;
    tellWrite(written, abstexts::kWriteDone, failed);
}

void ABS_Thread::cyclicReads()
{
    if (unitCode_ == ucAbs53) {
        request({0x21, 0x01});
        return;
    }
    request({0x21, 0x02});
    request({0x21, 0x03});
    request({0x21, 0x04});
    if (unitCode_ == ucAbs90)
        request({0x21, 0xC0});
}

void ABS_Thread::codesPage()
{
    if (commands_.ActuatorChanged.exchange(0) == 1)
        resetOutputs();
    request({0x18, 0x00, 0xFF, 0x00});
    const std::optional<uint32_t> command = takeWord(commands_.CommandCode, {1, 2});
    if (!command)
        return;
    if (CommandWord::byteOf(*command, 0) == 1) {
        request({0x14, 0xFF, 0x00});
        ClearErrorGrid();
    } else {
        request({0x11, 0x01});
    }
}

// The session ends with the outputs back with the unit and a running procedure step stopped (both with the
// releases due, just before). A stop still unheard from earlier went out with them, to its unit only.
void ABS_Thread::endRequests()
{
    routineStopDue_ = false;
    if (commands_.RoutineActive == 1)
        cancelAfterReleases();
    closingRequest({0x20});
}
