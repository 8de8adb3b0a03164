#include "engine/ECU_Thread.h"

#include "answer/DecodeTexts.h"
#include "decode/ECUAnswerCheck.h"
#include "decode/EngineDispatch.h"
#include "decode/EngineTexts.h"
#include "decode/SecurityKeys.h"
#include "engine/ActuatorRequests.h"
#include "frame/EngineHooks.h"
#include "link/LinkLog.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kUnlockTries = 11;
constexpr int kTimingTries = 11;

bool oneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Memory reads of the MP7.0 units: the address byte of each block, per unit code.
constexpr uint8_t kBlocksCode3[] = {0x00, 0x02, 0x03, 0x04, 0x05, 0x07};
constexpr uint8_t kBlocksCode4[] = {0x00, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0D};
constexpr uint8_t kIdentificationMikas[] = {0x90, 0x91, 0x92, 0x94, 0x97, 0x98, 0x99, 0x9A};

bool usesSecurityAccess(int unitCode)
{
    return unitCode == ucMikas11MT || unitCode == ucMikas11ET;
}

// The Mikas 10.3 and 7.6 answer their identification field by field; the others all of it at once.
std::vector<std::vector<uint8_t>> identificationRequests(int unitCode)
{
    if (!oneOf(unitCode, {ucMikas103, ucMikas103Zaz, ucMikas76}))
        return {{0x1A, 0x80}};
    std::vector<std::vector<uint8_t>> requests;
    for (uint8_t id : kIdentificationMikas)
        requests.push_back({0x1A, id});
    return requests;
}

LinkSupervisor::Unit engineUnit(int unitCode)
{
    LinkSupervisor::Unit unit;
    unit.Address = ECU_Thread::targetAddress(unitCode);
    unit.LogName = "ecu";
    unit.ConnectFailedLine = enginetexts::kLogConnectFailed;
    unit.StopBeforeReconnect = true;
    unit.Code = unitCode;
    return unit;
}

} // namespace

ECU_Thread::ECU_Thread(Setup setup) : DiagnosisThread(diagnosisStart(setup)), setup_(std::move(setup))
{
    if (!setup_.Dispatch)
        setup_.Dispatch = &engineDispatch();
    link().OnPaced = [this](int64_t shownMs) { showPacing(shownMs); };
}

DiagnosisThread::Start ECU_Thread::diagnosisStart(Setup& setup)
{
    Start start;
    start.Host = setup.Host;
    start.Unit = engineUnit(setup.UnitCode);
    start.Owner = std::move(setup.Owner);
    start.Pending = setup.Pending;
    start.Releases = std::move(setup.Releases);
    return start;
}

ECU_Thread::~ECU_Thread()
{
    stopAndJoin();
}

uint8_t ECU_Thread::targetAddress(int unitCode)
{
    return unitAddress(unitCode);
}

void ECU_Thread::connected()
{
    COMPortFunc.SecurityGranted = 0;
    COMPortFunc.TimingChanged = 0;
}

// Another unit may answer at the address now: nothing of the one before stays on show. The thread never
// waits for the window here: the readings are forgotten before the unit is read again, and the window puts
// back what shows them after what it was shown before and before what is read now.
void ECU_Thread::forgetShown()
{
    setup_.Model->with([](EngineData& d) { d.forgetReadings(); });
    link().postHost([](PollingHost& host) { host.forgetReadOuts(); });
}

void ECU_Thread::ReadIdentification()
{
    for (const std::vector<uint8_t>& request : identificationRequests(setup_.UnitCode))
        SendEcuRequest(request);
}

// The unit's live-data pages, after the timing change the MP7.0 units need.
void ECU_Thread::runPass()
{
    if (setup_.UnitCode == ucBoschMP70E2 || setup_.UnitCode == ucBoschMP70E3)
        TimingChange();
    for (int page = 0; page < 6 && !terminated(); ++page)
        if (setup_.Model->ActivePage.load() == page)
            pageSection(page);
}

ECU_Thread::Flow ECU_Thread::enterPass()
{
    return usesSecurityAccess(setup_.UnitCode) ? SecurityAccess() : Flow::Go;
}

ECU_Thread::Flow ECU_Thread::SecurityAccess()
{
    TCOMPortFunc& port = COMPortFunc;
    if (port.SecurityGranted == 1)
        return Flow::Go;
    if (!keyEntry_) {
        link().setPanel(1, t(enginetexts::kNoKey));
        showBox(enginetexts::kSecurityCaption, enginetexts::kNoKeyBox);
        return Flow::End;
    }
    Hub().SyncDecoding = 1;
    SendEcuRequest({0x3E});
    SendEcuRequest({0x3E});
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> seedByte(0, 254);
    for (int i = 0; i < kUnlockTries && port.SecurityGranted == 0 && !terminated(); ++i) {
        const auto r = static_cast<uint8_t>(seedByte(random));
        port.SecuritySeed = r;
        port.RequestBody.fill(0);
        port.RequestBody[0] = 0x27;
        port.RequestBody[1] = 0x01;
        port.RequestBody[2] = r;
        SeedKey::accessCodeBytes(keyEntry_->accessCode, port.RequestBody.data() + 3);
        SecretExchange(link().kLine() ? 11 : 8, 3);
        if (terminated())
            break;
        const auto key = static_cast<uint32_t>(port.SecurityKey.load());
        LinkSupervisor::fillBody(std::array<uint8_t, 6>{
            0x27, 0x02, static_cast<uint8_t>(key >> 24), static_cast<uint8_t>(key >> 16),
            static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)});
        SecretExchange(6, 2);
    }
    Hub().SyncDecoding = 0;
    if (port.SecurityGranted == 1 || terminated())
        return Flow::Go;
    link().setPanel(1, t(enginetexts::kWrongKey));
    showBox(enginetexts::kSecurityCaption, enginetexts::kWrongKeyBox);
    return Flow::End;
}

// The access code and the key never reach the log in clear: the exchange runs with the log closed and
// its request line is written with those bytes as "**".
void ECU_Thread::SecretExchange(int n, int secretFrom)
{
    std::array<uint8_t, 3 + TCOMPortFunc::BodySize> frame{};
    frame[0] = static_cast<uint8_t>(0x80 + n);
    frame[1] = link().target();
    frame[2] = 0xF1;
    std::copy_n(COMPortFunc.RequestBody.begin(), n, frame.begin() + 3);
    const std::string prefix = LinkLog::requestLine(frame.data(), 0);
    std::string line = LinkLog::requestLine(frame.data(), n + 3);
    for (int i = 3 + secretFrom; i < n + 3; ++i)
        line.replace(prefix.size() + static_cast<size_t>(3 * i), 2, "**");
    const std::string path = Hub().LogFile.path();
    const bool logging = Hub().LogFile.isOpen();
    Hub().LogFile.close();
    exchangePaced(n, Pace::Alone);
    if (logging && Hub().LogFile.append(path))
        Hub().LogFile.writeLine(line);
}

void ECU_Thread::TimingChange()
{
    TCOMPortFunc& port = COMPortFunc;
    if (port.TimingChanged == 1)
        return;
    Hub().SyncDecoding = 1;
    SendEcuRequest({0x3E});
    SendEcuRequest({0x3E});
    for (int i = 0; i < kTimingTries && port.TimingChanged == 0 && !terminated(); ++i)
        SendEcuRequest({0x83, 0x03, 0x00, 0x50, 0x01, 0x14, 0x00});
    link().setPanel(1, t(port.TimingChanged == 1 ? enginetexts::kTimingChanged : enginetexts::kTimingFailed));
    Hub().SyncDecoding = 0;
}

void ECU_Thread::pageSection(int page)
{
    ProcessActuatorRequests();
    switch (page) {
    case 0:
        page0();
        break;
    case 1:
        page1();
        break;
    case 2:
        page2();
        break;
    case 3:
        page3();
        break;
    case 4:
        page4();
        break;
    default:
        page5();
        break;
    }
}

void ECU_Thread::page0()
{
    const int code = setup_.UnitCode;
    CycleTimeMs = 0;
    if (setup_.Commands->ShowAdc.load()) {
        if (oneOf(code, {ucMikas103, ucMikas103Zaz, ucMikas76}))
            ReadLocalIdPaced(0xE2, 1);
        else if (code == ucBoschMP70E2 || code == ucBoschMP70E3)
            readMemoryBlocks();
        else if (code != ucBoschME1797Gaz)
            ReadLocalIdPaced(0x03, 1);
    }
    readLiveRecords(1);
}

void ECU_Thread::page1()
{
    CycleTimeMs = 0;
    readLiveRecords(0);
}

// The unit's live-data records: the first of two read with the accumulation given, the last alone.
void ECU_Thread::readLiveRecords(int accumulateFirst)
{
    const int code = setup_.UnitCode;
    if (oneOf(code, {ucMikas11MT, ucMikas11ET, ucMikas12})) {
        ReadLocalIdPaced(0x07, accumulateFirst);
        ReadLocalIdPaced(0x08, 0);
    } else if (oneOf(code, {ucMikas103, ucMikas103Zaz, ucMikas76})) {
        ReadLocalIdPaced(0x01, accumulateFirst);
        ReadLocalIdPaced(0xE0, 0);
    } else {
        ReadLocalIdPaced(0x01, 0);
    }
}

void ECU_Thread::page2()
{
    SendEcuRequest({0x18, 0x00, 0xFF, 0x00});
    int code = setup_.Commands->CommandCode.load();
    if (code >= 1 && code <= 5 && setup_.Commands->CommandCode.compare_exchange_strong(code, 0))
        runCommand(code);
}

void ECU_Thread::page3()
{
    int code = setup_.Commands->CommandCode.load();
    if (code == 6 && setup_.Commands->CommandCode.compare_exchange_strong(code, 0))
        runCommand(code);
    // The identification write has no request of its own: it is taken and dropped.
    setup_.Commands->WriteRequest.exchange(0);
    ReadIdentification();
    const int unit = setup_.UnitCode;
    if (unit != ucBoschMP70E2 && unit != ucBoschMP70E3)
        for (uint8_t lid : {0xA1, 0xA2, 0xA3})
            SendEcuRequest({0x21, lid});
    if (unit == ucItelmaM75)
        for (uint8_t lid : {0xE1, 0xE2, 0xA0})
            SendEcuRequest({0x21, lid});
    if (oneOf(unit, {ucBoschM154R83, ucBoschM154E2, ucJanuary51R83, ucJanuary51E2, ucJanuary72E2,
                     ucItelmaVS51R83, ucItelmaVS51E2}))
        SendEcuRequest({0x21, 0x01});
}

void ECU_Thread::page4()
{
    const int code = setup_.UnitCode;
    CycleTimeMs = 0;
    if (code == ucBoschME1797Gaz) {
        ReadLocalIdPaced(0x01, 0);
    } else if (code == ucMikas103) {
        ReadLocalIdPaced(0xF0, 0);
    } else if (oneOf(code, {ucJanuary72E2, ucMikas11E2, ucMikas11MT, ucMikas11ET, ucMikas12})) {
        ReadLocalIdPaced(0x04, 0);
    } else {
        ReadLocalIdPaced(0x02, 1);
        ReadLocalIdPaced(0x07, 0);
    }
}

void ECU_Thread::page5()
{
    CycleTimeMs = 0;
    if (oneOf(setup_.UnitCode,
              {ucBoschM797E2, ucBoschM797E3, ucJanuary72E2, ucBoschME1797, ucItelmaM73E3, ucItelmaM74,
               ucItelmaM75, ucMikas11E2, ucMikas11MT, ucMikas11ET, ucItelmaM74K, ucMikas12})) {
        ReadLocalIdPaced(0x05, 0);
    } else {
        LinkSupervisor::fillBody(std::array<uint8_t, 2>{0x3E, 0x00});
        exchangePaced(2, Pace::Close);
    }
    // Activation and deactivation have no request of their own: taken and dropped.
    setup_.Commands->ServiceRecordsRequest.exchange(0);
}

// Each block's number is set before its read, so its answer lands in its own row.
void ECU_Thread::readMemoryBlocks()
{
    Hub().SyncDecoding = 1;
    const bool code3 = setup_.UnitCode == ucBoschMP70E2;
    const uint8_t* blocks = code3 ? kBlocksCode3 : kBlocksCode4;
    const int count = code3 ? 6 : 8;
    for (int k = 0; k < count && !terminated(); ++k) {
        setup_.Model->MemoryBlock = k + 1;
        ReadMemoryPaced(blocks[k], 1);
    }
    Hub().SyncDecoding = 0;
}

void ECU_Thread::runCommand(int code)
{
    const int unit = setup_.UnitCode;
    const bool mikas103 = unit == ucMikas103 || unit == ucMikas103Zaz;
    const bool resetCommand = code != 6 && !(code == 4 && mikas103);
    const char* failure = resetCommand ? decodetexts::kResetFailed : decodetexts::kCommandFailed;
    std::vector<uint8_t> request;
    switch (code) {
    case 1:
        request = {0x14, 0x00, 0x00};
        break;
    case 2:
        request = {0x14, 0xFF, 0x00};
        break;
    case 3:
        request = {0x11, 0x01};
        break;
    case 4:
        request = mikas103 ? std::vector<uint8_t>{0x31, 0x30} : std::vector<uint8_t>{0x11, 0x90};
        break;
    case 5:
        request = {0x11, 0x91};
        break;
    default: {
        if (!oneOf(unit, {ucBoschMP70E3, ucBoschM797E2, ucBoschM797E3}))
            return;
        const int launch = setup_.Commands->LaunchChoice.load();
        if (launch == EngineCommands::LaunchNone) {
            postWarning(enginetexts::kChooseLaunch);
            return;
        }
        request = {0x31, 0x11, static_cast<uint8_t>(launch == EngineCommands::LaunchRussia ? 0x52 : 0x45)};
    }
    }
    // Decoded before the next request, so the result message belongs to this command.
    Hub().SyncDecoding = 1;
    const bool sent = SendEcuRequest(request);
    Hub().SyncDecoding = 0;
    if (sent && COMPortFunc.AnswerReceived == 0)
        postWarning(failure);
    if (code == 1 || code == 2) {
        link().synchronizeHost([](PollingHost& host) { host.ClearErrorGrid(); });
    }
}

// The actuator step at the start of every page section: hand a driven actuator back, then the action
// the window left, then the state query. Actions and state queries address the actuator of the list or
// graph page, so on the other pages they wait for the next section of page 0 or 1. Each answer is
// decoded before the next request goes out.
void ECU_Thread::ProcessActuatorRequests()
{
    EngineCommands& c = *setup_.Commands;
    if (c.ActuatorRequest.exchange(0) != 1)
        return;
    releaseIfPending();
    const int page = setup_.Model->ActivePage.load();
    if (page != 0 && page != 1) {
        if (c.ActuatorAction.peek().Action != 0 || c.ActuatorStateQuery.load() == 1)
            c.ActuatorRequest = 1;
        return;
    }
    const ActuatorOrder order = c.ActuatorAction.take();
    if (order.Action != 0)
        sendActuatorOrder(order);
    if (c.ActuatorStateQuery.exchange(0) == 1) {
        // A hand-back armed while the action went out still goes first: the state read is the unit's own.
        releaseIfPending();
        const uint8_t id =
            page == 0 ? setup_.Model->SelectedActuator.load() : setup_.Model->SelectedActuatorG.load();
        if (id != 0)
            sendActuatorRequest(ActuatorRequests::stateQuery(id));
    }
}

// Id 0 is no actuator; an action the unit has no request for, or a value the request cannot carry,
// sends nothing.
void ECU_Thread::sendActuatorOrder(const ActuatorOrder& order)
{
    if (order.Id == 0)
        return;
    const auto request = ActuatorRequests::action(setup_.UnitCode, order.Action, order.Id, order.Value);
    if (!request)
        return;
    sendActuatorRequest(*request, ActuatorRequests::handBack(setup_.UnitCode, order.Id),
                        actuatorName(order.Id));
    setup_.Commands->ActuatorDriven = 1;
}

std::string_view ECU_Thread::actuatorName(uint8_t id) const
{
    const auto item = setup_.ActuatorNames.find(id);
    return item == setup_.ActuatorNames.end() ? std::string_view() : item->second;
}

void ECU_Thread::releaseIfPending()
{
    if (setup_.Commands->ActuatorReleasePending.exchange(0) == 1)
        handBackDriven();
}

// Every actuator driven since the last hand-back goes back to the unit (the routine units: its test
// routine is stopped); one the unit did not answer stays driven, and goes back with the next hand-back.
void ECU_Thread::handBackDriven()
{
    link().sendReleases();
    EngineCommands& c = *setup_.Commands;
    c.ActuatorDriven = link().releases().empty() ? 0 : 1;
    c.PreviousActuator = 0;
    c.PreviousActuatorG = 0;
}

// An action with a hand-back drives the actuator from before it goes out: a stop or a lost link in the
// middle still hands it back; one the unit refused drove nothing. `name`: what the window calls the actuator.
void ECU_Thread::sendActuatorRequest(const std::vector<uint8_t>& request,
                                     const std::optional<std::vector<uint8_t>>& handBack,
                                     std::string_view name)
{
    if (terminated())
        return;
    Hub().SyncDecoding = 1;
    if (handBack) {
        link().switchOn(link().target(), request, *handBack, name);
    } else {
        LinkSupervisor::fillBody(request);
        exchangePaced(static_cast<int>(request.size()), Pace::Alone);
    }
    Hub().SyncDecoding = 0;
}

bool ECU_Thread::SendEcuRequest(std::initializer_list<uint8_t> body)
{
    return request(body);
}

bool ECU_Thread::SendEcuRequest(std::span<const uint8_t> body)
{
    return request(body);
}

bool ECU_Thread::ReadLocalIdPaced(uint8_t lid, int accumulate)
{
    if (terminated())
        return false;
    LinkSupervisor::fillBody(std::array<uint8_t, 2>{0x21, lid});
    return exchangePaced(2, accumulate ? Pace::Accumulate : Pace::Close);
}

bool ECU_Thread::ReadMemoryPaced(uint8_t block, int accumulate)
{
    if (terminated())
        return false;
    LinkSupervisor::fillBody(std::array<uint8_t, 5>{0x23, 0x40, 0x00, block, 0x01});
    return exchangePaced(5, accumulate ? Pace::Accumulate : Pace::Close);
}

// One exchange: request to the exchange thread, wait until it ended and its answer was processed,
// then the exchange time and the pause that keeps the request interval. False when nothing was
// exchanged (stop, or the link guard ran out).
bool ECU_Thread::exchangePaced(int n, Pace paceKind)
{
    const LinkSupervisor::Result result = link().exchange(n);
    // An answer from another sender took the line all the same: the interval holds after it too.
    if (!result.Received)
        return result.Exchanged;
    if (paceKind == Pace::Accumulate) {
        CycleTimeMs += result.TimeMs;
        return true;
    }
    link().pace(paceKind == Pace::Close ? CycleTimeMs + result.TimeMs : result.TimeMs);
    return true;
}

// A cycle and its pause: the chart clock and the interval panel follow it.
void ECU_Thread::showPacing(int64_t shownMs)
{
    setup_.Commands->ChartTimeStep = static_cast<double>(shownMs) / 1000.0;
    link().showInterval(shownMs);
}

void ECU_Thread::postWarning(const char* text)
{
    link().postWarning(t(text));
}

void ECU_Thread::showBox(const char* caption, const char* text)
{
    link().showBox(t(caption), t(text));
}

void ECU_Thread::startAnswerThread()
{
    setup_.Model->DiagnosisUnit = setup_.UnitCode;
    if (usesSecurityAccess(setup_.UnitCode))
        keyEntry_ = SecurityKeys::entryFor(setup_.UnitCode, Hub().ProgramDir);
    ECUAnswerCheck::Setup answer;
    answer.Model = setup_.Model;
    answer.Display = setup_.Display;
    answer.Dispatch = setup_.Dispatch;
    if (keyEntry_)
        answer.SecurityKey = SecurityKeys::keyFunction(*keyEntry_);
    answer.OnIdentification = [this](std::span<const uint8_t> record) {
        std::lock_guard lock(identityLock_);
        identity_.append(record.begin(), record.end());
    };
    answerThread_ = std::make_unique<ECUAnswerCheck>(std::move(answer));
    answerThread_->start();
}

void ECU_Thread::stopAnswerThread()
{
    if (answerThread_)
        answerThread_->stopAndJoin();
}

// The identification answers from now on; each is decoded before the next request goes out.
bool ECU_Thread::collectIdentity()
{
    std::lock_guard lock(identityLock_);
    identity_.clear();
    return true;
}

std::string ECU_Thread::takeIdentity()
{
    std::lock_guard lock(identityLock_);
    return std::exchange(identity_, std::string());
}

// The engine's answers are decoded as the exchange ends whenever they are decoded one by one.
bool ECU_Thread::waitDecoded(std::stop_token, int)
{
    return true;
}
