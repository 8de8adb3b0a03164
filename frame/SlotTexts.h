#pragma once

#include "answer/AnswerPayload.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The texts a unit's answer gives the value slots of its window: slot number, new text.
using SlotTexts = std::vector<std::pair<int, std::string>>;

// Every row of `table` that names the answer's service and identifier (its Sid and Lid) gives its Slot the
// text convert(payload, row), in table order. Plain data in, texts out: no Qt.
template <class Table, class Convert>
SlotTexts slotTexts(const AnswerPayload& payload, const Table& table, Convert convert)
{
    SlotTexts out;
    for (const auto& row : table)
        if (row.Sid == payload.sid() && row.Lid == payload.lid())
            out.emplace_back(row.Slot, convert(payload, row));
    return out;
}

// The two words a bit is shown as: the first while it is set, the second while it is clear.
struct BitWords
{
    const char* Set;
    const char* Clear;

    constexpr const char* of(bool set) const { return set ? Set : Clear; }
};

// Two bits of one byte read as a motion (a window lifter, a mirror): the first bit's word while it is set,
// else the second bit's while that one is, else the word for standing still.
struct MotionWords
{
    const char* First;
    const char* Second;
    const char* Neither;

    const char* of(const AnswerPayload& payload, size_t byte, unsigned firstBit, unsigned secondBit) const
    {
        if (payload.bit(byte, firstBit))
            return First;
        return payload.bit(byte, secondBit) ? Second : Neither;
    }
};
