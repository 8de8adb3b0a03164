#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/UnitCodeRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one answer of the three-maker power-steering unit asks for.
struct EmurDecoded
{
    LinkEffects Link;
    std::optional<int> Layout; // recognised from this answer: the charts are laid out anew
    std::vector<std::pair<int, std::string>> Texts; // value text, its new text
    bool ShowParameters = false; // a status or passport answer: a chart point, lamps, grids
    uint8_t ModeBits = 0;        // the lamps and the equipment as the unit last sent them
    uint8_t ConfigBits = 0;
    std::optional<std::vector<UnitCodeRow>> Codes; // the trouble-code grid's new rows

    bool shows() const { return Layout.has_value() || ShowParameters || Codes.has_value(); }
};

// The decoding of the three-maker units' answers for one diagnosis (the frame answers C1 and 7E itself).
// The first status answer tells the layout its records have; it holds for the rest of the diagnosis.
class EMURAnswerCheck
{
  public:
    EmurDecoded decode(const AnswerPayload& payload);

    int LayoutVariant() const { return layoutVariant_; }

    // The equipment grid's column 1: the motor type (nullopt: the cell stays), then "fitted" or not for
    // bits 2..6.
    static std::vector<std::optional<std::string>> equipment(uint8_t configBits);

  private:
    bool variantPending_ = true;
    int layoutVariant_ = 3;
    uint8_t modeBits_ = 0;
    uint8_t configBits_ = 0;

    void status(const AnswerPayload& payload, EmurDecoded& d);
};
