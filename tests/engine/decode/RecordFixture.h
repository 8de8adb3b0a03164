#pragma once

#include "DecodeFixture.h"
#include "engine/decode/AnswerDispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Records of the engine families as a test writes them: the bytes that matter by payload position.
namespace recordtest {

using Bytes = std::map<size_t, uint8_t>;

// A payload of `length` bytes, 61 <lid> in front, the given bytes set and the rest zero.
inline AnswerPayload frame(uint8_t lid, size_t length, const Bytes& bytes)
{
    std::vector<uint8_t> b(length, 0);
    b[0] = 0x61;
    b[1] = lid;
    for (const auto& [at, value] : bytes)
        if (at < length)
            b[at] = value;
    return AnswerPayload(b);
}

// The bytes of base with changes written over them.
inline Bytes changed(Bytes base, const Bytes& changes)
{
    for (const auto& [at, value] : changes)
        base[at] = value;
    return base;
}

// A value slot, or an entry of a grid store, and the text it must hold.
struct SlotText
{
    int Slot;
    const char* Text;
};

} // namespace recordtest

// The decode fixture with the value texts at hand, answers on the list page unless a page is given.
struct RecordFixture : DecodeFixture
{
    using DecodeFixture::run;
    DecodeEffects run(const AnswerPayload& payload, int unit) { return run(payload, unit, 0); }
    const std::string& v(int slot) const { return data.ValueText[static_cast<size_t>(slot)]; }

    // A tolerance of 0..0 on a slot under one engine condition only.
    void alarmOnlyUnder(EngineCondition condition, int slot)
    {
        const auto k = static_cast<size_t>(slot);
        data.Limits.ToleranceFlag[k] = 1;
        data.Limits.Tolerance[condition][0][k] = 0;
        data.Limits.Tolerance[condition][1][k] = 0;
    }
};
