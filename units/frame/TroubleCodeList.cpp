#include "units/frame/TroubleCodeList.h"

#include <algorithm>

namespace TroubleCodeList {

std::optional<std::vector<UnitCodeRow>> rows(const AnswerPayload& payload, size_t recordSize,
                                                const char* noErrors, const RecordRows& record)
{
    constexpr size_t kFirstRecord = 2;
    const size_t claimed = payload.lid();
    if (claimed == 0)
        return std::vector<UnitCodeRow>{{noErrors, std::string()}};
    const size_t received = payload.size() > kFirstRecord ? (payload.size() - kFirstRecord) / recordSize : 0;
    const size_t count = std::min(claimed, received);
    if (count == 0)
        return std::nullopt;
    std::vector<UnitCodeRow> rows;
    for (size_t i = 0; i < count; ++i)
        record(payload, kFirstRecord + recordSize * i, rows);
    return rows;
}

} // namespace TroubleCodeList
