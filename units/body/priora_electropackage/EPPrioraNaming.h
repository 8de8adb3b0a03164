#pragma once

#include "answer/AnswerPayload.h"

#include <optional>
#include <string>

// What the answers at the Priora electropackage's address say of the unit behind it, over one diagnosis.
// The Priora's status record, of its fixed layout, is the window's own unit's; a shorter one is no data. Its
// identification tells nothing by itself: its text fields run to the answer's end, each missing one empty,
// so a short one may have the Kalina Norma's layout, seven characters. The Norma has no other record the
// window reads and refuses those reads, which the Priora answers: after an identification of the Norma's
// layout, a refused read names the Norma, and a record of the Priora's own (its status, its door module's
// identification) names the window's unit.
class EPPrioraNaming
{
  public:
    // The window's own unit (empty), another unit's name, or nothing said by this answer.
    std::optional<std::string> of(const AnswerPayload& payload);
    // The last identification had the Norma's layout and no answer has told the unit since.
    bool undecided() const { return normaLayout_; }

  private:
    bool normaLayout_ = false; // the last identification had the Norma's layout, and no Priora record came
};
