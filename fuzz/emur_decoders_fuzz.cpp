// The power-steering units' answer decoding, on any bytes; the first byte picks the unit (even: the Mando
// unit, odd: the three-maker unit, whose decoder sees the payload twice, so that a record is decoded in the
// layout the first one set), the payload follows. Properties: a status record gives every value text, each
// a number in the program's format (or "---" for a chart the layout leaves out); a layout is recognised at
// most once; texts are well-formed UTF-8 and land inside the window's texts; trouble-code rows come only
// from complete three-byte records (or the one "no errors" row).
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "platform/NumberText.h"
#include "units/chassis/power_steering/EMUR2AnswerCheck.h"
#include "units/chassis/power_steering/EMURAnswerCheck.h"
#include "units/chassis/power_steering/EmurLayouts.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

bool isNumber(const std::string& text)
{
    return !text.empty() && NumberText::parse(text).has_value() && text.find('.') == std::string::npos;
}

void checkCodes(const AnswerPayload& payload, const std::optional<std::vector<UnitCodeRow>>& codes)
{
    if (!codes)
        return;
    FUZZ_CHECK(!codes->empty());
    const size_t complete = payload.size() >= 2 ? (payload.size() - 2) / 3 : 0;
    FUZZ_CHECK(codes->size() <= std::max<size_t>(1, std::min<size_t>(complete, payload[1])));
    for (const UnitCodeRow& r : *codes)
        FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text));
}

void checkMando(const AnswerPayload& payload)
{
    const Emur2Decoded d = EMUR2AnswerCheck::decode(payload);
    if (d.Status)
        for (const std::string& text : *d.Status)
            FUZZ_CHECK(isNumber(text));
    for (const auto& [label, text] : d.Identification) {
        FUZZ_CHECK(label == 2 || label == 4 || label == 6 || label == 8);
        FUZZ_CHECK(isUtf8(text) && text.size() <= 17 * 3);
    }
    FUZZ_CHECK(!d.Codes || payload.sid() == 0x53);
    checkCodes(payload, d.Codes);
}

void checkEmur(const AnswerPayload& payload)
{
    EMURAnswerCheck check;
    for (int pass = 0; pass < 2; ++pass) {
        const EmurDecoded d = check.decode(payload);
        FUZZ_CHECK(!d.Layout || (pass == 0 && *d.Layout >= 0 && *d.Layout <= 2));
        for (const auto& [index, text] : d.Texts) {
            FUZZ_CHECK(index >= 0 && index < EmurLayouts::Texts && index != 3);
            FUZZ_CHECK(isUtf8(text));
            if (index <= 12)
                FUZZ_CHECK(isNumber(text) || text == "---");
        }
        FUZZ_CHECK(!d.Codes || payload.sid() == 0x58);
        checkCodes(payload, d.Codes);
        FUZZ_CHECK(EMURAnswerCheck::equipment(d.ConfigBits).size() == 6);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const AnswerPayload payload(std::span<const uint8_t>(data + 1, size - 1));
    if ((data[0] & 1) == 0)
        checkMando(payload);
    else
        checkEmur(payload);
    return 0;
}
