#pragma once

#include <cstdint>

// The link-object state the engine answer thread changes. The thread writes it through this interface so
// that decoding does not depend on the link object itself; the link object's adapter implements it.
class LinkFlags
{
  public:
    virtual ~LinkFlags() = default;
    virtual void setTesterPresentOk(uint8_t v) = 0;
    virtual void setConnected(uint8_t v) = 0;
    virtual void setSecurityGranted(uint8_t v) = 0;
    virtual void setSecurityKey(uint32_t key) = 0;
    virtual void setTimingChanged(int v) = 0;
    virtual void setExtendedSession(int v) = 0;
    virtual void addWriteAck() = 0;   // WriteAckCount + 1
    virtual void resetWriteAck() = 0; // WriteAckCount := 0
};
