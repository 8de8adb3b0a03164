#include "answer/FieldTable.h"

#include "platform/NumberText.h"

#include <cmath>
#include <limits>
#include <string>

namespace FieldTable {

int64_t raw(const AnswerPayload& p, const FieldLayout& f)
{
    const unsigned width = f.Width < 1 ? 1u : (f.Width > 4 ? 4u : f.Width);
    const uint32_t bits = f.BigEndian ? p.be(f.Offset, width) : p.le(f.Offset, width);
    if (f.Signed)
        return AnswerPayload::signExtend(bits, width);
    return bits;
}

double value(const AnswerPayload& p, const FieldRow& row)
{
    const FieldScale& s = row.Scale;
    return (static_cast<double>(raw(p, row.Field)) + s.Bias) * s.Mul / s.Div + s.Add;
}

namespace {

int64_t truncated(double v)
{
    if (!std::isfinite(v))
        return 0;
    constexpr double lim = 9.0e18;
    if (v >= lim)
        return static_cast<int64_t>(lim);
    if (v <= -lim)
        return -static_cast<int64_t>(lim);
    return static_cast<int64_t>(std::trunc(v));
}

std::string withSuffix(std::string text, std::string_view suffix)
{
    text.append(suffix);
    return text;
}

} // namespace

std::string text(const AnswerPayload& p, const FieldRow& row)
{
    switch (row.Form) {
    case FieldForm::Int:
        return withSuffix(NumberText::integer(truncated(value(p, row))), row.Suffix);
    case FieldForm::Fixed:
        return withSuffix(NumberText::fixed(value(p, row), row.Precision, row.Digits), row.Suffix);
    case FieldForm::General:
        return withSuffix(NumberText::general(value(p, row), row.Precision), row.Suffix);
    case FieldForm::Hex: {
        const unsigned width = row.Field.Width < 1 ? 1u : (row.Field.Width > 4 ? 4u : row.Field.Width);
        const uint32_t bits =
            row.Field.BigEndian ? p.be(row.Field.Offset, width) : p.le(row.Field.Offset, width);
        return NumberText::hex(bits, static_cast<int>(2 * width));
    }
    case FieldForm::Bit:
        return std::string(p.bit(row.Field.Offset, row.Field.Width & 7u) ? row.Suffix : row.ZeroWord);
    }
    return {};
}

void apply(std::span<const FieldRow> rows, const AnswerPayload& payload, std::span<std::string> texts)
{
    for (const FieldRow& row : rows) {
        if (row.Slot < 0 || row.Slot >= static_cast<int>(texts.size()))
            continue;
        texts[static_cast<size_t>(row.Slot)] = text(payload, row);
    }
}

} // namespace FieldTable
