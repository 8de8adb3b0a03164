#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one answer of the Mando power-steering unit asks for.
struct Emur2Decoded
{
    static constexpr int StatusTexts = 6; // supply voltage, then the values of charts 1..5

    LinkEffects Link;
    std::optional<std::array<std::string, StatusTexts>> Status; // a status record: a new chart point
    std::vector<std::pair<int, std::string>> Identification;    // label number (2, 4, 6, 8), its text
    std::optional<std::vector<UnitCodeRow>> Codes;              // the trouble-code grid's new rows

    bool shows() const { return Status.has_value() || !Identification.empty() || Codes.has_value(); }
};

// The decoding of the Mando unit's answers (the frame answers C1 and 7E itself): the status record 61 C2,
// the identifications 61 80 and 61 90, the trouble codes 53. Plain data in, plain data out: the window
// applies the result on its own thread.
class EMUR2AnswerCheck
{
  public:
    static Emur2Decoded decode(const AnswerPayload& payload);
};
