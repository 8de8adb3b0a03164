#pragma once

#include "answer/AnswerPayload.h"

#include <array>
#include <cstdint>
#include <string>

// The three status-record layouts of the power-steering units made in Kaluga and Makhachkala and by DAAZ,
// and the passport they share. Value texts are indexed as the window keeps them: 0 vehicle speed, 1 engine
// speed, 2 supply voltage, 4..10 the values of charts 1..7, 11 radiator temperature, 12 number of errors,
// 13, 14 the ROM and EEPROM checksums, 15..20 the passport texts.
namespace EmurLayouts {

inline constexpr int Texts = 30;
inline constexpr int None = 3; // no layout recognised

struct Status
{
    std::array<std::string, 15> Texts; // value texts 0..14 (3 unused)
    uint8_t ConfigBits = 0;            // motor type and equipment
    uint8_t ModeBits = 0;              // the mode lamps
};

// The layout of a status record from its length and its eighth byte: 32 bytes layout 0; 33 bytes layout 1
// when p[7] is 0, else layout 2; any other length None.
int recognise(const AnswerPayload& payload);
// The record decoded with layout 0, 1 or 2.
Status decode(int layout, const AnswerPayload& payload);
// Value texts 15..20 of a passport answer 5A 80.
std::array<std::string, 6> passport(const AnswerPayload& payload);

} // namespace EmurLayouts
