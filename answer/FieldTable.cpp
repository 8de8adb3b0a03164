/*
 * Turns table rows into slot texts: raw() extracts the field's bits, value() scales them, and
 * shown() picks the text according to the row's Form. apply() writes the results into an existing
 * store, while the texts() overloads return them with their slot numbers. With record tables, the
 * record is found by the payload's first two bytes and its size is checked against length() before
 * decoding, so numbers are not made from the zeros read past the end.
 */
#include "answer/FieldTable.h"

#include "answer/PayloadFields.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace FieldTable {

namespace {

unsigned numberWidth(const FieldLayout& f)
{
    // A width of 0 counts as 1 and anything above 4 as 4. Decoding and length() share this rule,
    // so they agree on the bytes a number takes.
    return f.Width < 1 ? 1u : (f.Width > 4 ? 4u : f.Width);
}

uint32_t sevenBitBytes(const AnswerPayload& p, const FieldLayout& f, unsigned width)
{
    // Bytes 0x05 and 0x02 give 5 | (2 << 7) = 261; the top bit of each byte is dropped.
    uint32_t bits = 0;
    for (unsigned i = 0; i < width; ++i)
        bits |= (p.byte(f.Offset + i) & 0x7Fu) << (7 * i);
    return bits;
}

uint32_t assembled(const AnswerPayload& p, const FieldLayout& f)
{
    const unsigned width = numberWidth(f);
    if (f.SevenBit)
        return sevenBitBytes(p, f, width);
    return f.BigEndian ? p.be(f.Offset, width) : p.le(f.Offset, width);
}

} // namespace

int64_t raw(const AnswerPayload& p, const FieldLayout& f)
{
    // The shift comes before the mask, so Mask counts from bit 0: byte 0xB4 with Shift 4 and Mask
    // 0x0F gives 0x0B. Sign extension still uses the full byte width, so a signed field whose top
    // bit was shifted or masked away comes out non-negative.
    const uint32_t bits = (assembled(p, f) >> f.Shift) & f.Mask;
    if (f.Signed)
        return AnswerPayload::signExtend(bits, numberWidth(f));
    return bits;
}

double value(const AnswerPayload& p, const FieldRow& row)
{
    const FieldScale& s = row.Scale;
    // Bias is added before scaling and Add after it: raw 100, Bias -40, Mul 3, Div 4, Add 1 gives
    // 60 * 3 / 4 + 1 = 46.
    return (static_cast<double>(raw(p, row.Field)) + s.Bias) * s.Mul / s.Div + s.Add;
}

namespace {

int64_t truncated(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Converting a double outside the int64_t range is undefined behaviour, so values are clamped
    // just inside it; NaN and infinity have already become 0.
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

std::string hexBytes(const AnswerPayload& p, const FieldRow& row)
{
    std::string out;
    for (size_t i = 0; i < row.Field.Width; ++i) {
        if (i > 0)
            out.append(row.Suffix);
        out += PayloadFields::hex(p, row.Field.Offset + i, 1);
    }
    return out;
}

// The word for a value no choice names.
std::optional<std::string> other(const FieldRow& row)
{
    // nullopt leaves the slot alone, whereas an empty ZeroWord would overwrite it with an empty
    // text.
    if (row.Keep)
        return std::nullopt;
    return std::string(row.ZeroWord);
}

std::optional<std::string> choice(const FieldRow& row, uint32_t value)
{
    for (const FieldChoice& c : row.Choices)
        if (c.Value == value)
            return std::string(c.Text);
    return other(row);
}

std::optional<std::string> firstBit(const FieldRow& row, uint32_t value)
{
    // List order decides, not bit order: value 6 with choices 2, 1 gives the word of bit 2. The
    // test against 32 keeps the shift defined.
    for (const FieldChoice& c : row.Choices)
        if (c.Value < 32 && ((value >> c.Value) & 1u))
            return std::string(c.Text);
    return other(row);
}

std::optional<std::string> computed(const FieldRow& row, uint32_t value)
{
    const char* text = row.Compute ? row.Compute(value) : nullptr;
    return text ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace

std::optional<std::string> shown(const AnswerPayload& p, const FieldRow& row)
{
    // A signed field wraps here: -1 reaches the choices and Compute as 0xFFFFFFFF.
    const auto unsignedRaw = [&] { return static_cast<uint32_t>(raw(p, row.Field)); };
    switch (row.Form) {
    case FieldForm::Int:
        return withSuffix(NumberText::integer(truncated(value(p, row))), row.Suffix);
    case FieldForm::Fixed:
        return withSuffix(NumberText::fixed(value(p, row), row.Precision, row.Digits), row.Suffix);
    case FieldForm::General:
        return withSuffix(NumberText::general(value(p, row), row.Precision), row.Suffix);
    case FieldForm::Hex: {
        const unsigned width = numberWidth(row.Field);
        // Reads the bytes directly, so Shift, Mask, Signed and SevenBit have no effect on Hex
        // rows.
        const uint32_t bits =
            row.Field.BigEndian ? p.be(row.Field.Offset, width) : p.le(row.Field.Offset, width);
        return NumberText::hex(bits, static_cast<int>(2 * width));
    }
    case FieldForm::Bit:
        return std::string(unsignedRaw() ? row.Suffix : row.ZeroWord);
    case FieldForm::Text:
        return PayloadFields::text(p, row.Field.Offset, row.Field.Width);
    case FieldForm::HexBytes:
        return hexBytes(p, row);
    case FieldForm::Choice:
        return choice(row, unsignedRaw());
    case FieldForm::FirstBit:
        return firstBit(row, unsignedRaw());
    case FieldForm::Computed:
        return computed(row, unsignedRaw());
    }
    return std::string();
}

std::string text(const AnswerPayload& p, const FieldRow& row)
{
    // A row that keeps its slot also gives an empty string here; call shown() where the difference
    // matters.
    return shown(p, row).value_or(std::string());
}

void apply(std::span<const FieldRow> rows, const AnswerPayload& payload, std::span<std::string> texts)
{
    for (const FieldRow& row : rows) {
        if (row.Slot < 0 || row.Slot >= static_cast<int>(texts.size()))
            continue;
        if (std::optional<std::string> text = shown(payload, row))
            texts[static_cast<size_t>(row.Slot)] = std::move(*text);
    }
}

SlotTexts texts(std::span<const FieldRow> rows, const AnswerPayload& payload)
{
    SlotTexts out;
    // Slots are passed on unchecked, unlike in apply(), so whoever stores these texts must check
    // the range.
    for (const FieldRow& row : rows)
        if (std::optional<std::string> text = shown(payload, row))
            out.emplace_back(row.Slot, std::move(*text));
    return out;
}

std::size_t length(std::span<const FieldRow> rows)
{
    std::size_t end = 0;
    for (const FieldRow& row : rows) {
        const FieldLayout& f = row.Field;
        if (row.Form == FieldForm::Text)
            continue;
        const std::size_t width = row.Form == FieldForm::HexBytes ? f.Width : numberWidth(f);
        // A two-byte field at offset 5 ends at 7, so the payload needs at least 7 bytes.
        end = std::max(end, std::size_t{f.Offset} + width);
    }
    return end;
}

namespace {

const FieldRecord* recordOf(std::span<const FieldRecord> records, const AnswerPayload& payload)
{
    for (const FieldRecord& record : records)
        if (record.Sid == payload.sid() && record.Lid == payload.lid())
            return &record;
    return nullptr;
}

bool cutShort(const FieldRecord& record, const AnswerPayload& payload)
{
    return payload.size() < length(record.Rows);
}

} // namespace

SlotTexts texts(std::span<const FieldRecord> records, const AnswerPayload& payload)
{
    const FieldRecord* record = recordOf(records, payload);
    // The null test comes first, so cutShort never dereferences a missing record.
    return !record || cutShort(*record, payload) ? SlotTexts{} : texts(record->Rows, payload);
}

RecordTexts read(std::span<const FieldRecord> records, const AnswerPayload& payload, std::string_view unread)
{
    const FieldRecord* record = recordOf(records, payload);
    // An unknown record also takes this path and returns no texts with Short false; only a known
    // but short one is marked.
    if (!record || !cutShort(*record, payload))
        return {texts(records, payload)};
    RecordTexts out{{}, true};
    // Covers rows with Keep or Computed too, so no slot of a short record goes on showing an older
    // value.
    for (const FieldRow& row : record->Rows)
        out.Texts.emplace_back(row.Slot, std::string(unread));
    return out;
}

} // namespace FieldTable
