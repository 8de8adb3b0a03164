#include "units/body/climate/ClimateStatus.h"

namespace {

void read(std::span<const ClimateField> fields, const AnswerPayload& p, std::vector<ClimateCell>& cells)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (std::optional<std::string> text = FieldTable::shown(p, fields[i].Value))
            cells.push_back({static_cast<int>(i), std::move(*text)});
}

} // namespace

ClimateStatus ClimateStatus::decode(const ClimateVariant& variant, const AnswerPayload& payload)
{
    ClimateStatus status;
    read(variant.Rows, payload, status.Rows);
    read(variant.Readouts, payload, status.Readouts);
    return status;
}
