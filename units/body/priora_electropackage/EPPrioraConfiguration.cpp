/*
 * Carries the security settings from the status slots to the editor's row texts and from those to
 * the flags byte. Texts are compared by content, so the slots' "да" and the editor's must be
 * spelled alike.
 */
#include "units/body/priora_electropackage/EPPrioraConfiguration.h"

#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"

namespace EPPrioraConfiguration {

namespace {
// The position is the row and, in flags(), the bit; slot 61 is left out because it decides row 6.
constexpr std::array<int, 6> kYesNoSlots = {58, 59, 60, 63, 64, 65};
constexpr int kLuxSlot = 61;
constexpr size_t kVariantRow = 6;
constexpr uint8_t kNormaBit = 1u << 6;
constexpr uint8_t kLuxBit = 1u << 7;
} // namespace

Rows fromSlots(const std::array<std::string, EPPrioraSlotCount>& values)
{
    Rows rows;
    for (size_t r = 0; r < kYesNoSlots.size(); ++r)
        rows[r] = values[static_cast<size_t>(kYesNoSlots[r])];
    const bool lux = values[kLuxSlot] == epprioradecodetexts::kOn;
    rows[kVariantRow] = lux ? epprioratexts::kLux : epprioratexts::kNorma;
    return rows;
}

bool reported(const std::array<std::string, EPPrioraSlotCount>& values)
{
    // The first slot stands for all of them, since one status record fills them together.
    return !values[static_cast<size_t>(kYesNoSlots[0])].empty();
}

uint8_t flags(const Rows& rows)
{
    // Rows 0 and 2 at "да", the others at "нет" and row 6 at "норма" give 0x01 + 0x04 + 0x40 =
    // 0x45; with "люкс" it is 0x85.
    uint8_t value = 0;
    for (size_t r = 0; r < kYesNoSlots.size(); ++r)
        if (rows[r] == epprioratexts::kYes)
            value |= static_cast<uint8_t>(1u << r);
    if (rows[kVariantRow] == epprioratexts::kNorma)
        value |= kNormaBit;
    if (rows[kVariantRow] == epprioratexts::kLux)
        value |= kLuxBit;
    return value;
}

} // namespace EPPrioraConfiguration
