/*
 * Hands the link changes collected from one answer to the link object, leaving unset ones
 * untouched.
 */
#include "answer/DecodeEffects.h"

bool LinkEffects::empty() const
{
    // Tests whether a value is present, not what it is: Connected holding 0 still counts as a
    // change.
    return !TesterPresentOk && !Connected && !SecurityGranted && !SecurityKey && !TimingChanged &&
           !ExtendedSession && WriteAckAdded == 0 && !WriteAckReset;
}

void LinkEffects::applyTo(LinkFlags& link) const
{
    if (TesterPresentOk)
        link.setTesterPresentOk(*TesterPresentOk);
    if (Connected)
        link.setConnected(*Connected);
    if (SecurityKey)
        link.setSecurityKey(*SecurityKey);
    if (SecurityGranted)
        link.setSecurityGranted(*SecurityGranted);
    if (TimingChanged)
        link.setTimingChanged(*TimingChanged);
    if (ExtendedSession)
        link.setExtendedSession(*ExtendedSession);
    // The reset precedes the additions, so acknowledgements from the same answer survive it.
    if (WriteAckReset)
        link.resetWriteAck();
    for (int i = 0; i < WriteAckAdded; ++i)
        link.addWriteAck();
}
