// The Kalina Norma electropackage's answer decoding, on any bytes. Properties: entry writes stay inside
// ValueText and each entry is written at most once, every text is well-formed UTF-8, a read answer asks for
// the display step, and trouble-code rows come only from complete two-byte records (or the one "no errors"
// row).
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/body/kalina_norma/EPNormaAnswerCheck.h"
#include "units/body/kalina_norma/EPNormaEntries.h"

#include <algorithm>
#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AnswerPayload payload(std::span<const uint8_t>(data, size));
    const EPNormaDecoded d = EPNormaAnswerCheck::decode(payload);
    std::array<int, EPNormaEntryCount> written{};
    for (const auto& [entry, text] : d.Entries) {
        FUZZ_CHECK(entry >= 0 && entry < EPNormaEntryCount);
        FUZZ_CHECK(++written[static_cast<size_t>(entry)] == 1);
        FUZZ_CHECK(isUtf8(text));
    }
    FUZZ_CHECK(d.ShowParameters == !d.Entries.empty());
    if (d.Codes) {
        FUZZ_CHECK(payload.sid() == 0x58 && !d.Codes->empty());
        const size_t complete = payload.size() >= 2 ? (payload.size() - 2) / 2 : 0;
        FUZZ_CHECK(d.Codes->size() <= std::max<size_t>(1, std::min<size_t>(complete, payload[1])));
        for (const UnitCodeRow& r : *d.Codes)
            FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text));
    }
    FUZZ_CHECK(d.Link.WriteAckAdded == (payload.sid() == 0x7B ? 1 : 0));
    return 0;
}
