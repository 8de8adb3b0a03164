/*
 * Passes decoded results from the answer side into the shared link state that the polling thread
 * reads, and hands the received frame back as a bounded view.
 */
#include "engine/EngineLink.h"

#include "link/TCOMPortFunc.h"

#include <algorithm>

void EngineLink::setTesterPresentOk(uint8_t v)
{
    link_.TesterPresentOk = v;
}
void EngineLink::setConnected(uint8_t v)
{
    link_.Connected = v;
}
void EngineLink::setSecurityGranted(uint8_t v)
{
    link_.SecurityGranted = v;
}
void EngineLink::setSecurityKey(uint32_t key)
{
    // The bits survive the signed field: 0xFFFFFFFF is stored as -1, and casting back to uint32_t
    // gives the same key bytes.
    link_.SecurityKey = static_cast<int32_t>(key);
}
void EngineLink::setTimingChanged(int v)
{
    link_.TimingChanged = v;
}
void EngineLink::setExtendedSession(int v)
{
    link_.ExtendedSession = v;
}
void EngineLink::addWriteAck()
{
    ++link_.WriteAckCount;
}
void EngineLink::resetWriteAck()
{
    link_.WriteAckCount = 0;
}

uint8_t EngineLink::answerValid() const
{
    return link_.AnswerValid;
}

std::span<const uint8_t> EngineLink::rxFrame() const
{
    // Spans the whole buffer, so rxCount() tells how much of it was received.
    return {link_.RxFrame.data(), link_.RxFrame.size()};
}

size_t EngineLink::rxCount() const
{
    // Clamped so that a negative or oversized count cannot index outside the frame.
    return static_cast<size_t>(std::clamp(link_.RxCount, 0, TCOMPortFunc::FrameSize));
}

void EngineLink::clearRxFrame()
{
    link_.RxFrame.fill(0);
    link_.RxCount = 0;
}
