#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/UnitCodeRow.h"
#include "units/body/priora_electropackage/EPPrioraNaming.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one answer of the Priora electropackage asks for.
struct EPPrioraDecoded
{
    LinkEffects Link;
    std::vector<std::pair<int, std::string>> Slots; // ValueText slot, its new text
    bool ShowParameters = false;                    // a read answer: the window shows its slots again
    bool Status = false;                           // the answer is the status (61 01): it may load the editor
    std::optional<std::vector<UnitCodeRow>> Codes; // the trouble-code grid's new rows
    std::optional<std::string> OtherUnit;          // what the answer says of the unit (EPPrioraNaming)
    bool Incomplete = false;                       // a status record cut short: no data, its slots read "---"

    bool shows() const { return ShowParameters || Codes.has_value(); }
};

// The decoding of the Priora electropackage's answers over one diagnosis (the frame answers C1 and 7E
// itself). Plain data in, plain data out: the window applies the result on its own thread. A positive
// answer to the configuration routine (71 04) counts as a write acknowledgement. An identification that
// may be the Kalina Norma's is shown once an answer has told it the Priora's (EPPrioraNaming).
class EPPAnswerCheck
{
  public:
    EPPrioraDecoded decode(const AnswerPayload& payload);

  private:
    EPPrioraNaming naming_;
    std::vector<std::pair<int, std::string>> held_; // an undecided identification's slots

    void holdWhileUndecided(const AnswerPayload& payload, EPPrioraDecoded& out);
};
