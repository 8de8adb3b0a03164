/*
 * Checks the addresses of a stored frame, works out where the payload starts and how long it
 * claims to be, and copies only what arrived.
 */
#include "engine/decode/AnswerFrame.h"

#include <algorithm>

namespace AnswerFrame {

Take take(std::span<const uint8_t> frame, size_t received, AnswerPayload& out)
{
    out.clear();
    received = std::min(received, frame.size());
    if (received < 3 || frame[1] != 0xF1 || (frame[2] != 0x10 && frame[2] != 0x11))
        return Take::NotForUs;

    const uint8_t format = frame[0];
    size_t start = 0;
    size_t claimed = 0;
    if (format == 0x80) {
        if (received < 4)
            return Take::NoFrame;
        start = 4;
        claimed = frame[3];
    } else if (format >= 0x81 && format <= 0xBF) {
        start = 3;
        claimed = format - 0x80u;
    } else {
        return Take::NoFrame;
    }
    const size_t available = received > start ? received - start : 0;
    // Format 0x85 claims 5 bytes, but with 6 received only 3 follow the header: 3 are copied and
    // the frame is still Accepted.
    const size_t n = std::min({claimed, available, AnswerPayload::Capacity});
    out.assign(frame.subspan(start, n));
    return Take::Accepted;
}

} // namespace AnswerFrame
