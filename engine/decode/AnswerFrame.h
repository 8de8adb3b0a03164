#pragma once

#include "engine/decode/AnswerPayload.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Taking the payload out of a stored answer frame: format byte, target, source, payload, checksum.
namespace AnswerFrame {

enum class Take {
    Accepted,   // the payload was copied; the frame may be cleared
    NotForUs,   // not sent by the engine unit (0x10/0x11) to the tester (0xF1): leave the frame alone
    NoFrame,    // from the engine unit but no valid length: nothing to decode
};

// Format 0x80 carries the length in byte 3 and the payload from byte 4; 0x81..0xBF carry it in the format
// byte and the payload from byte 3; any other format byte is no frame. The copy never goes past what was
// received nor past either buffer.
Take take(std::span<const uint8_t> frame, size_t received, AnswerPayload& out);

} // namespace AnswerFrame
