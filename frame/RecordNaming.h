#pragma once

#include "answer/AnswerPayload.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// A unit that answers one of the window's reads at the window's address, with the length of its record
// (payload bytes, the service and local identifiers included), where its layout fixes that length. Where
// the units of a kind share the address, each one's record of that read has a length of its own, which
// tells who sent it. A record whose length the unit leaves free (an identification read to its end) has no
// place here: its length tells no unit.
struct RecordLength
{
    int Code;
    std::size_t Length;
};

namespace RecordNaming {

// What the record says of the unit that sent it to the window of unitCode (one of units): empty for the
// window's own unit; the catalogue name of another unit of units whose record has its length. A longer
// record of no listed length counts as the window's own, whose later versions may add bytes. A record
// shorter than the window's own and of no other unit's length says nothing of the unit (none): it holds no
// data and is no other unit's.
std::optional<std::string> of(const AnswerPayload& payload, int unitCode,
                              std::span<const RecordLength> units);
// The bytes of an identification after its service and local identifiers, as another unit is named by
// them where it names none ("4D 36 32 52").
std::string identificationBytes(const AnswerPayload& payload);

} // namespace RecordNaming
