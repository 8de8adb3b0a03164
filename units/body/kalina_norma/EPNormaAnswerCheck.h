#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/UnitCodeRow.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one answer of the Kalina Norma electropackage asks for.
struct EPNormaDecoded
{
    LinkEffects Link;
    std::vector<std::pair<int, std::string>> Entries; // ValueText entry, its new text
    bool ShowParameters = false;                      // a read answer: the window shows its entries again
    std::optional<std::vector<UnitCodeRow>> Codes;    // the trouble-code grid's new rows
    // An identification: empty when it is the controller's text, else the bytes of another unit's record.
    std::optional<std::string> OtherUnit;
    bool Incomplete = false; // a record cut short of its layout: no data, its entries read "---"

    bool shows() const { return ShowParameters || Codes.has_value(); }
};

// The decoding of the electropackage controller's answers (the frame answers C1 and 7E itself). Plain data
// in, plain data out: the window applies the result on its own thread.
class EPNormaAnswerCheck
{
  public:
    static EPNormaDecoded decode(const AnswerPayload& payload);
};
