/*
 * Surveys a vehicle's control units on a worker thread: it opens the port, probes unit after unit
 * and passes captions, pictures and progress to the view. run() drives it and probeAll() chains
 * the probes. A probe wakes an address and reads the unit through ask() and SurveyExchange(); the
 * parser turns an answer into writes, which apply() carries out. Two values tie the steps
 * together: last_ is the address that requests go to, and COMPortFunc.Connected tells whether a
 * session is open. A probe that returns false was cancelled; an absent unit gives true.
 */
#include "catalogue/Define_ECU.h"

#include "catalogue/SurveyAddresses.h"
#include "catalogue/SurveyCaptions.h"
#include "catalogue/SurveyTexts.h"
#include "link/AnswerFrame.h"
#include "link/ElmReply.h"
#include "link/KwpService.h"
#include "link/LinkLog.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/UnitAddressTable.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace {

using namespace SurveyTexts;
namespace A = SurveyAddresses;

constexpr int ProbePauseMs = 50;

constexpr int StatusPanel = 1;
constexpr int TimePanel = 2;

bool signalled(EventHub::Wait w)
{
    return w == EventHub::Wait::Signalled;
}

} // namespace

Define_ECU::Define_ECU(std::shared_ptr<SurveyView> view, Options options, LinkOwner owner, PortSearch search)
    : view_(std::move(view)), options_(options), owner_(std::move(owner)), search_(std::move(search))
{
}

Define_ECU::~Define_ECU()
{
    // Joined here and not left to the base class: once this destructor has ended, the members that
    // run() still uses are destroyed.
    stopAndJoin();
}

void Define_ECU::execute()
{
    // finish() sets this back to 0, and every way out of run() passes through it.
    COMPortFunc.SurveyRunning = 1;
    run();
}

void Define_ECU::run()
{
    view_->ShowSurveyStart(options_.extraUnits ? FullProgress : EngineOnlyProgress);
    // A flag left from an earlier connection must not count: on the K-Line, probeEngine() skips
    // its wake-up when Connected is already set.
    COMPortFunc.Connected = 0;
    CanMode = false;
    openLog();
    if (!openPort()) {
        // A port chosen, or one the search was refused, says why and which in the log and the status bar.
        const bool said = !searched_ || COMPortFunc.PortRefused();
        if (said)
            LinkLog::text(COMPortFunc.OpenFailure() + "\n");
        Hub().LogFile.close();
        finish(said ? COMPortFunc.OpenFailure() : std::string());
        return;
    }
    view_->ShowPortOpened(COMPortFunc.PortStatus() + COMPortFunc.PortName());
    if (probeAll())
        endSurvey();
    else
        Exit(last_);
}

void Define_ECU::openLog()
{
    const std::string path = Hub().ProgramDir + "LOG/define.log";
    // A log that cannot be created does not stop the survey: the status bar says so and run() goes
    // on.
    const bool created = Hub().LogFile.create(path);
    if (created) {
        std::error_code ignored;
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    }
    status(created ? kLogOpened : kLogOpenFailed);
}

bool Define_ECU::openPort()
{
    const bool kLine = Live().KLineAdapter;
    // Index 0 stands for the automatic search; the two kinds of adapter keep separate indices.
    const bool automatic = (kLine ? Live().KLinePortIndex : Live().ElmPortIndex) == 0;
    searched_ = automatic;
    if (automatic) {
        // A search wakes the unit of the type chosen last; the engine probe wakes the engine unit itself.
        const uint8_t searchTarget = UnitAddressTable(Hub().UnitType);
        if (search_)
            search_(stopToken());
        // If the search was aimed at another unit, the flag is cleared so that probeEngine() wakes
        // the engine unit. If it was aimed at the engine unit, a session it opened is used as it
        // stands on the K-Line.
        if (searchTarget != A::Engine)
            COMPortFunc.Connected = 0;
    } else {
        COMPortFunc.OpenPort();
        sleepMs(ProbePauseMs);
    }
    // The adapter actually opened decides from here on, not the setting read above.
    kLine_ = COMPortFunc.OpenAdapter() == TCOMPortFunc::Adapter::KLine;
    return COMPortFunc.PortOpen();
}

bool Define_ECU::probeAll()
{
    if (cancelled() || !probeEngine())
        return false;
    if (!options_.extraUnits)
        return true;
    // The order matters: readElectropackage() may overwrite what probeImmobilizer() has shown, and
    // probeAirbag() takes the adapter out of the CAN mode that probeAbs() may leave.
    return probeImmobilizer() && probeElectropackage() && probeClimate() && probeSteering() && probeAbs() &&
           probeAirbag();
}

// --- engine ----------------------------------------------------------------------------------------------

bool Define_ECU::probeEngine()
{
    status(kConnectingEngine);
    last_ = A::Engine;
    if (kLine_) {
        if (COMPortFunc.Connected == 0)
            COMPortFunc.KLineFastInit(A::Engine, stopToken());
    } else {
        COMPortFunc.ElmInitKLine(stopToken());
        CanMode = false;
        if (COMPortFunc.Connected == 1)
            COMPortFunc.ElmFastInit(A::Engine, stopToken());
    }
    if (cancelled())
        return false;
    if (COMPortFunc.Connected == 0) {
        // The second engine address is tried only after the first gave no connection. ProbeUnit()
        // leaves it in last_, from which readEngine() chooses its data request.
        ProbeUnit(A::EngineMp70);
        if (cancelled())
            return false;
    }
    step();
    if (COMPortFunc.Connected == 1)
        return readEngine();
    if (options_.canUnits && !kLine_)
        return probeEngineOnCan();
    step(6);
    showAbsent(SurveyLabel::Label11, kEngineAbsent, SurveyButton::SpeedButton7, kLogEngineAbsent);
    return ProbePause();
}

bool Define_ECU::readEngine()
{
    status(kEngineFound);
    log(kLogEngine);
    for (const uint8_t id : {0x90, 0x91, 0x97, 0x9A})
        if (!ask({0x1A, id}))
            return false;
    const bool mp70 = last_ == A::EngineMp70;
    // Only this data request depends on the address: 0x01 for a unit found at EngineMp70, 0xA0
    // otherwise. The session is closed before the next unit is probed.
    return ask({0x21, uint8_t(mp70 ? 0x01 : 0xA0)}) && ask({KwpService::StopCommunication}) && ProbePause();
}

bool Define_ECU::probeEngineOnCan()
{
    // This also sets last_ back to A::Engine, since the K-Line attempt before it ended on
    // EngineMp70.
    if (!startCanProbe(A::Engine, kCanEngineHeader, kCanEngineFilter))
        return false;
    bool found = false;
    if (COMPortFunc.Connected == 1) {
        log(kLogEngine);
        bool stopped = false;
        found = canUnitAnswered({0x22, 0x00, 0x90}, stopped);
        if (stopped)
            return false;
        if (found) {
            status(kEngineFound);
            if (!ask({0x22, 0x00, 0x91}) || !ask({0x22, 0x00, 0x97}) || !ask({0x22, 0x00, 0x9A}))
                return false;
            // The result may be dropped: ProbePause() below reports a cancel just as well.
            ask({0x22, 0x00, 0xA0});
        } else {
            step(4);
        }
    } else {
        step(5);
    }
    if (!found)
        showAbsent(SurveyLabel::Label11, kEngineAbsent, SurveyButton::SpeedButton7, kLogEngineAbsent);
    return ProbePause();
}

// --- extra units -----------------------------------------------------------------------------------------

bool Define_ECU::setUpKLineAfterCan()
{
    // A CAN probe of the engine or the ABS leaves the adapter in CAN mode, and the probes that
    // come next, immobilizer and airbag unit, start on the K-Line. When no CAN probe took place,
    // the set-up is skipped.
    if (CanMode) {
        COMPortFunc.ElmInitKLine(stopToken());
        CanMode = false;
    }
    return !cancelled();
}

bool Define_ECU::startCanProbe(uint8_t address, std::string_view header, std::string_view filter)
{
    last_ = address;
    COMPortFunc.ElmTarget = address;
    COMPortFunc.ElmInitCan(header, filter, stopToken());
    CanMode = true;
    step();
    return !cancelled();
}

bool Define_ECU::probeExtraOnCan(const CanUnit& unit, std::initializer_list<uint8_t> request, bool& found)
{
    if (!options_.canUnits || kLine_) {
        // Two steps on every path that is not cancelled keep the progress the same with and
        // without CAN: both at once here, or 1 in startCanProbe() and 1 after it.
        step(2);
        return true;
    }
    if (!startCanProbe(unit.Address, unit.Header, unit.Filter))
        return false;
    if (COMPortFunc.Connected != 1) {
        step();
        return true;
    }
    log(unit.LogLine);
    bool stopped = false;
    found = canUnitAnswered(request, stopped);
    if (stopped)
        return false;
    if (found) {
        status(unit.FoundText);
        image(unit.FoundImage, true);
    }
    return true;
}

void Define_ECU::showAbsent(SurveyLabel l, std::string_view text, SurveyButton b, std::string_view logLine)
{
    label(l, text);
    button(b, false);
    log(logLine);
}

bool Define_ECU::probeImmobilizer()
{
    if (!setUpKLineAfterCan())
        return false;
    status(kSearchImmo);
    UnitFound = false;
    last_ = A::Immobilizer;
    const bool found = kLine_ ? StartCommunicationOnce(A::Immobilizer) : ProbeUnit(A::Immobilizer);
    if (cancelled())
        return false;
    image(SurveyImage::YesIMMO, found);
    UnitFound = found;
    step();
    if (found) {
        status(kImmoFound);
        const Exchange id = SurveyExchange({0x1A, 0x80});
        step();
        if (id.stopped)
            return false;
        // No answer counts as APS-6, whose branch asks for one more identification record; APS-6.1
        // makes a bare step in its place, so both advance equally.
        const bool aps61 = id.answered && isAps61(id.frame);
        log(aps61 ? kLogAps61 : kLogAps6);
        label(SurveyLabel::Label17, aps61 ? kAps61 : kAps6);
        button(SurveyButton::SpeedButton13, true);
        if (aps61)
            step();
        else if (!ask({0x1A, 0x91}))
            return false;
        if (!ask({KwpService::StopCommunication}))
            return false;
    } else {
        step(2);
        image(SurveyImage::NoIMMO, true);
        showAbsent(SurveyLabel::Label17, kAbsent, SurveyButton::SpeedButton13, kLogImmoAbsent);
    }
    return ProbePause();
}

// The immobilizer APS-6.1 names itself "M62R1..." in its identification.
bool Define_ECU::isAps61(const std::vector<uint8_t>& frame) const
{
    // Only the text before the first zero byte is searched, and only its first M is compared.
    // Without an M, m equals end, and the length test fails before std::equal could read past the
    // end.
    const auto end = std::find(frame.begin(), frame.end(), uint8_t(0));
    const auto m = std::find(frame.begin(), end, uint8_t('M'));
    const std::string_view prefix = kAps61Prefix;
    return end - m >= long(prefix.size()) && std::equal(prefix.begin(), prefix.end(), m);
}

bool Define_ECU::probeElectropackage()
{
    status(kSearchElectro);
    UnitFound = false;
    COMPortFunc.Connected = 0;
    uint8_t found = 0;
    for (const uint8_t address : {A::Priora, A::KalinaLux, A::KalinaNorma}) {
        last_ = address;
        if (kLine_) {
            if (StartCommunicationOnce(address)) {
                // StartCommunicationOnce() does not write Connected itself, and Exit() needs it at
                // 1 to close the session after a cancel.
                COMPortFunc.Connected = 1;
                found = address;
            }
        } else if (COMPortFunc.ElmFastInit(address, stopToken())) {
            found = address;
        }
        if (cancelled())
            return false;
        if (found)
            break;
    }
    image(SurveyImage::YesEL, found != 0);
    UnitFound = found != 0;
    step();
    if (found)
        return readElectropackage(found) && ProbePause();
    step(2);
    image(SurveyImage::NoEL, true);
    showAbsent(SurveyLabel::Label18, kAbsent, SurveyButton::SpeedButton8, kLogElectroAbsent);
    return ProbePause();
}

bool Define_ECU::readElectropackage(uint8_t address)
{
    status(kElectroFound);
    switch (address) {
    case A::Priora:
        log(kLogPriora);
        label(SurveyLabel::Label18, kPriora);
        // From here the result of probeImmobilizer() is overwritten: caption and picture now show
        // an immobilizer as present, while its button is switched off.
        label(SurveyLabel::Label17, kApsPriora);
        button(SurveyButton::SpeedButton13, false);
        button(SurveyButton::SpeedButton8, true);
        image(SurveyImage::YesIMMO, true);
        image(SurveyImage::NoIMMO, false);
        return !cancelled() && ask({0x1A, 0x80});
    case A::KalinaNorma:
        log(kLogKalinaNorma);
        label(SurveyLabel::Label18, kKalinaNorma);
        button(SurveyButton::SpeedButton8, true);
        return !cancelled() && ask({0x1A, 0x80}) && ask({KwpService::StopCommunication});
    default:
        // The Kalina LUX unit answers its identification at the immobilizer's address, without a
        // KwpService::StartCommunication of its own.
        log(kLogKalinaLux);
        label(SurveyLabel::Label18, kKalinaLux);
        button(SurveyButton::SpeedButton8, true);
        // The session is closed while last_ still holds the unit's own address; only then do the
        // requests move to the immobilizer's.
        if (SurveyExchange({KwpService::StopCommunication}).stopped)
            return false;
        last_ = A::Immobilizer;
        // last_ gives BuildRequest() the new address, but an ELM327 must also have its header set
        // to match before the next request.
        if (!kLine_)
            COMPortFunc.ElmSetHeader(A::Immobilizer, stopToken());
        return !cancelled() && ask({0x1A, 0x80}) && ask({KwpService::StopCommunication});
    }
}

bool Define_ECU::probeClimate()
{
    status(kSearchClimate);
    const bool found = ProbeUnit(A::Climate);
    if (cancelled())
        return false;
    step();
    if (found) {
        status(kClimateFound);
        log(kLogClimate);
        image(SurveyImage::YesSAUO, true);
        button(SurveyButton::SpeedButton9, true);
        if (cancelled() || !ask({0x1A, 0x80}) || !ask({KwpService::StopCommunication}))
            return false;
    } else {
        step(2);
        image(SurveyImage::NoSAUO, true);
        showAbsent(SurveyLabel::Label19, kAbsent, SurveyButton::SpeedButton9, kLogClimateAbsent);
    }
    return ProbePause();
}

bool Define_ECU::probeSteering()
{
    status(kSearchSteering);
    bool found = false;
    // The addresses are tried in turn until one answers. ProbeUnit() leaves that one in last_,
    // which selects the requests below.
    for (const uint8_t address : {A::Mando, A::Steering, A::Steering2}) {
        found = ProbeUnit(address);
        if (cancelled())
            return false;
        if (found)
            break;
    }
    step();
    if (!found) {
        step(2);
        image(SurveyImage::NoEUR, true);
        showAbsent(SurveyLabel::Label20, kAbsent, SurveyButton::SpeedButton10, kLogSteeringAbsent);
        return ProbePause();
    }
    status(kSteeringFound);
    log(kLogSteering);
    image(SurveyImage::YesEUR, true);
    button(SurveyButton::SpeedButton10, true);
    // Both branches make two steps: the second sends three requests, but its closing one goes
    // through SurveyExchange(), which makes no step.
    if (last_ == A::Mando) {
        if (!ask({0x21, 0x80}) || !ask({KwpService::StopCommunication}))
            return false;
    } else if (!ask({0x21, 0x01}) || !ask({0x1A, 0x80}) ||
               SurveyExchange({KwpService::StopCommunication}).stopped) {
        return false;
    }
    return ProbePause();
}

bool Define_ECU::probeAbs()
{
    status(kSearchAbs);
    bool found = ProbeUnit(A::Abs);
    if (cancelled())
        return false;
    if (!found)
        found = ProbeUnit(A::Abs53);
    if (cancelled())
        return false;
    step();
    if (found) {
        status(kAbsFound);
        log(kLogAbs);
        image(SurveyImage::YesABS, true);
        return ask({0x1A, 0x80}) && ask({KwpService::StopCommunication}) && ProbePause();
    }
    constexpr CanUnit absUnit{A::Abs,  kCanAbsHeader, kCanAbsFilter,
                              kLogAbs, kCanAbsFound,  SurveyImage::YesABS};
    // found is false at this point and turns true only when the unit answers on CAN; if CAN is not
    // tried, it stays false and the unit is shown as absent.
    if (!probeExtraOnCan(absUnit, {0x22, 0xF1, 0x96}, found))
        return false;
    if (!found) {
        image(SurveyImage::NoABS, true);
        showAbsent(SurveyLabel::Label21, kAbsent, SurveyButton::SpeedButton11, kLogAbsAbsent);
    }
    return ProbePause();
}

bool Define_ECU::probeAirbag()
{
    if (!setUpKLineAfterCan())
        return false;
    status(kSearchAirbag);
    bool found = ProbeUnit(A::Airbag);
    if (cancelled())
        return false;
    step();
    if (found) {
        status(kAirbagFound);
        log(kLogAirbag);
        image(SurveyImage::YesPB, true);
        if (!ask({0x21, 0x80}) || !ask({KwpService::StopCommunication}))
            return false;
        button(SurveyButton::SpeedButton12, true);
        return true;
    }
    constexpr CanUnit airbagUnit{A::Airbag,  kCanAirbagHeader, kCanAirbagFilter,
                                 kLogAirbag, kCanAirbagFound,  SurveyImage::YesPB};
    if (!probeExtraOnCan(airbagUnit, {0x22, 0xE3, 0x05}, found))
        return false;
    if (!found) {
        image(SurveyImage::NoPB, true);
        showAbsent(SurveyLabel::Label22, kAbsent, SurveyButton::SpeedButton12, kLogAirbagAbsent);
    }
    return true;
}

// --- ends --------------------------------------------------------------------------------------------------

void Define_ECU::endSurvey()
{
    if (!kLine_)
        COMPortFunc.ElmEndSession();
    status("");
    // The steps need not add up to the maximum: an engine-only survey makes 7 of 9, so the rest is
    // filled here.
    view_->fillProgress();
    Hub().LogFile.close();
    finish();
}

// The early end after a cancel: only the last unit addressed gets a closing KwpService::StopCommunication.
void Define_ECU::Exit(uint8_t address)
{
    if (COMPortFunc.Connected == 1) {
        last_ = address;
        // A stop has already been requested, so an ordinary exchange would return at once; the
        // closing flag lets this one go out.
        SurveyExchange({KwpService::StopCommunication}, true);
        step();
    }
    Hub().LogFile.close();
    finish();
}

void Define_ECU::finish(const std::string& status)
{
    // The order matters: the port is closed and SurveyRunning cleared before the link is given up,
    // and ended_ is set before the view reports the end, so that ended() is already true for
    // whoever reacts to that report.
    if (COMPortFunc.PortOpen())
        COMPortFunc.ClosePort();
    COMPortFunc.SurveyRunning = 0;
    owner_.release();
    ended_ = true;
    view_->ShowSurveyEnd(status.empty() ? COMPortFunc.PortStatus() : status);
}

// --- steps -----------------------------------------------------------------------------------------------

bool Define_ECU::cancelled() const
{
    return terminated();
}

bool Define_ECU::ProbeUnit(uint8_t address)
{
    last_ = address;
    if (kLine_)
        COMPortFunc.KLineFastInit(address, stopToken());
    else
        COMPortFunc.ElmFastInit(address, stopToken());
    return COMPortFunc.Connected == 1;
}

// The immobilizer and the electropackages are woken by one KwpService::StartCommunication each.
bool Define_ECU::StartCommunicationOnce(uint8_t address)
{
    TCOMPortFunc& link = COMPortFunc;
    // SessionActive is 0 only during this wake-up and goes back to 1 below, on success and failure
    // alike.
    link.SessionActive = 0;
    link.RequestBody.fill(0);
    link.RequestBody[0] = KwpService::StartCommunication;
    link.PurgePort();
    link.AnswerReceived = 0;
    bool answered = false;
    if (link.BuildRequest(address, 0, 1) &&
        signalled(link.WaitAnswer(EventHub::AnswerReadyEvent, stopToken()))) {
        {
            std::lock_guard lock(Hub().RxLock);
            // The service byte is the fourth of the frame, so the count is tested first: with
            // RxCount 3 the test fails, with 4 RxFrame[3] may be read. The inner block gives
            // RxLock back before EndSetupExchange() waits.
            answered = link.AnswerReceived == 1 && link.RxCount > 3 &&
                       link.RxFrame[3] == KwpService::PositiveStartAnswer;
        }
        link.EndSetupExchange(stopToken());
    }
    link.SessionActive = 1;
    return answered && !cancelled();
}

Define_ECU::Exchange Define_ECU::SurveyExchange(std::initializer_list<uint8_t> body, bool closing)
{
    TCOMPortFunc& link = COMPortFunc;
    // A default stop_token never reports a stop, so a closing request runs to its end even after a
    // cancel.
    const std::stop_token stop = closing ? std::stop_token{} : stopToken();
    Exchange result;
    result.stopped = stop.stop_requested();
    if (result.stopped)
        return result;
    link.PurgePort();
    // The body must not be longer than RequestBody. Zeroing leaves no bytes of the previous
    // request behind a shorter one.
    link.RequestBody.fill(0);
    std::copy(body.begin(), body.end(), link.RequestBody.begin());
    link.StartExchangeTimer();
    link.AnswerReceived = 0;
    if (!link.BuildRequest(last_, 0, int(body.size()))) {
        result.stopped = stop.stop_requested();
        return result;
    }
    const EventHub::Wait answer = link.WaitAnswer(EventHub::AnswerReadyEvent, stop);
    result.stopped = stop.stop_requested();
    if (!signalled(answer) || result.stopped)
        return result;
    if (link.AnswerReceived == 1) {
        {
            std::lock_guard lock(Hub().RxLock);
            // The clamp keeps the copy inside RxFrame. Parsing works on the copy after the lock is
            // gone, so the view is not updated under RxLock.
            const int n = std::clamp(link.RxCount, 0, TCOMPortFunc::FrameSize);
            result.frame.assign(link.RxFrame.begin(), link.RxFrame.begin() + n);
        }
        result.answered = true;
        result.elmError = link.ElmError;
        apply(ParseSurveyAnswer(result.frame, last_, parse_));
    }
    const EventHub::Wait done = link.EndSetupExchange(stop);
    result.stopped = stop.stop_requested();
    if (result.answered && signalled(done)) {
        link.StopExchangeTimer();
        view_->setStatus(TimePanel, NumberText::general(link.ExchangeTimeMs, 15));
    }
    return result;
}

bool Define_ECU::ask(std::initializer_list<uint8_t> body, int steps)
{
    // Only a cancel gives false. A unit that stays silent on one request still gets the next one,
    // and the progress moves on.
    const bool stopped = SurveyExchange(body).stopped;
    step(steps);
    return !stopped && !cancelled();
}

// Over CAN the adapter sets itself up whether a unit is there or not: a unit counts as present only when
// it answered the first request (an error word or no reply means no unit).
bool Define_ECU::canUnitAnswered(std::initializer_list<uint8_t> body, bool& stopped)
{
    const Exchange first = SurveyExchange(body);
    step();
    stopped = first.stopped || cancelled();
    return first.answered && first.elmError == ElmReply::elmOk &&
           AnswerFrame::read(first.frame.data(), int(first.frame.size())).has_value();
}

bool Define_ECU::ProbePause()
{
    sleepMs(ProbePauseMs);
    return !cancelled();
}

void Define_ECU::apply(const SurveyAnswerWrites& writes)
{
    // Through label() and not straight to the view, so that an engine caption taken from an answer
    // also reaches parse_.
    for (const auto& [l, text] : writes.labels)
        label(l, text);
    for (const auto& [b, arrow] : writes.buttons)
        view_->setButton(b, arrow);
    if (writes.status)
        status(*writes.status);
    // Three cases: unset leaves the variant as it was, true writes 1, false writes 0.
    if (writes.absGazVariant)
        Hub().AbsGazVariant = *writes.absGazVariant ? 1 : 0;
    if (writes.connected)
        COMPortFunc.Connected = 1;
}

void Define_ECU::label(SurveyLabel l, std::string_view text)
{
    // ParseSurveyAnswer() receives this caption with parse_ at the next answer, so Label11 has to
    // be changed through this method.
    if (l == SurveyLabel::Label11)
        parse_.engineCaption = text;
    view_->setLabel(l, std::string(text));
}

void Define_ECU::button(SurveyButton b, bool enabled)
{
    view_->setButton(b, enabled ? SurveyArrow::On : SurveyArrow::Off);
}

void Define_ECU::image(SurveyImage i, bool visible)
{
    view_->setImage(i, visible);
}

void Define_ECU::status(std::string_view text)
{
    view_->setStatus(StatusPanel, std::string(text));
}

void Define_ECU::step(int n)
{
    view_->stepProgress(n);
}

void Define_ECU::log(std::string_view text)
{
    LinkLog::text(text);
}
