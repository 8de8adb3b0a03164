// The climate units' answer decoding and calibration entry on any bytes, for each of the four unit codes
// and one that is no climate unit. Properties: a status record writes only rows and read-outs of the
// code's variant, each at most once; the passport only its seven rows; trouble-code rows come only from
// complete records; a calibration read-back only for a unit with calibration; every text is well-formed
// UTF-8; an actuator value is a byte; an entry gives bytes only when all three are numbers in range.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/body/climate/ClimateCalibration.h"
#include "units/body/climate/SAUOAnswerCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>

namespace {

void checkCells(const std::vector<ClimateCell>& cells, size_t count)
{
    std::set<int> seen;
    for (const ClimateCell& c : cells) {
        FUZZ_CHECK(c.Index >= 0 && static_cast<size_t>(c.Index) < count);
        FUZZ_CHECK(seen.insert(c.Index).second);
        FUZZ_CHECK(isUtf8(c.Text) && !c.Text.empty());
    }
}

void checkAnswer(const AnswerPayload& payload, int code)
{
    const ClimateDecoded d = SAUOAnswerCheck::decode(payload, code);
    const ClimateVariant* variant = climateVariant(code);
    FUZZ_CHECK(!d.Status || variant);
    if (d.Status) {
        checkCells(d.Status->Rows, variant->Rows.size());
        checkCells(d.Status->Readouts, variant->Readouts.size());
    }
    if (d.ActuatorState)
        FUZZ_CHECK(isUtf8(*d.ActuatorState));
    if (d.ActuatorValue)
        FUZZ_CHECK(*d.ActuatorValue >= 0 && *d.ActuatorValue <= 255 && d.ActuatorState);
    for (const ClimateCell& c : d.Passport)
        FUZZ_CHECK(c.Index >= 0 && c.Index < 7 && isUtf8(c.Text));
    if (d.Codes) {
        const size_t complete = payload.size() >= 2 ? (payload.size() - 2) / 3 : 0;
        FUZZ_CHECK(!d.Codes->empty() &&
                   d.Codes->size() <= std::max<size_t>(1, std::min<size_t>(complete, payload[1])));
        for (const UnitCodeRow& r : *d.Codes)
            FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text));
    }
    if (d.Calibration) {
        FUZZ_CHECK(variant && !variant->Calibration.empty());
        for (const std::string& text : *d.Calibration)
            FUZZ_CHECK(!text.empty() && isUtf8(text));
    }
}

// Three entries separated by zero bytes.
void checkEntry(std::span<const uint8_t> data, int code)
{
    std::array<std::string, 3> texts;
    size_t f = 0;
    for (uint8_t b : data) {
        if (b == 0) {
            if (++f == texts.size())
                break;
        } else {
            texts[f].push_back(static_cast<char>(b));
        }
    }
    const ClimateVariant* variant = climateVariant(code);
    if (!variant)
        return;
    const ClimateCalibration::Entry e = ClimateCalibration::check(*variant, texts);
    FUZZ_CHECK(e.Bytes.has_value() != (e.Refused >= 0) || variant->Calibration.empty());
    FUZZ_CHECK(e.Refused < 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int code = 20 + data[0] % 5;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] & 0x80)
        checkEntry(rest, code);
    else
        checkAnswer(AnswerPayload(rest), code);
    return 0;
}
