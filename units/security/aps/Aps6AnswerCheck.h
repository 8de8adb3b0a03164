#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "units/security/aps/ApsIdentification.h"
#include "units/security/aps/ApsListFill.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The state of an input as an answer 70 reports it.
struct Aps6InputState
{
    uint8_t Lid = 0;
    const char* Text = "";
};

// What one answer of the APS-6 immobilizer changes in its window.
struct Aps6Decoded
{
    ApsRowTexts Rows;                               // the parameter grid (StringGrid1)
    std::optional<std::vector<ApsListRow>> State;   // StringGrid4
    std::optional<std::vector<ApsListRow>> Stored;  // StringGrid2
    std::optional<std::vector<ApsListRow>> Current; // StringGrid3
    std::optional<Aps6InputState> Input;            // Label1, when the input is the one chosen
    LinkEffects Link;                               // none: the immobilizer changes no link state
    std::optional<std::string> OtherUnit;           // what a state record says of the unit
    bool Incomplete = false;                        // a record cut short of its layout: no data

    bool empty() const { return Rows.empty() && !State && !Stored && !Current && !Input; }
    bool shows() const { return !empty(); }
};

// The decoding of the APS-6 immobilizer's answers: identification, state, trouble codes and input states. A
// state record of another unit's length is that unit's, and shows nothing; one cut short holds no data: its
// list shows "---".
// Plain data in, plain data out: the window applies the result on its own thread.
class Aps6AnswerCheck
{
  public:
    static Aps6Decoded decode(const AnswerPayload& payload);

  private:
    static std::vector<ApsListRow> state(const AnswerPayload& payload);
    static std::vector<ApsListRow> stored(const AnswerPayload& payload);
    static std::vector<ApsListRow> current(const AnswerPayload& payload);
    static void codes(const AnswerPayload& payload, Aps6Decoded& out);
    static void input(const AnswerPayload& payload, Aps6Decoded& out);
};
