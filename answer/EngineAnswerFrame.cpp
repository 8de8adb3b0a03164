/*
 * Checks the addresses of a stored frame, lets AnswerFrame::read locate the payload, then copies
 * it out with its sender.
 */
#include "answer/EngineAnswerFrame.h"

#include "link/AnswerFrame.h"

#include <algorithm>
#include <optional>

namespace EngineAnswerFrame {

Take take(std::span<const uint8_t> frame, size_t received, AnswerPayload& out,
          std::span<const uint8_t> sources)
{
    // Cleared before any check, so a rejected frame leaves no earlier answer in out.
    out.clear();
    received = std::min(received, frame.size());
    // The length test must come first: it guards the reads of frame[1] and frame[2].
    if (received < 3 || frame[1] != 0xF1 ||
        std::find(sources.begin(), sources.end(), frame[2]) == sources.end())
        return Take::NotForUs;
    const std::optional<AnswerFrame> header = AnswerFrame::read(frame.data(), static_cast<int>(received));
    if (!header)
        return Take::NoFrame;
    const size_t start = static_cast<size_t>(header->PayloadStart);
    const size_t n = std::min(static_cast<size_t>(std::max(header->Length, 0)), AnswerPayload::Capacity);
    out.assign(frame.subspan(start, n));
    // Set after assign, which resets the source to 0.
    out.setSource(frame[2]);
    return Take::Accepted;
}

} // namespace EngineAnswerFrame
