/*
 * Turns each answer into the changes the window has to show, keeping the layout and the last mode
 * and configuration bits between calls. Recognition comes before the status branch, so the answer
 * that reveals the layout is itself decoded with it.
 */
#include "units/chassis/power_steering/EMURAnswerCheck.h"

#include "units/chassis/power_steering/EMURTexts.h"
#include "units/chassis/power_steering/EmurLayouts.h"
#include "units/chassis/power_steering/EmurTroubleCodes.h"

namespace {

constexpr int kFirstPassportText = 15;
constexpr int kEquipmentBits = 5; // bits 2..6

} // namespace

EmurDecoded EMURAnswerCheck::decode(const AnswerPayload& p)
{
    EmurDecoded d;
    // Tried once: the first 61 answer ends the search even if no layout is recognised.
    if (variantPending_ && p.sid() == 0x61) {
        layoutVariant_ = EmurLayouts::recognise(p);
        variantPending_ = false;
        if (layoutVariant_ != EmurLayouts::None)
            d.Layout = layoutVariant_;
    }
    if (p.sid() == 0x61 && p.lid() == 0x01) {
        status(p, d);
    } else if (p.sid() == 0x5A && p.lid() == 0x80) {
        const auto texts = EmurLayouts::passport(p);
        for (size_t i = 0; i < texts.size(); ++i)
            d.Texts.emplace_back(kFirstPassportText + static_cast<int>(i), texts[i]);
        d.ShowParameters = true;
    } else if (p.sid() == 0x58) {
        d.Codes = decodeEmurTroubleCodes(p);
    }
    // Copied into every result, so a passport or trouble-code answer carries the bits of the last
    // status, or zeros before one.
    d.ModeBits = modeBits_;
    d.ConfigBits = configBits_;
    return d;
}

void EMURAnswerCheck::status(const AnswerPayload& p, EmurDecoded& d)
{
    if (layoutVariant_ == EmurLayouts::None)
        return;
    EmurLayouts::Status s = EmurLayouts::decode(layoutVariant_, p);
    // Text 3 is left out, but the others keep their numbers.
    for (size_t i = 0; i < s.Texts.size(); ++i)
        if (i != 3)
            d.Texts.emplace_back(static_cast<int>(i), std::move(s.Texts[i]));
    modeBits_ = s.ModeBits;
    configBits_ = s.ConfigBits;
    d.ShowParameters = true;
}

std::vector<std::optional<std::string>> EMURAnswerCheck::equipment(uint8_t configBits)
{
    std::vector<std::optional<std::string>> rows;
    // The low two bits pick the motor; a null entry becomes nullopt. For 0x05 that is entry 1,
    // with bit 2 fitted and bits 3 to 6 not.
    const char* motor = emurtexts::kMotorTypes[configBits & 0x03];
    rows.push_back(motor ? std::optional<std::string>(motor) : std::nullopt);
    for (int bit = 2; bit < 2 + kEquipmentBits; ++bit)
        rows.emplace_back((configBits >> bit) & 1 ? emurtexts::kFitted : emurtexts::kNotFitted);
    return rows;
}
