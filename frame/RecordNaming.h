#pragma once

#include "answer/AnswerPayload.h"

#include <cstddef>
#include <span>
#include <string>

// A unit that answers one of the window's reads at the window's address, with the length of its record
// (payload bytes, the service and local identifiers included). Where the units of a kind share the
// address, each one's record of that read has a length of its own, which tells who sent it.
struct RecordLength
{
    int Code;
    std::size_t Length;
};

namespace RecordNaming {

// What the record says of the unit that sent it to the window of unitCode (one of units): empty for the
// window's own unit; the catalogue name of another unit of units whose record has its length; its bytes
// ("61 23 05") when it is shorter than the window's own and no unit's of units. A longer record of no
// listed length counts as the window's own, whose later versions may add bytes.
std::string of(const AnswerPayload& payload, int unitCode, std::span<const RecordLength> units);
// The record's bytes as another unit is named by them where it names none ("61 23 05").
std::string spacedBytes(const AnswerPayload& payload);

} // namespace RecordNaming
