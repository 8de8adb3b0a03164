/*
 * Turns the link-service answers into flags and short messages for the rest of the program. The
 * handlers share one signature and keep nothing between calls, so whatever a later step needs is
 * left in fx. Most look only at the payload; routineMessage also asks the context for the unit
 * code and securityAccess for its key function.
 */
#include "decode/ServiceAnswers.h"

#include "answer/DecodeTexts.h"
#include "link/TUnitCode.h"

namespace ServiceAnswers {

void testerPresent(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects& fx)
{
    fx.Link.TesterPresentOk = 1;
}

void startCommunication(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects& fx)
{
    fx.Link.Connected = 1;
}

// Only the refused service (byte 1) matters; the response code is not looked at.
void negativeResponse(const AnswerPayload& p, const DecodeContext&, EngineData&, DecodeEffects& fx)
{
    // lid() reads byte 1, which in a refusal is a service id and not a local identifier: 7F 27 35
    // and 7F 27 36 both clear SecurityGranted.
    switch (p.lid()) {
    case 0x27:
        fx.Link.SecurityGranted = 0;
        break;
    case 0x83:
        fx.Link.TimingChanged = 0;
        break;
    case 0x3B:
        // The count gathered in fx is dropped along with raising the reset flag, so
        // acknowledgements added after the refusal count from zero.
        fx.Link.WriteAckReset = true;
        fx.Link.WriteAckAdded = 0;
        break;
    case 0x31:
    case 0x32:
        fx.message(decodetexts::kCommandFailed);
        break;
    case 0x14:
    case 0x11:
        fx.message(decodetexts::kResetFailed);
        break;
    default:
        break;
    }
}

void diagnosticSession(const AnswerPayload& p, const DecodeContext&, EngineData&, DecodeEffects& fx)
{
    // Any other session byte leaves the flag as it is.
    if (p.lid() == 0x83)
        fx.Link.ExtendedSession = 1;
    else if (p.lid() == 0x81)
        fx.Link.ExtendedSession = 0;
}

void writeAck(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects& fx)
{
    ++fx.Link.WriteAckAdded;
}

void routineMessage(const AnswerPayload& p, const DecodeContext& ctx, EngineData&, DecodeEffects& fx)
{
    // 0x71 answers a start request (0x31 + 0x40). Any other service id counts as a stop, which
    // only routine 0x20 reports.
    const bool start = p.sid() == 0x71;
    if (p.lid() == 0x20)
        fx.message(start ? decodetexts::kRecorderOn : decodetexts::kRecorderOff);
    else if (start && p.lid() == 0x11)
        fx.message(decodetexts::kLaunchCurveWritten);
    else if (start && p.lid() == 0x30 && engineFamily(ctx.UnitCode) == EngineFamily::Mikas10)
        fx.message(decodetexts::kResetDone); // adaptation reset
}

void resetDone(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects& fx)
{
    fx.message(decodetexts::kResetDone);
}

// 67 01: a seed (bytes 2..5, most significant first) becomes the key the polling thread sends next.
// Without a key for the unit nothing is computed. 67 02 34: access granted.
void securityAccess(const AnswerPayload& p, const DecodeContext& ctx, EngineData&, DecodeEffects& fx)
{
    if (p.lid() == 0x01) {
        if (!ctx.SecurityKey)
            return;
        // 67 01 12 34 56 78 passes the seed 0x12345678. When the function yields no key,
        // SecurityKey stays untouched.
        if (std::optional<uint32_t> key = ctx.SecurityKey(p.be32(2)))
            fx.Link.SecurityKey = *key;
    } else if (p.lid() == 0x02 && p.byte(2) == 0x34) {
        fx.Link.SecurityGranted = 1;
    }
}

void timingChanged(const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects& fx)
{
    fx.Link.TimingChanged = 1;
}

} // namespace ServiceAnswers
