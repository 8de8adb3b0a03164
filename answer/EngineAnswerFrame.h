#pragma once

#include "answer/AnswerPayload.h"
#include "link/TUnitCode.h"

#include <cstddef>
#include <cstdint>
#include <span>

// Taking the payload of a unit's answer out of the stored frame (format byte, target, source, payload,
// checksum): only answers one of the unit's addresses sent to the tester (0xF1) are taken. The engine
// unit answers from 0x10 or 0x11; other units give their own addresses.
namespace EngineAnswerFrame {

inline constexpr uint8_t EngineSources[] = {kEngineAddress, unitAddress(ucBoschMP70E2)};

enum class Take {
    Accepted, // the payload was copied; the frame may be cleared
    NotForUs, // not from the unit to the tester: leave the frame alone
    NoFrame,  // from the unit but without a valid length: nothing to decode
};

// The copy never goes past what was received nor past either buffer; the payload keeps the source.
Take take(std::span<const uint8_t> frame, size_t received, AnswerPayload& out,
          std::span<const uint8_t> sources = EngineSources);

} // namespace EngineAnswerFrame
