#include "units/security/aps/Aps6AnswerCheck.h"

#include "link/TUnitCode.h"
#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/Aps6Texts.h"
#include "units/security/aps/ApsTexts.h"

#include <algorithm>

namespace {

const ApsListRow kNoStateData{"", aps6texts::kNoData};
const ApsListRow kUnreadState{"", apstexts::kNoValue}; // a state record cut short
const ApsListRow kNoErrors{apstexts::kNoErrors, ""};
const ApsListRow kUnreadCodes{apstexts::kNoValue, ""}; // a trouble-code record cut short

constexpr std::size_t kCodesLength = 8; // 58 n, then the stored and current codes and what follows them
constexpr std::size_t kInputLength = 4; // 70 id 01 s

} // namespace

Aps6Decoded Aps6AnswerCheck::decode(const AnswerPayload& payload)
{
    Aps6Decoded out;
    switch (payload.sid()) {
    case 0x61:
        if (payload.lid() == 0x23) {
            out.OtherUnit = ApsIdentification::stateNaming(payload, ucAps6);
            out.Incomplete = !out.OtherUnit;
            if (out.Incomplete)
                out.State = {kUnreadState};
            else if (out.OtherUnit->empty())
                out.State = state(payload);
        } else {
            FieldTable::RecordTexts rows = ApsIdentification::decode(payload, Aps6Identification);
            out.Rows = std::move(rows.Texts);
            out.Incomplete = rows.Short;
        }
        break;
    case 0x58:
        codes(payload, out);
        break;
    case 0x70:
        input(payload, out);
        break;
    default:
        break;
    }
    return out;
}

std::vector<ApsListRow> Aps6AnswerCheck::state(const AnswerPayload& payload)
{
    ApsListFill list(kNoStateData);
    list.bits(payload.byte(2), Aps6StateBits);
    return list.rows();
}

// A record cut short of its layout holds no codes: both lists read "---".
void Aps6AnswerCheck::codes(const AnswerPayload& payload, Aps6Decoded& out)
{
    out.Incomplete = payload.size() < kCodesLength;
    if (out.Incomplete) {
        out.Current = {kUnreadCodes};
        out.Stored = {kUnreadCodes};
        return;
    }
    out.Current = current(payload);
    out.Stored = stored(payload);
}

std::vector<ApsListRow> Aps6AnswerCheck::current(const AnswerPayload& payload)
{
    ApsListFill list(kNoErrors);
    list.bits(payload.byte(4), Aps6CodeBits);
    return list.rows();
}

// The stored codes, then what bytes 5 to 7 add to them: more codes with the identification stage, the
// key-learning stage, and the learning session awaited.
std::vector<ApsListRow> Aps6AnswerCheck::stored(const AnswerPayload& payload)
{
    ApsListFill list(kNoErrors);
    list.bits(payload.byte(3), Aps6CodeBits);
    if (const uint8_t more = payload.byte(5)) {
        list.bits(more, Aps6MoreCodeBits);
        list.blank();
        list.text(aps6texts::kStageHeading);
        list.text(Aps6Stages[more & 0x07]);
    }
    if (const uint8_t learning = payload.byte(6)) {
        list.blank();
        list.text(aps6texts::kLearningHeading);
        list.bits(learning, Aps6LearningBits);
    }
    list.bits(payload.byte(7), Aps6WaitingBits);
    return list.rows();
}

// An identifier or state the table does not name changes nothing; an input's answer cut short of its state
// holds none: it reads "---".
void Aps6AnswerCheck::input(const AnswerPayload& payload, Aps6Decoded& out)
{
    const auto named = std::ranges::find(Aps6Inputs, payload.lid(), &Aps6Input::Lid);
    if (named == Aps6Inputs.end())
        return;
    out.Incomplete = payload.size() < kInputLength;
    if (out.Incomplete)
        out.Input = Aps6InputState{named->Lid, apstexts::kNoValue};
    else if (payload.byte(3) == 1)
        out.Input = Aps6InputState{named->Lid, named->On};
    else if (payload.byte(3) == 0)
        out.Input = Aps6InputState{named->Lid, named->Off};
}
