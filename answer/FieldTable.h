#pragma once

#include "answer/AnswerPayload.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The regular rows of a live-data record as data: where the field lies, how its raw value becomes a
// number and how the number becomes the slot's text. A family decoder is then a table plus its few
// irregular fields.
//
// value = (raw + Bias) * Mul / Div + Add, where raw is the field read unsigned or signed.
enum class FieldForm : uint8_t {
    Int,      // decimal integer of the value (truncated toward zero)
    Fixed,    // fixed P/D
    General,  // general P
    Hex,      // the raw field as upper-case hexadecimal, two digits per byte
    Bit,      // the field (one bit, see bitOf) set: Suffix, clear: ZeroWord
    Text,     // Width bytes as Windows-1251 text, up to the first zero byte
    HexBytes, // Width bytes as upper-case hexadecimal, first byte first, Suffix between the bytes
    Choice, // the word Choices give the raw field; another value: ZeroWord, or the slot keeps its text (Keep)
    FirstBit, // the word of the first of Choices whose bit (its Value) is set in the raw field; none: as
              // Choice
    Computed, // Compute(raw field); nullptr: the slot keeps its text
};

// The field: its bytes, assembled unsigned (SevenBit: the low seven bits of each byte, the first byte
// lowest), then moved right by Shift and masked; Signed fields are sign-extended from their width.
struct FieldLayout
{
    uint16_t Offset = 0; // payload byte of the field (byte 0 = response service identifier)
    uint8_t Width = 1;   // bytes: 1..4 for numbers, any for Text and HexBytes rows
    bool BigEndian = false;
    bool Signed = false;
    bool SevenBit = false;
    uint8_t Shift = 0;
    uint32_t Mask = 0xFFFFFFFF;
};

// A value of the raw field and its word (FirstBit rows: a bit number and its word).
struct FieldChoice
{
    uint32_t Value = 0;
    std::string_view Text = {};
};

struct FieldScale
{
    double Bias = 0.0;
    double Mul = 1.0;
    double Div = 1.0;
    double Add = 0.0;
};

struct FieldRow
{
    int16_t Slot = 0;
    FieldLayout Field = {};
    FieldScale Scale = {};
    FieldForm Form = FieldForm::Int;
    uint8_t Precision = 0;
    uint8_t Digits = 0;
    std::string_view Suffix =
        {}; // appended to numbers; the set word of Bit rows; HexBytes: between the bytes
    std::string_view ZeroWord =
        {}; // the clear word of Bit rows; Choice and FirstBit: the word for the other values
    std::span<const FieldChoice> Choices = {};
    bool Keep = false; // Choice and FirstBit: another value leaves the slot's text as it is
    const char* (*Compute)(uint32_t raw) = nullptr;
};

namespace field {
constexpr FieldLayout u8(uint16_t at)
{
    return {.Offset = at};
}
constexpr FieldLayout s8(uint16_t at)
{
    return {.Offset = at, .Signed = true};
}
constexpr FieldLayout le16(uint16_t at)
{
    return {.Offset = at, .Width = 2};
}
constexpr FieldLayout be16(uint16_t at)
{
    return {.Offset = at, .Width = 2, .BigEndian = true};
}
constexpr FieldLayout sle16(uint16_t at)
{
    return {.Offset = at, .Width = 2, .Signed = true};
}
constexpr FieldLayout sbe16(uint16_t at)
{
    return {.Offset = at, .Width = 2, .BigEndian = true, .Signed = true};
}
constexpr FieldLayout le32(uint16_t at)
{
    return {.Offset = at, .Width = 4};
}
constexpr FieldLayout be32(uint16_t at)
{
    return {.Offset = at, .Width = 4, .BigEndian = true};
}
constexpr FieldLayout bitOf(uint16_t at, uint8_t bit)
{
    return {.Offset = at, .Shift = static_cast<uint8_t>(bit & 7u), .Mask = 1};
}
// Bits of a byte: the byte moved right by shift, then masked.
constexpr FieldLayout bitsOf(uint16_t at, uint8_t shift, uint32_t mask)
{
    return {.Offset = at, .Shift = shift, .Mask = mask};
}
// Two bytes of seven bits each, the first the low half.
constexpr FieldLayout seven14(uint16_t at)
{
    return {.Offset = at, .Width = 2, .SevenBit = true};
}

constexpr FieldRow integer(int slot, FieldLayout f, FieldScale s = {}, std::string_view suffix = {})
{
    return {.Slot = static_cast<int16_t>(slot), .Field = f, .Scale = s, .Suffix = suffix};
}
constexpr FieldRow fixed(int slot, FieldLayout f, FieldScale s, int precision, int digits,
                         std::string_view suffix = {})
{
    return {.Slot = static_cast<int16_t>(slot),
            .Field = f,
            .Scale = s,
            .Form = FieldForm::Fixed,
            .Precision = static_cast<uint8_t>(precision),
            .Digits = static_cast<uint8_t>(digits),
            .Suffix = suffix};
}
constexpr FieldRow general(int slot, FieldLayout f, FieldScale s, int precision, std::string_view suffix = {})
{
    return {.Slot = static_cast<int16_t>(slot),
            .Field = f,
            .Scale = s,
            .Form = FieldForm::General,
            .Precision = static_cast<uint8_t>(precision),
            .Suffix = suffix};
}
constexpr FieldRow hex(int slot, FieldLayout f)
{
    return {.Slot = static_cast<int16_t>(slot), .Field = f, .Form = FieldForm::Hex};
}
constexpr FieldRow bit(int slot, uint16_t at, int bitNo, std::string_view one, std::string_view zero)
{
    return {.Slot = static_cast<int16_t>(slot),
            .Field = bitOf(at, static_cast<uint8_t>(bitNo)),
            .Form = FieldForm::Bit,
            .Suffix = one,
            .ZeroWord = zero};
}
constexpr FieldRow text(int slot, uint16_t at, int length)
{
    return {.Slot = static_cast<int16_t>(slot),
            .Field = {.Offset = at, .Width = static_cast<uint8_t>(length)},
            .Form = FieldForm::Text};
}
constexpr FieldRow hexBytes(int slot, uint16_t at, int count, std::string_view between = {})
{
    return {.Slot = static_cast<int16_t>(slot),
            .Field = {.Offset = at, .Width = static_cast<uint8_t>(count)},
            .Form = FieldForm::HexBytes,
            .Suffix = between};
}
// The word of the field's value; another value gives `other`.
constexpr FieldRow choice(int slot, FieldLayout f, std::span<const FieldChoice> choices,
                          std::string_view other)
{
    return {.Slot = static_cast<int16_t>(slot),
            .Field = f,
            .Form = FieldForm::Choice,
            .ZeroWord = other,
            .Choices = choices};
}
// The word of the first listed bit that is set; none gives `none`.
constexpr FieldRow firstBit(int slot, FieldLayout f, std::span<const FieldChoice> bits, std::string_view none)
{
    return {.Slot = static_cast<int16_t>(slot),
            .Field = f,
            .Form = FieldForm::FirstBit,
            .ZeroWord = none,
            .Choices = bits};
}
// The row, leaving its slot as it is for a value its choices do not name.
constexpr FieldRow keeping(FieldRow row)
{
    row.Keep = true;
    return row;
}
// A slot that always shows the word (a value this unit does not have).
constexpr FieldRow word(int slot, std::string_view word)
{
    return {.Slot = static_cast<int16_t>(slot), .Form = FieldForm::Choice, .ZeroWord = word};
}
// The text a small function makes of the raw field (nullptr: the slot keeps its text).
constexpr FieldRow computed(int slot, FieldLayout f, const char* (*compute)(uint32_t raw))
{
    return {.Slot = static_cast<int16_t>(slot), .Field = f, .Form = FieldForm::Computed, .Compute = compute};
}
} // namespace field

// The rows one kind of answer carries: the answers with this response service identifier and this local
// identifier (or routine number).
struct FieldRecord
{
    uint8_t Sid = 0;
    uint8_t Lid = 0;
    std::span<const FieldRow> Rows;
};

// Slot numbers with their new texts, in table order.
using SlotTexts = std::vector<std::pair<int, std::string>>;

namespace FieldTable {
// The raw field, assembled in uint32_t; signed fields are sign-extended from their width.
int64_t raw(const AnswerPayload& payload, const FieldLayout& field);
double value(const AnswerPayload& payload, const FieldRow& row);
// The row's text; nothing where the row leaves its slot as it is (Keep, Computed).
std::optional<std::string> shown(const AnswerPayload& payload, const FieldRow& row);
std::string text(const AnswerPayload& payload, const FieldRow& row);
// Writes every row's text into its slot of `texts` (the value texts or a grid's store); rows with a slot
// outside it, and rows that keep their text, are skipped.
void apply(std::span<const FieldRow> rows, const AnswerPayload& payload, std::span<std::string> texts);
// The texts the rows show, with their slots.
SlotTexts texts(std::span<const FieldRow> rows, const AnswerPayload& payload);
// The payload bytes the rows read: the end of the furthest field. A text field ends where its text does (and
// shows nothing past the record's end), so it adds none.
std::size_t length(std::span<const FieldRow> rows);
// The texts the rows of the answer's record show: none for no record of its kind, and none for a record
// shorter than its rows read (another unit's record of that kind: the bytes past its end are no values).
SlotTexts texts(std::span<const FieldRecord> records, const AnswerPayload& payload);
// The texts of the answer's record as texts() gives them; a record cut short of what its rows read holds no
// data: each of its rows' slots with `unread`, and Short set.
struct RecordTexts
{
    SlotTexts Texts;
    bool Short = false;
};
RecordTexts read(std::span<const FieldRecord> records, const AnswerPayload& payload, std::string_view unread);
} // namespace FieldTable
