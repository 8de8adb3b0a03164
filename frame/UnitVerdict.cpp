/*
 * Turns the unit's answers and the name reported for it into one verdict and shows it through the
 * HostChannel. heard raises the refusal; passAnswered lowers it once the pass begun with startPass
 * had no refused read and no refused record is left. setOtherUnit only leaves the name in naming_,
 * which has its own lock; takeNaming moves it to otherUnit_ with the next answer, so the other
 * members stay with the thread that handles answers.
 */
#include "frame/UnitVerdict.h"

#include "frame/FrameTexts.h"
#include "frame/HostChannel.h"
#include "link/TErrorECU.h"
#include "platform/QtText.h"

#include <algorithm>
#include <array>

namespace {

// The services that read the records the window shows: a refusal of one leaves read-outs unread until that
// record is read. A refused session they need leaves them unread for the pass. A refused command is the
// unit's window's to tell.
constexpr std::array<uint8_t, 6> kRecordReads = {0x13, 0x17, 0x18, 0x1A, 0x21, 0x22};
constexpr uint8_t kSession = 0x10;

bool isRecordRead(uint8_t service)
{
    return std::find(kRecordReads.begin(), kRecordReads.end(), service) != kRecordReads.end();
}

std::vector<uint8_t> recordOf(uint8_t target, std::span<const uint8_t> request)
{
    std::vector<uint8_t> record{target};
    record.insert(record.end(), request.begin(), request.end());
    return record;
}

} // namespace

UnitVerdict::UnitVerdict(HostChannel& channel, bool shown) : channel_(channel), shown_(shown) {}

void UnitVerdict::setOtherUnit(std::string name)
{
    naming_.set(std::move(name));
}

void UnitVerdict::heard(uint8_t target, std::span<const uint8_t> request, const ExchangeResult& result)
{
    takeNaming();
    if (!shown_ || !result.Data)
        return;
    const std::vector<uint8_t> record = recordOf(target, request);
    // Erased before the answer is judged: a read refused again is added back below, so a record
    // stands in the list once.
    std::erase(refusedRecords_, record);
    // The high byte is the service, the low one the code: 0x2112 gives service 0x21, a record
    // read, and code 0x12.
    const auto service = static_cast<uint8_t>(result.Refusal >> 8);
    if (result.Refusal == 0 || (service != kSession && !isRecordRead(service)))
        return;
    if (isRecordRead(service))
        refusedRecords_.push_back(record);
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
    // The host is told only of a change, while the panel is written again on each call.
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
    if (!refusing_ || passRefused_ || !refusedRecords_.empty())
        return false;
    refusing_ = false;
    show();
    return true;
}
