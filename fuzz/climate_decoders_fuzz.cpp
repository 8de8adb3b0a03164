// The climate units' answer decoding on any bytes, for each of the four unit codes and one that is no
// climate unit. Properties: a status record writes only rows and read-outs of the code's variant, each at
// most once; every text is well-formed UTF-8; an actuator value is a byte.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/body/SAUOAnswerCheck.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int code = 20 + data[0] % 5;
    const AnswerPayload payload(std::span<const uint8_t>(data + 1, size - 1));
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
    return 0;
}
