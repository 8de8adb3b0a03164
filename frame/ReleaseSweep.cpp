#include "frame/ReleaseSweep.h"

#include "frame/ReleaseTexts.h"
#include "frame/UnitAnswerThread.h"
#include "frame/UnitExchange.h"
#include "frame/UnitLog.h"
#include "link/KwpService.h"
#include "link/LinkOwner.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"

#include <array>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr int kOpenPauseMs = 50;
constexpr int kDecodedWaitMs = 1000;
constexpr std::string_view kOwner = "release";

} // namespace

ReleaseSweep::ReleaseSweep(ReleaseLedger& ledger, bool logLeftOn) : ledger_(ledger), logLeftOn_(logLeftOn) {}

ReleaseSweep::~ReleaseSweep()
{
    stopAndJoin();
}

void ReleaseSweep::execute()
{
    const LinkOwner owner(kOwner);
    for (const ReleaseLedger::Due& due : ledger_.due()) {
        if (owner)
            sweep(due.Where, *due.Releases);
        leftOn_ = leftOn_ || !due.Releases->empty();
    }
}

void ReleaseSweep::sweep(const ReleaseLedger::Place& place, OutputReleases& releases)
{
    Hub().LogFile.append(UnitLog::path(place.Unit.LogName));
    uint8_t target = place.Target;
    if (openAndWake(place, target))
        send(place.Unit, target, releases);
    if (COMPortFunc.PortOpen()) {
        if (!place.KLine)
            COMPortFunc.ElmEndSession();
        COMPortFunc.ClosePort();
    }
    if (logLeftOn_ && !releases.empty())
        Hub().LogFile.writeLine(releasetexts::kOutputMayBeOn);
    Hub().LogFile.close();
}

// The device the unit was reached on, as the adapter kind it was reached through; no search again.
bool ReleaseSweep::openAndWake(const ReleaseLedger::Place& place, uint8_t& target)
{
    COMPortFunc.OpenDevice(place.Device,
                           place.KLine ? TCOMPortFunc::Adapter::KLine : TCOMPortFunc::Adapter::Elm327);
    if (!COMPortFunc.PortOpen())
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kOpenPauseMs));
    COMPortFunc.Connected = 0;
    if (place.KLine)
        return COMPortFunc.KLineFastInit(target);
    return COMPortFunc.ElmInitKLine() && COMPortFunc.ElmFastInit(target);
}

// Each release once: only the unit's positive frame takes it (a test that ended by itself refuses its stop).
// Where the diagnosis told the unit from others of its kind by its identification, the unit is identified
// first, as it did: what is due to another unit stays due. Then StopCommunication.
void ReleaseSweep::send(const LinkUnit& unit, uint8_t target, OutputReleases& releases)
{
    // Each answer is taken off the link before the next request goes out.
    Hub().SyncDecoding = 1;
    Hub().Events.reset(EventHub::PollStartedEvent);
    std::mutex identityLock;
    std::string identity;
    UnitAnswerThread::Setup setup;
    setup.Sources = {target};
    setup.Decoder = [&](const AnswerPayload& payload, UnitAnswer&) {
        if (payload.sid() != KwpService::ReadEcuIdentification + KwpService::PositiveOffset)
            return;
        std::lock_guard lock(identityLock);
        identity.append(payload.bytes().begin(), payload.bytes().end());
    };
    UnitAnswerThread answers(std::move(setup));
    answers.start();
    UnitExchange exchange(*this, unit);
    if (!unit.Identification.empty()) {
        for (const std::vector<uint8_t>& request : unit.Identification) {
            UnitExchange::fillBody(request);
            exchange.once(target, static_cast<int>(request.size()), /*closing=*/true);
        }
        answers.waitDecoded(stopToken(), kDecodedWaitMs);
        std::lock_guard lock(identityLock);
        releases.identified(identity);
    }
    for (OutputReleases::Release& release : releases.takeAll()) {
        UnitExchange::fillBody(release.Request);
        const auto n = static_cast<int>(release.Request.size());
        const ExchangeResult result = exchange.once(release.Target, n, /*closing=*/true);
        releases.keep(release);
        const bool frame =
            result.Answered && !exchange.fromElsewhere(release.Target) && COMPortFunc.NoDataCount == 0;
        if (frame && (result.Refusal == 0 || releases.endsByItself(release.Target, release.Request)))
            releases.switchedOff(release.Target, release.Request);
    }
    // The session the wake-up opened ends as a diagnosis's end ends it, whatever the unit took.
    UnitExchange::fillBody(std::array<uint8_t, 1>{KwpService::StopCommunication});
    exchange.once(target, 1, /*closing=*/true);
    answers.stopAndJoin();
    Hub().SyncDecoding = 0;
}
