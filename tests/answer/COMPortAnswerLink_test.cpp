/*
 * Checks the adapter between the answer decoders and the port object. Decoded effects are
 * collected in a LinkEffects and written to the port's fields by applyTo(), while frame, count and
 * validity are read back through the link.
 */
#include "answer/COMPortAnswerLink.h"
#include "answer/DecodeEffects.h"
#include "link/TCOMPortFunc.h"

#include <gtest/gtest.h>

namespace {

TEST(COMPortAnswerLink, EffectsReachTheLinkObject)
{
    TCOMPortFunc port;
    COMPortAnswerLink link(port);
    LinkEffects fx;
    fx.Connected = 1;
    fx.TesterPresentOk = 1;
    fx.SecurityKey = 0xDEADBEEFu;
    fx.SecurityGranted = 1;
    fx.TimingChanged = 1;
    fx.ExtendedSession = 1;
    fx.WriteAckAdded = 2;
    fx.applyTo(link);
    EXPECT_EQ(port.Connected.load(), 1);
    EXPECT_EQ(port.TesterPresentOk.load(), 1);
    // The cast compares the 32 bits as unsigned, since 0xDEADBEEF has its top bit set.
    EXPECT_EQ(static_cast<uint32_t>(port.SecurityKey.load()), 0xDEADBEEFu);
    EXPECT_EQ(port.SecurityGranted.load(), 1);
    EXPECT_EQ(port.TimingChanged.load(), 1);
    EXPECT_EQ(port.ExtendedSession.load(), 1);
    EXPECT_EQ(port.WriteAckCount.load(), 2);

    // Zero is a value to be written here, and the acknowledge count falls from 2 to 0. Connected
    // is not set in this object, so the port keeps its earlier 1.
    LinkEffects refused;
    refused.SecurityGranted = 0;
    refused.TimingChanged = 0;
    refused.ExtendedSession = 0;
    refused.WriteAckReset = true;
    refused.applyTo(link);
    EXPECT_EQ(port.SecurityGranted.load(), 0);
    EXPECT_EQ(port.TimingChanged.load(), 0);
    EXPECT_EQ(port.ExtendedSession.load(), 0);
    EXPECT_EQ(port.WriteAckCount.load(), 0);
    EXPECT_EQ(port.Connected.load(), 1);
}

TEST(COMPortAnswerLink, FrameAndCount)
{
    TCOMPortFunc port;
    COMPortAnswerLink link(port);
    port.RxFrame[0] = 0x82;
    port.RxCount = 6;
    port.AnswerValid = 1;
    EXPECT_EQ(link.answerValid(), 1);
    EXPECT_EQ(link.rxCount(), 6u);
    EXPECT_EQ(link.rxFrame().size(), 500u);
    link.clearRxFrame();
    EXPECT_EQ(port.RxFrame[0], 0);
    EXPECT_EQ(port.RxCount, 0);
    // A negative count must come out as 0, not as a huge unsigned length.
    port.RxCount = -3;
    EXPECT_EQ(link.rxCount(), 0u);
}

} // namespace
