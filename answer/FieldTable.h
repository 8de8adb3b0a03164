#pragma once

#include "answer/AnswerPayload.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The regular rows of a live-data record as data: where the field lies, how its raw value becomes a
// number and how the number becomes the slot's text. A family decoder is then a table plus its few
// irregular fields.
//
// value = (raw + Bias) * Mul / Div + Add, where raw is the field read unsigned or signed.
enum class FieldForm : uint8_t {
    Int,     // decimal integer of the value (truncated toward zero)
    Fixed,   // fixed P/D
    General, // general P
    Hex,     // the raw field as upper-case hexadecimal, two digits per byte
    Bit,     // one bit of a byte: OneWord when set, ZeroWord when clear
};

struct FieldLayout
{
    uint16_t Offset = 0; // payload byte of the field (byte 0 = response service identifier)
    uint8_t Width = 1;   // bytes, 1..4; the bit number for Bit rows
    bool BigEndian = false;
    bool Signed = false;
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
    FieldLayout Field;
    FieldScale Scale;
    FieldForm Form = FieldForm::Int;
    uint8_t Precision = 0;
    uint8_t Digits = 0;
    std::string_view Suffix;   // appended to numbers; the set word of Bit rows
    std::string_view ZeroWord; // the clear word of Bit rows
};

namespace field {
constexpr FieldLayout u8(uint16_t at)
{
    return {at, 1, false, false};
}
constexpr FieldLayout s8(uint16_t at)
{
    return {at, 1, false, true};
}
constexpr FieldLayout le16(uint16_t at)
{
    return {at, 2, false, false};
}
constexpr FieldLayout be16(uint16_t at)
{
    return {at, 2, true, false};
}
constexpr FieldLayout sle16(uint16_t at)
{
    return {at, 2, false, true};
}
constexpr FieldLayout sbe16(uint16_t at)
{
    return {at, 2, true, true};
}
constexpr FieldLayout le32(uint16_t at)
{
    return {at, 4, false, false};
}
constexpr FieldLayout be32(uint16_t at)
{
    return {at, 4, true, false};
}
constexpr FieldLayout bitOf(uint16_t at, uint8_t bit)
{
    return {at, bit, false, false};
}

constexpr FieldRow integer(int slot, FieldLayout f, FieldScale s = {}, std::string_view suffix = {})
{
    return {static_cast<int16_t>(slot), f, s, FieldForm::Int, 0, 0, suffix, {}};
}
constexpr FieldRow fixed(int slot, FieldLayout f, FieldScale s, int precision, int digits,
                         std::string_view suffix = {})
{
    return {static_cast<int16_t>(slot),   f,      s, FieldForm::Fixed, static_cast<uint8_t>(precision),
            static_cast<uint8_t>(digits), suffix, {}};
}
constexpr FieldRow general(int slot, FieldLayout f, FieldScale s, int precision, std::string_view suffix = {})
{
    return {static_cast<int16_t>(slot),      f, s,      FieldForm::General,
            static_cast<uint8_t>(precision), 0, suffix, {}};
}
constexpr FieldRow hex(int slot, FieldLayout f)
{
    return {static_cast<int16_t>(slot), f, {}, FieldForm::Hex, 0, 0, {}, {}};
}
constexpr FieldRow bit(int slot, uint16_t at, int bitNo, std::string_view one, std::string_view zero)
{
    return {static_cast<int16_t>(slot),
            bitOf(at, static_cast<uint8_t>(bitNo)),
            {},
            FieldForm::Bit,
            0,
            0,
            one,
            zero};
}
} // namespace field

namespace FieldTable {
// The raw field, assembled in uint32_t; signed fields are sign-extended from their width.
int64_t raw(const AnswerPayload& payload, const FieldLayout& field);
double value(const AnswerPayload& payload, const FieldRow& row);
std::string text(const AnswerPayload& payload, const FieldRow& row);
// Writes every row's text into its slot of `texts` (the value texts or a grid's store); rows with a slot
// outside it are skipped.
void apply(std::span<const FieldRow> rows, const AnswerPayload& payload, std::span<std::string> texts);
} // namespace FieldTable
