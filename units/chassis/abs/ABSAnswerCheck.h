#pragma once

#include "answer/AnswerPayload.h"
#include "answer/DecodeEffects.h"
#include "frame/UnitCodeRow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What one answer of an ABS unit asks for.
struct AbsDecoded
{
    using Cells = std::vector<std::pair<int, std::string>>; // row or read-out index, its new text

    LinkEffects Link;
    std::optional<int32_t> SessionAccepted; // the unit took (1) or refused (0) the diagnostic session
    Cells Readouts;                         // Parametr1 to Parametr6, by index 0 to 5
    Cells Status;                           // StringGrid4, column 1
    Cells Passport;                         // StringGrid2, column 1
    std::optional<int> Choice;        // ComboBox1's item; -1: none, with the error text; kChoiceUnread: none
    std::optional<int> SpeedLimit;    // AbsRequests::Coding's SpeedLimit values
    const char* FillStatus = nullptr; // Label3
    std::optional<std::vector<UnitCodeRow>> Codes; // the trouble-code grid's new rows
    // Routine FB: the result 73 FB r q as r << 8 | q, and a refusal 7F 31 / 7F 33 as sid << 8 | code.
    std::optional<uint16_t> Routine;
    std::optional<uint16_t> Refusal;
    // While the filling dialog is open, 61 04 fills its valve grid instead of the window's rows.
    std::optional<std::array<const char*, 4>> FillValves;
    // An identification: the system name of another ABS family than the window's, or empty.
    std::optional<std::string> OtherUnit;
    bool Incomplete = false; // a record cut short of its layout: no data, what it fills reads "---"

    // The coding byte of a record cut short: no item, and nothing in its place.
    static constexpr int kChoiceUnread = -2;

    bool shows() const;
};

// The decoding of the ABS units' answers (the frame answers C1 and 7E itself) for a unit code and the
// window's procedure mode (0 none, 1 bleeding, 2 filling). Plain data in, plain data out: the window
// applies the result on its own thread.
class ABSAnswerCheck
{
  public:
    static AbsDecoded decode(const AnswerPayload& payload, int unitCode, int procedureMode = 0);
};
