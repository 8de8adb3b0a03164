#include "frame/ReleaseDelivery.h"

#include "frame/HostChannel.h"
#include "frame/LinkSupervisor.h"
#include "frame/ReleaseTexts.h"
#include "link/KwpService.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TErrorECU.h"
#include "platform/QtText.h"

namespace {

// A release the unit refuses goes out this many times in all before the user is told and it is given up.
constexpr int kReleaseTries = 3;

} // namespace

ReleaseDelivery::ReleaseDelivery(LinkSupervisor& link, HostChannel& channel, OutputReleases& due)
    : link_(link), channel_(channel), due_(due)
{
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
    if (releases.empty())
        return;
    const uint8_t syncDecoding = Hub().SyncDecoding.exchange(1);
    for (const OutputReleases::Release& release : releases) {
        LinkSupervisor::fillBody(release.Request);
        const auto n = static_cast<int>(release.Request.size());
        const ExchangeResult result = link_.exchangeWith(release.Target, n, /*closing=*/true);
        due_.keep(release);
        settle(release.Target, release.Request, result);
    }
    Hub().SyncDecoding = syncDecoding;
}

// Only the unit's frame acknowledges it: the ELM327's "NO DATA" for a silent unit does not, nor a negative
// answer. A refusal is counted; unanswered, it waits for the unit to answer again. A unit whose test ended
// by itself refuses the test's stop: nothing runs there any more.
void ReleaseDelivery::settle(uint8_t target, std::span<const uint8_t> off, const ExchangeResult& result)
{
    if (!result.Data)
        return;
    const uint16_t refusal = result.Refusal;
    const bool testStop = !off.empty() && off[0] == KwpService::StopRoutineByLocalIdentifier;
    if (refusal == 0 || testStop) {
        due_.switchedOff(target, off);
        return;
    }
    if (due_.refused(target, off) < kReleaseTries)
        return;
    due_.switchedOff(target, off); // given up: the user is told
    const std::string_view reason = TErrorECU::NegativeResponseText(static_cast<uint8_t>(refusal & 0xFF));
    // Three lines and more, and the diagnosis goes on over the status: a short message would cut it, and be
    // gone in a moment.
    const QString text = t(releasetexts::kReleaseRefused) + QLatin1Char('\n') +
                         QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
    channel_.postHost(
        [text](PollingHost& host) { host.showErrorNote(t(releasetexts::kReleaseRefusedCaption), text); });
}

void ReleaseDelivery::sayLeftOn()
{
    if (!due_.empty())
        channel_.postHost([](PollingHost& host) { host.sayOutputsLeftOn(); });
}
