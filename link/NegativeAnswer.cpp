/*
 * Reduces the frame just stored to one atomic number: the code of a negative answer, or -1 for
 * anything else.
 */
#include "link/NegativeAnswer.h"

#include "link/AnswerFrame.h"
#include "link/KwpService.h"

#include <optional>

std::atomic<int> NegativeAnswer::code_{-1};

void NegativeAnswer::note(const uint8_t* frame, int received)
{
    const std::optional<AnswerFrame> f = AnswerFrame::read(frame, received);
    // The payload must hold 7F, the service and the code before PayloadStart + 2 may be read.
    const bool negative = f && f->Length >= 3 && frame[f->PayloadStart] == KwpService::Negative;
    code_ = negative ? frame[f->PayloadStart + 2] : -1;
}
