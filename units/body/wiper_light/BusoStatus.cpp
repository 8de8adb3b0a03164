#include "units/body/wiper_light/BusoStatus.h"

#include "answer/DecodeTexts.h"
#include "units/body/wiper_light/BusoTexts.h"

namespace {

using T = BusoRowText;

constexpr size_t kLeverRow = 12;
constexpr size_t kLevelRow = 13;

unsigned raw(const AnswerPayload& p, const BusoStatusRow& r)
{
    return (p.byte(r.Byte) >> r.Shift) & r.Mask;
}

std::string text(unsigned value, BusoRowText kind)
{
    switch (kind) {
    case T::YesNo:
        return value ? decodetexts::kYes : decodetexts::kNo;
    case T::OnOff:
        return value ? decodetexts::kOn : decodetexts::kOff;
    case T::Number:
        return std::to_string(value);
    case T::Level:
        return busotexts::kLevels[value & 3u];
    }
    return {};
}

} // namespace

// Row, byte, lowest bit, mask, text; rows 0 to 5 from byte 4, 6 to 12 from byte 5, 13 to 17 from byte 6.
const std::array<BusoStatusRow, BusoStatusRowCount> BusoStatusRows = {{
    {0, 4, 7, 1, T::YesNo},
    {1, 4, 6, 1, T::YesNo},
    {2, 4, 4, 3, T::Number},
    {3, 4, 2, 1, T::YesNo},
    {4, 4, 1, 1, T::YesNo},
    {5, 4, 0, 1, T::YesNo},
    {6, 5, 6, 1, T::YesNo},
    {7, 5, 5, 1, T::OnOff},
    {8, 5, 4, 1, T::YesNo},
    {9, 5, 3, 1, T::YesNo},
    {10, 5, 2, 1, T::YesNo},
    {11, 5, 1, 1, T::YesNo},
    {12, 5, 0, 1, T::YesNo},
    {13, 6, 4, 3, T::Level},
    {14, 6, 3, 1, T::YesNo},
    {15, 6, 2, 1, T::YesNo},
    {16, 6, 1, 1, T::YesNo},
    {17, 6, 0, 1, T::YesNo},
}};

// Parametr1 speed, Parametr2 the regulator's converter value, Parametr3 and Parametr4 the glass
// transmittance at 550 nm (high nibble, left in place) and 880 nm.
const std::array<BusoReadout, 4> BusoReadouts = {{
    {7, 0xFF},
    {8, 0xFF},
    {9, 0xF0},
    {9, 0x0F},
}};

BusoStatus BusoStatus::from(const AnswerPayload& payload)
{
    BusoStatus s;
    for (const BusoStatusRow& r : BusoStatusRows)
        s.Rows[r.Row] = text(raw(payload, r), r.Text);
    for (size_t i = 0; i < BusoReadouts.size(); ++i)
        s.Readouts[i] = std::to_string(payload.byte(BusoReadouts[i].Byte) & BusoReadouts[i].Mask);
    s.LeverAuto = raw(payload, BusoStatusRows[kLeverRow]) == 1;
    s.Level = static_cast<int>(raw(payload, BusoStatusRows[kLevelRow]));
    return s;
}
