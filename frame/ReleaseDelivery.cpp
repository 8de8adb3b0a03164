#include "frame/ReleaseDelivery.h"

#include "frame/HostChannel.h"
#include "frame/ReleaseTexts.h"
#include "frame/UnitExchange.h"
#include "frame/UnitVerdict.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TErrorECU.h"
#include "platform/QtText.h"

#include <utility>

namespace {

// A release the unit refuses goes out this many times in a diagnosis before the user is told; it stays due,
// for the end of the diagnosis and the unit's next start.
constexpr int kReleaseTries = 3;

} // namespace

ReleaseDelivery::ReleaseDelivery(Exchange exchange, HostChannel& channel, OutputReleases& due,
                                 UnitVerdict& verdict)
    : exchange_(std::move(exchange)), channel_(channel), due_(due), verdict_(verdict)
{
}

void ReleaseDelivery::begin()
{
    due_.newRun();
    heldSaid_ = false;
}

ExchangeResult ReleaseDelivery::switchOn(uint8_t target, std::span<const uint8_t> on,
                                         std::span<const uint8_t> off, bool closing)
{
    const bool onBefore = due_.isDue(target, off);
    due_.switchedOn(target, off);
    UnitExchange::fillBody(on);
    const ExchangeResult result = exchange_(target, static_cast<int>(on.size()), closing);
    if (result.Data && result.Refusal != 0 && !onBefore)
        due_.switchedOff(target, off);
    return result;
}

// Another unit is behind the adapter: the releases go back to wait for the window's unit. The releases of
// another unit than the one identified wait for theirs. Either way the user hears once that the output may
// still be on there; the end of the diagnosis says it again where it still is due.
bool ReleaseDelivery::held(std::vector<OutputReleases::Release>& releases)
{
    verdict_.takeNaming();
    const bool otherUnit = verdict_.otherUnit() && !releases.empty();
    if (otherUnit)
        for (OutputReleases::Release& release : releases)
            due_.keep(std::move(release));
    if ((otherUnit || due_.holdsOthers()) && !std::exchange(heldSaid_, true))
        channel_.postWarning(t(releasetexts::kOutputMayBeOn));
    return otherUnit;
}

void ReleaseDelivery::sendAll()
{
    send(due_.takeAll());
}

void ReleaseDelivery::sendRefused()
{
    send(due_.takeRefused());
}

void ReleaseDelivery::sendAtEnd()
{
    TCOMPortFunc& link = COMPortFunc;
    if (due_.empty() || !link.PortOpen() || link.DeviceLost())
        return;
    // Given up, the link is between the reconnection's wake-ups: the answers come as a session's again.
    link.SessionActive = 1;
    sendAll();
}

void ReleaseDelivery::send(std::vector<OutputReleases::Release> releases)
{
    if (held(releases) || releases.empty())
        return;
    const uint8_t syncDecoding = Hub().SyncDecoding.exchange(1);
    for (const OutputReleases::Release& release : releases) {
        UnitExchange::fillBody(release.Request);
        const auto n = static_cast<int>(release.Request.size());
        const ExchangeResult result = exchange_(release.Target, n, /*closing=*/true);
        due_.keep(release);
        settle(release.Target, release.Request, result);
    }
    Hub().SyncDecoding = syncDecoding;
}

// Only the unit's positive frame acknowledges it: the ELM327's "NO DATA" for a silent unit does not, nor a
// negative answer, also not to the stop of a test the unit may have ended by itself. A refusal is counted;
// unanswered, it waits for the unit to answer again.
void ReleaseDelivery::settle(uint8_t target, std::span<const uint8_t> off, const ExchangeResult& result)
{
    if (!result.Data || verdict_.otherUnit())
        return;
    const uint16_t refusal = result.Refusal;
    if (refusal == 0) {
        due_.switchedOff(target, off);
        // A box that said the unit refused it, in this diagnosis or an earlier one, no longer holds.
        channel_.postHost([](PollingHost& host) { host.releaseTaken(); });
        return;
    }
    const int refusals = due_.refused(target, off);
    if (refusals < kReleaseTries)
        return;
    due_.rest(target, off);
    if (refusals > kReleaseTries)
        return; // told already
    const std::string_view reason = TErrorECU::NegativeResponseText(static_cast<uint8_t>(refusal & 0xFF));
    const QString text = t(releasetexts::kReleaseRefused) + QLatin1Char('\n') +
                         QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
    channel_.postHost([text](PollingHost& host) { host.releaseRefused(text); });
}

void ReleaseDelivery::sayLeftOn()
{
    if (!due_.empty())
        channel_.postHost([](PollingHost& host) { host.sayOutputsLeftOn(); });
}
