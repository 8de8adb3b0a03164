// The Priora electropackage's answer decoding, on any bytes, and what the window derives from the slots.
// Properties: slot writes stay inside ValueText and each slot is written at most once, every text is
// well-formed UTF-8, a read answer asks for the display step and only the status answer may load the
// editor, trouble-code rows come only from complete two-byte records (or the one "no errors" row), only
// 7B and 71 04 count as write acknowledgements, each window lifter shows at most one arrow, and the editor
// loaded from a status names exactly one of "люкс" and "норма" in the flags.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/body/priora_electropackage/EPPAnswerCheck.h"
#include "units/body/priora_electropackage/EPPrioraConfiguration.h"
#include "units/body/priora_electropackage/EPPrioraPicture.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

void checkDerived(const std::array<std::string, EPPrioraSlotCount>& values)
{
    const EPPrioraPicture picture = EPPrioraPicture::from(values);
    for (size_t pair = 0; pair < 4; ++pair)
        FUZZ_CHECK(!(picture.Shown[2 * pair] && picture.Shown[2 * pair + 1]));
    const uint8_t flags = EPPrioraConfiguration::flags(EPPrioraConfiguration::fromSlots(values));
    FUZZ_CHECK(((flags >> 6) & 1) + ((flags >> 7) & 1) == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AnswerPayload payload(std::span<const uint8_t>(data, size));
    const EPPrioraDecoded d = EPPAnswerCheck().decode(payload);
    std::array<int, EPPrioraSlotCount> written{};
    std::array<std::string, EPPrioraSlotCount> values;
    for (const auto& [slot, text] : d.Slots) {
        FUZZ_CHECK(slot >= 0 && slot < EPPrioraSlotCount);
        FUZZ_CHECK(++written[static_cast<size_t>(slot)] == 1);
        FUZZ_CHECK(isUtf8(text));
        values[static_cast<size_t>(slot)] = text;
    }
    FUZZ_CHECK(d.ShowParameters == !d.Slots.empty());
    FUZZ_CHECK(!d.Status || (payload.sid() == 0x61 && payload.lid() == 0x01));
    if (d.Status)
        checkDerived(values);
    if (d.Codes) {
        FUZZ_CHECK(payload.sid() == 0x53 && !d.Codes->empty());
        const size_t complete = payload.size() >= 2 ? (payload.size() - 2) / 2 : 0;
        FUZZ_CHECK(d.Codes->size() <= std::max<size_t>(1, std::min<size_t>(complete, payload[1])));
        for (const UnitCodeRow& r : *d.Codes)
            FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text));
    }
    const bool acknowledged = payload.sid() == 0x7B || (payload.sid() == 0x71 && payload.lid() == 0x04);
    FUZZ_CHECK(d.Link.WriteAckAdded == (acknowledged ? 1 : 0));
    return 0;
}
