#include "frame/UnitVerdict.h"

#include "frame/FrameTexts.h"
#include "frame/HostChannel.h"
#include "link/TErrorECU.h"
#include "platform/QtText.h"

#include <algorithm>
#include <array>

namespace {

// The services that read what the window shows (the session they need included): a refusal of one leaves
// read-outs unread. A refused command is the unit's window's to tell.
constexpr std::array<uint8_t, 7> kReadServices = {0x10, 0x13, 0x17, 0x18, 0x1A, 0x21, 0x22};

bool isRead(uint8_t service)
{
    return std::find(kReadServices.begin(), kReadServices.end(), service) != kReadServices.end();
}

} // namespace

UnitVerdict::UnitVerdict(HostChannel& channel, bool shown) : channel_(channel), shown_(shown) {}

void UnitVerdict::setOtherUnit(std::string name)
{
    naming_.set(std::move(name));
}

void UnitVerdict::heard(const ExchangeResult& result)
{
    takeNaming();
    if (!shown_ || result.Refusal == 0 || !isRead(static_cast<uint8_t>(result.Refusal >> 8)))
        return;
    passRefused_ = true;
    refusing_ = true;
    refusalCode_ = static_cast<uint8_t>(result.Refusal & 0xFF);
    show();
}

void UnitVerdict::takeNaming()
{
    std::optional<std::string> news = naming_.take();
    if (!shown_ || !news || *news == otherUnit_)
        return;
    otherUnit_ = std::move(*news);
    show();
}

void UnitVerdict::show()
{
    const bool refusing = refuses();
    if (refusing != refusalShown_) {
        refusalShown_ = refusing;
        channel_.postHost([refusing](PollingHost& host) { host.setUnitRefusing(refusing); });
    }
    if (!otherUnit_.empty())
        channel_.setPanel(HostChannel::kSharedPanel,
                          t(frametexts::kOtherUnit) + QString::fromStdString(otherUnit_));
    else if (refusing_)
        channel_.setPanel(HostChannel::kSharedPanel, t(TErrorECU::NegativeResponseText(refusalCode_)));
}

bool UnitVerdict::passAnswered()
{
    if (!refusing_ || passRefused_)
        return false;
    refusing_ = false;
    show();
    return true;
}
