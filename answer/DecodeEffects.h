#pragma once

#include "answer/LinkFlags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Link-object changes asked for by one answer; applied by the answer thread after decoding.
struct LinkEffects
{
    std::optional<uint8_t> TesterPresentOk;
    std::optional<uint8_t> Connected;
    std::optional<uint8_t> SecurityGranted;
    std::optional<uint32_t> SecurityKey;
    std::optional<int> TimingChanged;
    std::optional<int> ExtendedSession;
    int WriteAckAdded = 0;
    bool WriteAckReset = false;

    bool empty() const;
    void applyTo(LinkFlags& link) const;
};

// Display steps an answer asks of the engine window, as bits.
enum DisplayStep : unsigned {
    StepShowParameters = 1u << 0, // value pages from ValueText and LimitAlarm (synchronised)
    StepAdcGrid = 1u << 1,        // StringGrid2 from AdcText
    StepMisfireGrid = 1u << 2,    // StringGrid6 (and 7 for Mikas 11/12) from MisfireText
    StepKnockGrid = 1u << 3,      // StringGrid7 from KnockText
    StepTroubleCodes = 1u << 4,   // StringGrid3 rows changed
    StepPassport = 1u << 5,       // StringGrid4, 5 or 9 cells changed
    StepServiceRecords = 1u << 6, // StringGrid10 cells changed
    StepActuatorLabels = 1u << 7, // Label3 / Label4 changed
};

// Everything one answer asks for beyond the model data it wrote.
struct DecodeEffects
{
    LinkEffects Link;
    std::vector<std::string> Messages; // short messages, in order
    unsigned Steps = 0;                // DisplayStep bits

    void show(DisplayStep step) { Steps |= step; }
    bool has(DisplayStep step) const { return (Steps & step) != 0; }
    void message(std::string text) { Messages.push_back(std::move(text)); }
};
