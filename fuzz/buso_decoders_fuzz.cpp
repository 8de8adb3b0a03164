// The wiper and light unit's answer decoding, on any run of answers: each answer is a page byte, a
// two-byte length and the payload, all decoded by one decoder, which keeps the fault bytes of status
// records read on the trouble-code page. Properties: status rows and read-outs only on the parameters
// page, in their ranges, or all "---" for a record cut short; the lever flag is the status record's;
// trouble-code rows come only from complete records and set fault bits; the write result only from the
// write's answers; every text is UTF-8.
#include "fuzz/ByteReader.h"
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/body/wiper_light/BUSOAnswerCheck.h"

#include <bit>
#include <cstdint>
#include <string>

namespace {

void checkStatus(const BusoStatus& s)
{
    for (const std::string& row : s.Rows)
        FUZZ_CHECK(!row.empty() && isUtf8(row));
    FUZZ_CHECK(s.Level >= 0 && s.Level <= 3);
    const int glass550 = std::stoi(s.Readouts[2]);
    FUZZ_CHECK(glass550 % 16 == 0 && glass550 <= 240);
    FUZZ_CHECK(std::stoi(s.Readouts[3]) <= 15);
    for (const std::string& r : s.Readouts)
        FUZZ_CHECK(std::stoi(r) >= 0 && std::stoi(r) <= 255);
}

// A status record cut short: every row and read-out "---", no level.
void checkUnread(const BusoStatus& s)
{
    for (const std::string& row : s.Rows)
        FUZZ_CHECK(row == "---");
    for (const std::string& r : s.Readouts)
        FUZZ_CHECK(r == "---");
    FUZZ_CHECK(s.Level == -1);
}

void checkCodes(const AnswerPayload& p, BusoFaultBytes faults, const BusoDecoded& d)
{
    const size_t complete = p.size() > 2 ? (p.size() - 2) / 2 : 0;
    const size_t codes = std::min<size_t>(p.byte(1), complete);
    if (p.byte(1) > 0 && codes == 0) {
        FUZZ_CHECK(!d.Codes);
        return;
    }
    FUZZ_CHECK(d.Codes);
    const size_t bits = static_cast<size_t>(std::popcount(faults[0]) + std::popcount(faults[1]));
    FUZZ_CHECK(d.Codes->size() == std::max<size_t>(1, codes + bits));
    for (const BusoCodeRow& r : *d.Codes)
        FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text) && !r.Code.empty());
}

void checkAnswer(BUSOAnswerCheck& check, const AnswerPayload& p, int page)
{
    const BusoFaultBytes before = check.faultBytes();
    const BusoDecoded d = check.decode(p, page);
    const bool status = p.sid() == 0x61 && p.lid() == 0x26;
    // A status record says which unit sent it, unless it is too short to hold data; another unit's, or a
    // short one, gives neither values nor fault bytes; a short one shows "---" on the parameters page.
    FUZZ_CHECK(!d.OtherUnit || status);
    FUZZ_CHECK(d.Incomplete == (status && !d.OtherUnit));
    const bool own = status && d.OtherUnit && d.OtherUnit->empty();
    const bool parameters = page == BUSOAnswerCheck::ParametersPage;
    if (d.OtherUnit)
        FUZZ_CHECK(isUtf8(*d.OtherUnit));
    FUZZ_CHECK(d.Status.has_value() == ((own || d.Incomplete) && parameters));
    FUZZ_CHECK(d.WiperLeverAuto.has_value() == (own && parameters));
    if (d.WiperLeverAuto) {
        checkStatus(*d.Status);
        FUZZ_CHECK(*d.WiperLeverAuto == (p.byte(5) & 1));
    } else if (d.Status) {
        checkUnread(*d.Status);
    }
    if (own && page == BUSOAnswerCheck::CodesPage)
        FUZZ_CHECK(check.faultBytes() == (BusoFaultBytes{p.byte(2), p.byte(3)}));
    else
        FUZZ_CHECK(check.faultBytes() == before);
    if (d.WriteResult)
        FUZZ_CHECK((p.sid() == 0x71 && p.lid() == 0x34 && *d.WriteResult == 1) ||
                   (p.sid() == 0x7F && p.lid() == 0x31 && *d.WriteResult == 0));
    if (p.sid() == 0x53)
        checkCodes(p, before, d);
    else
        FUZZ_CHECK(!d.Codes);
    if (d.Identification)
        for (const std::string& row : *d.Identification)
            FUZZ_CHECK(isUtf8(row) && row.size() <= 7 * 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    BUSOAnswerCheck check;
    while (in.remaining() > 0) {
        const int page = in.pick(0, 1);
        const std::vector<uint8_t> bytes = in.bytes(in.length(AnswerPayload::Capacity + 10));
        checkAnswer(check, AnswerPayload(bytes), page);
    }
    return 0;
}
