#pragma once

#include "answer/AnswerPayload.h"

#include <optional>
#include <string>

// What the answers at the Priora electropackage's address say of the unit behind it. The Priora's status
// record, of its fixed layout, is the window's own unit's; a shorter one is no data. Its identification
// mostly tells nothing: its text fields run to the answer's end, each missing one empty. Only an
// identification of the Kalina Norma's own layout, seven characters, names the Norma, whose answers say
// nothing else the window reads: it refuses the Priora's other reads.
namespace EPPrioraNaming {

// The window's own unit (empty), another unit's name, or nothing said by this answer.
std::optional<std::string> of(const AnswerPayload& payload);

} // namespace EPPrioraNaming
