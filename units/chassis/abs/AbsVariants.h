#pragma once

#include "answer/FieldTable.h"

#include <cstdint>
#include <span>

// The ABS units on the one ABS window (codes 35 to 39 and 41), as data: per unit the window caption, the
// rows of the status grid with the way each value is read from the unit's records, the large read-outs,
// the coding data the write group offers, the outputs the output group drives, and which groups the
// window shows. The set-up writes the names; the answer thread writes the values by the same rows.

// The status grid: the names of its rows, and per record [61 lid] the rows it fills (slot: the grid row).
struct AbsGrid
{
    std::span<const char* const> Names;
    std::span<const FieldRecord> Records;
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
    AbsGrid Rows;
    std::span<const FieldRecord> Readouts; // Parametr1 to Parametr6 (slot: 0 to 5)
    bool ChoiceEnabled;                    // ComboBox1 and its caption
    std::span<const char* const> Choices;  // ComboBox1's items; none: they stay as they are
    std::span<const AbsOutput> Outputs;    // ComboBox2's items; none: they stay as they are
    bool FillStatusShown;                  // Label2 and Label3
    bool WriteGroup;
    bool OutputGroup;                    // with the two procedure buttons
    const char* ChoiceCaption = nullptr; // Label15, when the write group is shown
    const char* OptionCaption = nullptr; // Label1, when the write group is shown
    AbsOption Option = AbsOption::None;
};

// The variant of a unit code, nullptr for a code that is not an ABS unit.
const AbsVariant* absVariant(int code);
