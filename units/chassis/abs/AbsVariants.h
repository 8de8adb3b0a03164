#pragma once

#include <cstdint>
#include <span>

// The ABS units on the one ABS window (codes 35 to 39 and 41), as data: per unit the window caption, the
// rows of the status grid with the way each value is read from the unit's records, the large read-outs,
// the coding data the write group offers, the outputs the output group drives, and which groups the
// window shows. The set-up writes the names; the answer thread writes the values by the same rows.

// How a status row's text is made from its record.
enum class AbsValue : uint8_t {
    OnOff,      // bit Bit of the byte: "вкл." / "выкл."
    YesNo,      // bit Bit of the byte: "да" / "нет"
    IsFF,       // "вкл." when the byte is FF, otherwise "выкл."
    Decimal,    // the byte in decimal
    Hex16,      // the byte and the next as four hexadecimal digits
    ValveState, // the two bits from Bit: the valve system's state
    Word,       // the big-endian word times Mul, no decimals
};

struct AbsRow
{
    const char* Name;
    uint8_t Lid = 0; // the record that carries it (61 Lid); 0: no record does
    uint8_t Byte = 0;
    AbsValue Kind = AbsValue::OnOff;
    uint8_t Bit = 0;
    double Mul = 1;
};

// A large read-out (Parametr1 to Parametr6): a byte or a big-endian word of a record, times Mul, divided
// by Div, with Decimals decimals.
struct AbsReadout
{
    uint8_t Index; // 0 to 5
    uint8_t Lid;
    uint8_t Byte;
    bool Word = false;
    double Mul = 1;
    double Div = 1;
    int Decimals = 1;
};

// An item of the output list and the output code its requests carry.
struct AbsOutput
{
    const char* Text;
    uint8_t Code;
};

// The second field of the write group.
enum class AbsOption : uint8_t { None, RadioButtons, Entry };

struct AbsVariant
{
    int Code;
    const char* Caption;
    const char* ParText6;
    std::span<const AbsRow> Rows;
    std::span<const AbsReadout> Readouts;
    bool ChoiceEnabled;                   // ComboBox1 and its caption
    std::span<const char* const> Choices; // ComboBox1's items; none: they stay as they are
    std::span<const AbsOutput> Outputs;   // ComboBox2's items; none: they stay as they are
    bool FillStatusShown;                 // Label2 and Label3
    bool WriteGroup;
    bool OutputGroup;                    // with the two procedure buttons
    const char* ChoiceCaption = nullptr; // Label15, when the write group is shown
    const char* OptionCaption = nullptr; // Label1, when the write group is shown
    AbsOption Option = AbsOption::None;
};

// The variant of a unit code, nullptr for a code that is not an ABS unit.
const AbsVariant* absVariant(int code);
