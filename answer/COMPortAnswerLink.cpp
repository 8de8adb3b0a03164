/*
 * Forwards frame access and flag changes straight to the port object, keeping no copy of its own.
 */
#include "answer/COMPortAnswerLink.h"

#include "link/TCOMPortFunc.h"

COMPortAnswerLink::COMPortAnswerLink(TCOMPortFunc& port) : port_(port) {}

uint8_t COMPortAnswerLink::answerValid() const
{
    return port_.AnswerValid.load();
}

std::span<const uint8_t> COMPortAnswerLink::rxFrame() const
{
    return port_.RxFrame;
}

size_t COMPortAnswerLink::rxCount() const
{
    // A negative count cast to size_t would turn into a huge length, so it is reported as 0.
    return port_.RxCount > 0 ? static_cast<size_t>(port_.RxCount) : 0;
}

void COMPortAnswerLink::clearRxFrame()
{
    port_.RxFrame.fill(0);
    // With the count at 0, EngineAnswerFrame::take answers NotForUs until at least three new bytes
    // are in.
    port_.RxCount = 0;
}

void COMPortAnswerLink::setTesterPresentOk(uint8_t v)
{
    port_.TesterPresentOk = v;
}

void COMPortAnswerLink::setConnected(uint8_t v)
{
    port_.Connected = v;
}

void COMPortAnswerLink::setSecurityGranted(uint8_t v)
{
    port_.SecurityGranted = v;
}

void COMPortAnswerLink::setSecurityKey(uint32_t key)
{
    port_.SecurityKey = static_cast<int32_t>(key);
}

void COMPortAnswerLink::setTimingChanged(int v)
{
    port_.TimingChanged = v;
}

void COMPortAnswerLink::setExtendedSession(int v)
{
    port_.ExtendedSession = v;
}

void COMPortAnswerLink::addWriteAck()
{
    // One atomic step, so increments from two threads cannot overwrite each other.
    port_.WriteAckCount.fetch_add(1);
}

void COMPortAnswerLink::resetWriteAck()
{
    port_.WriteAckCount = 0;
}
