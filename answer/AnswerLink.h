#pragma once

#include "answer/LinkFlags.h"

#include <cstddef>
#include <cstdint>
#include <span>

// What the engine answer thread needs of the link object besides its flags: whether the last exchange
// stored a frame, and the stored frame itself. rxFrame, rxCount and clearRxFrame are called only with
// Hub().RxLock held.
class AnswerLink : public LinkFlags
{
  public:
    virtual uint8_t answerValid() const = 0;
    virtual std::span<const uint8_t> rxFrame() const = 0;
    virtual size_t rxCount() const = 0; // bytes received into the frame
    virtual void clearRxFrame() = 0;    // zero the frame and its count
};
