#include "units/security/aps/Aps6AnswerCheck.h"

#include "link/TUnitCode.h"
#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/Aps6Texts.h"
#include "units/security/aps/ApsTexts.h"

#include <algorithm>

namespace {

const ApsListRow kNoStateData{"", aps6texts::kNoData};
const ApsListRow kNoErrors{apstexts::kNoErrors, ""};

} // namespace

Aps6Decoded Aps6AnswerCheck::decode(const AnswerPayload& payload)
{
    Aps6Decoded out;
    switch (payload.sid()) {
    case 0x61:
        if (payload.lid() == 0x23) {
            out.OtherUnit = ApsIdentification::stateNaming(payload, ucAps6);
            out.Incomplete = !out.OtherUnit;
            if (out.OtherUnit && out.OtherUnit->empty())
                out.State = state(payload);
        } else {
            out.Rows = ApsIdentification::decode(payload, Aps6Identification);
        }
        break;
    case 0x58:
        out.Current = current(payload);
        out.Stored = stored(payload);
        break;
    case 0x70:
        out.Input = input(payload);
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

// An identifier or state the table does not name changes nothing.
std::optional<Aps6InputState> Aps6AnswerCheck::input(const AnswerPayload& payload)
{
    const auto named = std::ranges::find(Aps6Inputs, payload.lid(), &Aps6Input::Lid);
    if (named == Aps6Inputs.end())
        return std::nullopt;
    switch (payload.byte(3)) {
    case 1:
        return Aps6InputState{named->Lid, named->On};
    case 0:
        return Aps6InputState{named->Lid, named->Off};
    default:
        return std::nullopt;
    }
}
