/*
 * Adapter that lets the answer steps and the decoded effects reach a TCOMPortFunc through the
 * AnswerLink and LinkFlags interfaces, without its users including the port's header.
 */
#pragma once

#include "answer/AnswerLink.h"

class TCOMPortFunc;

// The engine answer thread's view of the link object.
class COMPortAnswerLink : public AnswerLink
{
  public:
    explicit COMPortAnswerLink(TCOMPortFunc& port);

    uint8_t answerValid() const override;
    std::span<const uint8_t> rxFrame() const override;
    size_t rxCount() const override;
    void clearRxFrame() override;

    void setTesterPresentOk(uint8_t v) override;
    void setConnected(uint8_t v) override;
    void setSecurityGranted(uint8_t v) override;
    void setSecurityKey(uint32_t key) override;
    void setTimingChanged(int v) override;
    void setExtendedSession(int v) override;
    void addWriteAck() override;
    void resetWriteAck() override;

  private:
    // Held by reference and not owned: the port must outlive this object.
    TCOMPortFunc& port_;
};
