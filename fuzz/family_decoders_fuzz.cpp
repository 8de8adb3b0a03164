// The family decoders of trouble codes, identification and passport, service records and ADC codes,
// called with any unit code on any payload as received. Properties: only complete trouble-code records
// become rows, writes stay inside their grids and stores, and every text is well-formed UTF-8 whatever
// bytes came.
#include "decode/AdcCodes.h"
#include "decode/EngineModel.h"
#include "decode/Passport.h"
#include "decode/ServiceRecords.h"
#include "decode/TroubleCodes.h"
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"

#include <cstdint>
#include <span>
#include <vector>

namespace {

// Generous bounds for grid rows: the passport grids and the service page have a few dozen rows.
constexpr int MaxGridRows = 64;

void checkWrites(const std::vector<CellWrite>& writes, int rows)
{
    for (const CellWrite& w : writes) {
        FUZZ_CHECK(w.row >= 0 && w.row < rows);
        FUZZ_CHECK(isUtf8(w.text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int unitCode = data[0] % 50; // 47..49: codes no unit has
    const AnswerPayload payload(std::span<const uint8_t>(data + 1, size - 1));

    if (const auto rows = decodeTroubleCodes(payload, unitCode)) {
        FUZZ_CHECK(!rows->empty());
        FUZZ_CHECK(payload.size() >= 2 && payload[0] == 0x58);
        const size_t complete = (payload.size() - 2) / 3;
        FUZZ_CHECK(rows->size() <= std::max<size_t>(complete, 1));
        FUZZ_CHECK(rows->size() <= payload[1] || payload[1] == 0);
        for (const TroubleCodeRow& r : *rows)
            FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Current) && isUtf8(r.Stored) && isUtf8(r.Description));
    }
    const PassportRows passport = decodePassport(payload, unitCode);
    checkWrites(passport.unitPassport, MaxGridRows);
    checkWrites(passport.vehiclePassport, MaxGridRows);
    checkWrites(passport.configuration, MaxGridRows);
    checkWrites(decodeServiceRecords(payload, unitCode), MaxGridRows);
    checkWrites(decodeAdcCodes(payload, unitCode), enginemodel::kAdcTexts);
    return 0;
}
