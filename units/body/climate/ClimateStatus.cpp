#include "units/body/climate/ClimateStatus.h"

#include "frame/RecordNaming.h"
#include "link/TUnitCode.h"
#include "units/body/climate/ClimateTexts.h"

#include <algorithm>
#include <array>

namespace {

void read(std::span<const ClimateField> fields, const AnswerPayload& p, std::vector<ClimateCell>& cells)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (std::optional<std::string> text = FieldTable::shown(p, fields[i].Value))
            cells.push_back({static_cast<int>(i), std::move(*text)});
}

std::vector<ClimateCell> unreadCells(std::span<const ClimateField> fields)
{
    std::vector<ClimateCell> cells;
    for (size_t i = 0; i < fields.size(); ++i)
        cells.push_back({static_cast<int>(i), climatetexts::kNoValue});
    return cells;
}

std::size_t length(std::span<const ClimateField> fields)
{
    std::size_t end = 0;
    for (const ClimateField& f : fields)
        end = std::max(end, FieldTable::length(std::span(&f.Value, 1)));
    return end;
}

std::size_t statusLength(const ClimateVariant& variant)
{
    return std::max(length(variant.Rows), length(variant.Readouts));
}

std::array<RecordLength, 4> statusLengths()
{
    std::array<RecordLength, 4> lengths{};
    const std::array<int, 4> codes = {ucHeater2110Kalina, ucHeaterPriora, ucClimatePanasonicPriora,
                                      ucClimateVisHallaPriora};
    for (size_t i = 0; i < codes.size(); ++i)
        lengths[i] = {codes[i], statusLength(*climateVariant(codes[i]))};
    return lengths;
}

} // namespace

std::optional<std::string> ClimateStatus::naming(const ClimateVariant& variant, const AnswerPayload& payload)
{
    static const std::array<RecordLength, 4> lengths = statusLengths();
    return RecordNaming::of(payload, variant.Code, lengths);
}

ClimateStatus ClimateStatus::decode(const ClimateVariant& variant, const AnswerPayload& payload)
{
    ClimateStatus status;
    read(variant.Rows, payload, status.Rows);
    read(variant.Readouts, payload, status.Readouts);
    return status;
}

ClimateStatus ClimateStatus::unread(const ClimateVariant& variant)
{
    return {unreadCells(variant.Rows), unreadCells(variant.Readouts)};
}
