#include "units/chassis/power_steering/EMUR2AnswerCheck.h"

#include "answer/FieldTable.h"
#include "answer/PayloadFields.h"
#include "units/chassis/power_steering/MandoTroubleCodes.h"

namespace {

using namespace field;

// The status record 61 C2, by value text: 0 supply voltage (V), 1 torque sensor force (N·m), 2 desired
// motor current (A), 3 vehicle speed (km/h), 4 engine speed (rpm), 5 measured motor current (A).
// clang-format off
constexpr FieldRow kStatus[] = {
    fixed(0, u8(2), {.Mul = 0.118}, 5, 2),
    fixed(1, u8(3), {.Bias = -128, .Mul = 0.2795}, 5, 1),
    fixed(2, u8(4), {.Mul = 0.3}, 5, 1),
    integer(3, u8(5)),
    integer(4, u8(6), {.Mul = 20}),
    fixed(5, u8(7), {.Mul = 0.3}, 5, 1),
};
// clang-format on

struct IdentificationField
{
    int Label;
    size_t Byte;
    size_t Length;
};

// 61 80: part number, supplier's unit code, supplier's program code; 61 90: the ROM identifier.
constexpr IdentificationField kIdentification80[] = {{2, 2, 17}, {4, 19, 7}, {6, 26, 8}};
constexpr IdentificationField kIdentification90[] = {{8, 2, 17}};

template <size_t N>
void identify(const AnswerPayload& p, const IdentificationField (&fields)[N], Emur2Decoded& d)
{
    for (const IdentificationField& f : fields)
        d.Identification.emplace_back(f.Label, PayloadFields::text(p, f.Byte, f.Length));
}

} // namespace

Emur2Decoded EMUR2AnswerCheck::decode(const AnswerPayload& p)
{
    Emur2Decoded d;
    if (p.sid() == 0x61 && p.lid() == 0xC2) {
        std::array<std::string, Emur2Decoded::StatusTexts> texts;
        FieldTable::apply(kStatus, p, texts);
        d.Status = std::move(texts);
    } else if (p.sid() == 0x61 && p.lid() == 0x80) {
        identify(p, kIdentification80, d);
    } else if (p.sid() == 0x61 && p.lid() == 0x90) {
        identify(p, kIdentification90, d);
    } else if (p.sid() == 0x53) {
        d.Codes = decodeMandoTroubleCodes(p);
    }
    return d;
}
