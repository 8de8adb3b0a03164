#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "units/security/acu3/Acu3TroubleCodes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one answer of the airbag unit asks for.
struct Acu3Decoded
{
    LinkEffects Link;
    std::vector<std::pair<int, std::string>> Slots; // value slot, its new text
    bool ShowParameters = false;                    // a read answer: the window shows its slots again
    const char* Message = nullptr;                  // short message, when the answer brings one
    std::optional<std::vector<Acu3CodeRow>> Codes;  // the trouble-code grid's new rows
    std::optional<std::string> OtherUnit;           // what the passport says of the unit
    bool Incomplete = false;                        // a record cut short of its layout: no data

    bool shows() const { return !Slots.empty() || Message || Codes.has_value(); }
};

// The decoding of the airbag unit's answers (the frame answers C1 and 7E itself). Plain data in, plain
// data out: the window applies the result on its own thread.
class PBAnswerCheck
{
  public:
    static Acu3Decoded decode(const AnswerPayload& payload);
};
