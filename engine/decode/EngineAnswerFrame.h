#pragma once

#include "engine/decode/AnswerPayload.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Taking the payload of an engine answer out of the stored frame (format byte, target, source, payload,
// checksum): only answers the engine unit (0x10 or 0x11) sent to the tester (0xF1) are taken.
namespace EngineAnswerFrame {

enum class Take {
    Accepted,   // the payload was copied; the frame may be cleared
    NotForUs,   // not from the engine unit to the tester: leave the frame alone
    NoFrame,    // from the engine unit but without a valid length: nothing to decode
};

// The copy never goes past what was received nor past either buffer.
Take take(std::span<const uint8_t> frame, size_t received, AnswerPayload& out);

} // namespace EngineAnswerFrame
