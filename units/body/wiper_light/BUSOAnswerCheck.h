#pragma once

#include "answer/AnswerPayload.h"
#include "units/body/wiper_light/BusoStatus.h"
#include "units/body/wiper_light/BusoTroubleCodes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What one answer of the wiper and light unit asks for.
struct BusoDecoded
{
    std::optional<int32_t> WriteResult;    // the sensitivity write's outcome
    std::optional<int32_t> WiperLeverAuto; // the lever position of a status record on page 0
    std::optional<BusoStatus> Status;      // the parameters page's new texts
    std::optional<std::array<std::string, 4>> Identification;
    std::optional<std::vector<BusoCodeRow>> Codes; // the trouble-code grid's new rows
    std::optional<std::string> OtherUnit;          // what a status record says of the unit
    bool Incomplete = false;                       // a record cut short of its layout: no data

    bool shows() const { return Status || Identification || Codes; }
};

// The decoding of the wiper and light unit's answers (the frame answers C1 and 7E itself). A status
// record read while the trouble-code page is shown only keeps its fault bytes, which the next code list
// lists; another unit's status record, which names it, gives neither; one instance serves one diagnosis, on
// its answer thread.
class BUSOAnswerCheck
{
  public:
    static constexpr int ParametersPage = 0;
    static constexpr int CodesPage = 1;

    // page: the page the window shows as the answer is decoded.
    BusoDecoded decode(const AnswerPayload& payload, int page);

    BusoFaultBytes faultBytes() const { return faults_; }

  private:
    BusoFaultBytes faults_{};

    void statusRecord(const AnswerPayload& payload, int page, BusoDecoded& out);
};
