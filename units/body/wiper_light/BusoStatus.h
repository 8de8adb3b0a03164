#pragma once

#include "answer/AnswerPayload.h"

#include <array>
#include <cstdint>
#include <string>

// How a row of the status grid reads its bits.
enum class BusoRowText : uint8_t {
    YesNo,  // one bit: "да" / "нет"
    OnOff,  // one bit: "вкл." / "выкл."
    Number, // two bits as a number 0 to 3
    Level,  // two bits: the headlight sensitivity level's text
};

// A row of the status grid: the bits it shows of the status record (payload of 61 26).
struct BusoStatusRow
{
    uint8_t Row;
    uint8_t Byte;
    uint8_t Shift; // lowest bit
    uint8_t Mask;  // after the shift
    BusoRowText Text;
};

inline constexpr int BusoStatusRowCount = 18;
extern const std::array<BusoStatusRow, BusoStatusRowCount> BusoStatusRows;

// A digital read-out: a byte of the status record, masked (the high nibble stays in place).
struct BusoReadout
{
    uint8_t Byte;
    uint8_t Mask;
};

extern const std::array<BusoReadout, 4> BusoReadouts;

// What a status record shows on the parameters page.
struct BusoStatus
{
    std::array<std::string, BusoStatusRowCount> Rows;
    std::array<std::string, 4> Readouts;
    int Level = 0;          // the headlight sensitivity level, 0 to 3
    bool LeverAuto = false; // the wiper lever in the interval/automatic position

    static BusoStatus from(const AnswerPayload& payload);
};
