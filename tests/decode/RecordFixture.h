#pragma once

#include "DecodeFixture.h"

#include <cstdint>
#include <map>

// Records of the engine families as a test writes them: the bytes that matter by payload position.
namespace recordtest {

using Bytes = ByteMap;

inline AnswerPayload frame(uint8_t lid, size_t length, const Bytes& bytes)
{
    return recordFrame(lid, length, bytes);
}

// The bytes of base with changes written over them.
inline Bytes changed(Bytes base, const Bytes& changes)
{
    for (const auto& [at, value] : changes)
        base[at] = value;
    return base;
}

} // namespace recordtest

// The decode fixture with a tolerance helper for the alarm tests.
struct RecordFixture : DecodeFixture
{
    // A tolerance of 0..0 on a slot under one engine condition only.
    void alarmOnlyUnder(EngineCondition condition, int slot)
    {
        const auto k = static_cast<size_t>(slot);
        data.Limits.ToleranceFlag[k] = 1;
        data.Limits.Tolerance[condition][0][k] = 0;
        data.Limits.Tolerance[condition][1][k] = 0;
    }
};
