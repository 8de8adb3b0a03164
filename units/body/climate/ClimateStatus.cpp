#include "units/body/climate/ClimateStatus.h"

#include "platform/NumberText.h"

namespace {

uint32_t source(const ClimateField& f, const AnswerPayload& p)
{
    switch (f.Source) {
    case ClimateSource::U8:
        return p.byte(f.Byte);
    case ClimateSource::LE16:
        return p.le16(f.Byte);
    case ClimateSource::R14:
        return (p.byte(f.Byte + 1u) & 0x7Fu) * 128u + (p.byte(f.Byte) & 0x7Fu);
    }
    return 0;
}

std::optional<std::string> look(const ClimateField& f, unsigned value)
{
    for (const ClimateChoice& c : f.Choices)
        if (c.Value == value)
            return c.Text;
    return f.Missing ? std::optional<std::string>(f.Missing) : std::nullopt;
}

std::optional<std::string> firstBit(const ClimateField& f, uint8_t byte)
{
    for (const ClimateChoice& c : f.Choices)
        if ((byte >> c.Value) & 1u)
            return c.Text;
    return f.Missing ? std::optional<std::string>(f.Missing) : std::nullopt;
}

void read(std::span<const ClimateField> fields, const AnswerPayload& p, std::vector<ClimateCell>& cells)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (std::optional<std::string> text = ClimateStatus::text(fields[i], p))
            cells.push_back({static_cast<int>(i), std::move(*text)});
}

} // namespace

std::optional<std::string> ClimateStatus::text(const ClimateField& f, const AnswerPayload& p)
{
    const uint8_t byte = p.byte(f.Byte);
    switch (f.Kind) {
    case ClimateValue::Bit:
        return ((byte >> f.Shift) & 1u) ? f.Set : f.Clear;
    case ClimateValue::Number:
        return NumberText::fixed(static_cast<double>(source(f, p) >> f.Shift) * f.Mul + f.Add, 5, f.Decimals);
    case ClimateValue::Choice:
        return look(f, (byte >> f.Shift) & f.Mask);
    case ClimateValue::FirstBit:
        return firstBit(f, byte);
    }
    return std::nullopt;
}

ClimateStatus ClimateStatus::decode(const ClimateVariant& variant, const AnswerPayload& payload)
{
    ClimateStatus status;
    read(variant.Rows, payload, status.Rows);
    read(variant.Readouts, payload, status.Readouts);
    return status;
}
