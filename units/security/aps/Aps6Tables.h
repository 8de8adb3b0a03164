#pragma once

#include "units/security/aps/ApsIdentification.h"
#include "units/security/aps/ApsListFill.h"

#include <array>
#include <cstdint>
#include <span>

// A request of at most four bytes, as the table gives it.
struct ApsRequest
{
    std::array<uint8_t, 4> Bytes{};
    uint8_t Size = 0;

    std::span<const uint8_t> bytes() const { return {Bytes.data(), Size}; }
};

// An output of the APS-6 (ComboBox1, in item order): its switch-on and switch-off requests.
struct Aps6Output
{
    const char* Item;
    ApsRequest On;
    ApsRequest Off;
};

// An input of the APS-6 (ComboBox2, in item order): its local identifier, its state query, and the texts of
// its two states in the answer 70.
struct Aps6Input
{
    const char* Item;
    uint8_t Lid;
    const char* On;  // state 1
    const char* Off; // state 0
};

extern const std::array<Aps6Output, 8> Aps6Outputs;
extern const std::array<Aps6Input, 8> Aps6Inputs;
// The parameter grid: its row labels and the identification answers filling them.
extern const std::array<const char*, 10> Aps6ParameterRows;
extern const std::array<FieldRecord, 4> Aps6Identification;
// The state bits of the answer 61 23, from bit 0 upwards.
extern const std::array<ApsBitText, 7> Aps6StateBits;
// The trouble-code bits of the answer 58: bytes 3 and 4, byte 5, from bit 7 down.
extern const std::array<ApsBitText, 8> Aps6CodeBits;
extern const std::array<ApsBitText, 5> Aps6MoreCodeBits;
// Byte 5 bits 2 to 0: the transponder identification stage.
extern const std::array<const char*, 8> Aps6Stages;
// Byte 6: the key-learning stage, from bit 7 down; byte 7: bits 1 and 0.
extern const std::array<ApsBitText, 8> Aps6LearningBits;
extern const std::array<ApsBitText, 2> Aps6WaitingBits;

// The state query of an input: 30 Lid 01.
ApsRequest aps6InputQuery(const Aps6Input& input);
