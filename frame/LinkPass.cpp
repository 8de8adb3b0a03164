/*
 * Tallies exchanges and judges from the tallies and the global port's flags whether the link is
 * lost. Each exchange goes through count, and linkLost has to be asked before start clears the
 * pass. The row of failures, the last result and the total of answers run on across passes.
 */
#include "frame/LinkPass.h"

#include "frame/FrameTexts.h"
#include "link/LinkLog.h"
#include "link/TCOMPortFunc.h"

#include <algorithm>

LinkPass::LinkPass(const LinkUnit& unit) : unit_(unit) {}

void LinkPass::count(const ExchangeResult& result, uint8_t target, std::span<const uint8_t> body)
{
    if (result.Data && result.Refusal == 0 && naming(target, body))
        pass_.NamingRead = true;
    lastFailed_ = !result.Answered;
    lastData_ = result.Data;
    if (result.Received)
        ++answers_;
    ++pass_.Exchanges;
    if (result.Data) {
        ++pass_.Answered;
        failuresInRow_ = 0;
    } else {
        // An answer without a frame is a failure here, though lastFailed_ stays false for it.
        ++pass_.Failures;
        ++failuresInRow_;
    }
}

bool LinkPass::naming(uint8_t target, std::span<const uint8_t> body) const
{
    return std::ranges::any_of(unit_.NamingReads, [&](const NamingRead& read) {
        return unit_.addressOf(read) == target && std::ranges::equal(read.Request, body);
    });
}

bool LinkPass::linkLost(bool tooManyNoData, bool guardExpired) const
{
    const TCOMPortFunc& link = COMPortFunc;
    bool answerMissing = false;
    // One frame in the pass is enough: 1 of 6 exchanges keeps the link, 0 of 6 is a missing
    // answer, and a pass without exchanges is not.
    if (unit_.LostOnSilentPass)
        answerMissing = pass_.Exchanges > 0 && pass_.Answered == 0;
    else if (unit_.LostWithoutStoredAnswer)
        answerMissing = link.AnswerValid == 0;
    else
        answerMissing = link.AnswerReceived == 0 || link.EchoOk == 0 || (pass_.Exchanges > 0 && lastFailed_);
    return link.PortWriteOk == 0 || answerMissing || tooManyNoData || guardExpired;
}

void LinkPass::logLoss()
{
    const TCOMPortFunc& link = COMPortFunc;
    LinkLog::text(frametexts::kLogLinkLost);
    if (link.AnswerReceived == 0)
        LinkLog::text(frametexts::kLogNoAnswer);
    if (link.EchoOk == 0)
        LinkLog::text(frametexts::kLogNoEcho);
    if (link.PortWriteOk == 0)
        LinkLog::text(frametexts::kLogWriteError);
}
