/*
 * Serves one stored frame through the AnswerLink interface: the getters report its bytes and
 * length, while the setters discard what they are given.
 */
#pragma once

#include "answer/AnswerLink.h"

#include <cstdint>
#include <vector>

// The link object as an answer step sees it: one stored frame, valid, and flags nobody reads.
class FrameLink : public AnswerLink
{
  public:
    using Bytes = std::vector<uint8_t>;

    explicit FrameLink(const Bytes& frame) : frame_(frame) {}
    uint8_t answerValid() const override { return 1; }
    std::span<const uint8_t> rxFrame() const override { return frame_; }
    size_t rxCount() const override { return frame_.size(); }
    // Zeroes the bytes but keeps the length: after a 3-byte frame is cleared, rxCount() is still 3
    // and answerValid() still 1.
    void clearRxFrame() override { frame_.assign(frame_.size(), 0); }
    void setTesterPresentOk(uint8_t) override {}
    void setConnected(uint8_t) override {}
    void setSecurityGranted(uint8_t) override {}
    void setSecurityKey(uint32_t) override {}
    void setTimingChanged(int) override {}
    void setExtendedSession(int) override {}
    void addWriteAck() override {}
    void resetWriteAck() override {}

  protected:
    Bytes frame_;
};
