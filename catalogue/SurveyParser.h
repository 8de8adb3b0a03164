#pragma once

#include "catalogue/SurveyControls.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the survey remembers between answers of one survey: the engine caption it wrote last, which
// decides where an engine unit keeps its immobilizer state.
struct SurveyParseState
{
    std::string engineCaption;
};

// The writes one survey answer asks for, in the order they are made.
struct SurveyAnswerWrites
{
    std::vector<std::pair<SurveyLabel, std::string>> labels;
    std::vector<std::pair<SurveyButton, SurveyArrow>> buttons;
    std::optional<std::string> status; // status panel 1 (a negative answer's text)
    std::optional<bool> absGazVariant;
    bool connected = false; // a positive StartCommunication answer

    bool empty() const
    {
        return labels.empty() && buttons.empty() && !status && !absGazVariant && !connected;
    }
};

// Decodes one answer frame received during the survey (format, target, source, payload), asked of the
// unit at `probed`. Frames not addressed to the tester, from an unknown source or without a valid header
// give no writes. Only the `received` bytes of the frame are read.
SurveyAnswerWrites ParseSurveyAnswer(std::span<const uint8_t> frame, uint8_t probed, SurveyParseState& state);

// The engine caption for a K-Line software identification (payload of a 5A 9A answer, service byte first):
// the caption, or nothing when the family keeps the caption it has.
std::optional<std::string_view> EngineSoftwareCaption(std::span<const uint8_t> payload);
// The same for the CAN answer 62 00 9A.
std::string_view CanEngineSoftwareCaption(std::span<const uint8_t> payload);

// A caption of a known engine model (the go-to button is enabled for it).
bool isKnownEngineCaption(std::string_view caption);
