/*
 * Checks the container that answer fields are read from. It keeps at most 500 bytes, reads past
 * its size give zero, and the multi-byte readers are built on the same rule, so decoders can read
 * a short answer without a length check.
 */
#include "answer/AnswerPayload.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AnswerPayload, ReadsPastTheReceivedEndGiveZero)
{
    AnswerPayload p{0x61, 0x01, 0xAB};
    EXPECT_EQ(p.size(), 3u);
    EXPECT_EQ(p.byte(2), 0xAB);
    EXPECT_EQ(p.byte(3), 0);
    EXPECT_EQ(p.byte(499), 0);
    EXPECT_EQ(p.byte(500), 0);
    EXPECT_EQ(p.byte(100000), 0);
    // A field straddling the end takes the received part only.
    EXPECT_EQ(p.le16(2), 0x00ABu);
    // The one received byte is the high half here, and the missing low half reads as 0.
    EXPECT_EQ(p.be16(2), 0xAB00u);
    EXPECT_EQ(p.le32(400), 0u);
}

TEST(AnswerPayload, ReassignedShorterAnswerDoesNotShowTheOldBytes)
{
    AnswerPayload p{0x61, 0x01, 1, 2, 3, 4, 5};
    p.assign(std::vector<uint8_t>{0x61, 0x01});
    EXPECT_EQ(p.byte(2), 0);
    EXPECT_EQ(p.byte(6), 0);
}

TEST(AnswerPayload, KeepsAtMostItsCapacity)
{
    std::vector<uint8_t> big(800, 0x5A);
    AnswerPayload p(big);
    EXPECT_EQ(p.size(), AnswerPayload::Capacity);
    EXPECT_EQ(p.byte(499), 0x5A);
    EXPECT_EQ(p.byte(500), 0);
}

TEST(AnswerPayload, FieldsInBothByteOrdersAndSigned)
{
    AnswerPayload p{0x61, 0x01, 0x12, 0x34, 0x56, 0x78, 0xFF, 0xF6, 0x80};
    EXPECT_EQ(p.le16(2), 0x3412u);
    EXPECT_EQ(p.be16(2), 0x1234u);
    EXPECT_EQ(p.le32(2), 0x78563412u);
    EXPECT_EQ(p.be32(2), 0x12345678u);
    // 0xFFF6 is 65526, and 65526 - 65536 = -10.
    EXPECT_EQ(p.sbe16(6), -10);
    EXPECT_EQ(p.sle16(6), static_cast<int16_t>(0xF6FF));
    EXPECT_EQ(p.s8(8), -128);
    EXPECT_EQ(p.s8(2), 0x12);
    // High bytes at 0x80 and above assemble without overflow.
    AnswerPayload high{0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(high.be32(0), 0xFFFFFFFFu);
    EXPECT_EQ(AnswerPayload::signExtend(0xFFFFFFFFu, 4), -1);
    // Bit 23 is the sign of a three-byte value: 0x800000 - 0x1000000 = -8388608.
    EXPECT_EQ(AnswerPayload::signExtend(0x800000u, 3), -8388608);
}

TEST(AnswerPayload, Bits)
{
    AnswerPayload p{0x61, 0x01, 0b1000'0010};
    EXPECT_FALSE(p.bit(2, 0));
    EXPECT_TRUE(p.bit(2, 1));
    EXPECT_TRUE(p.bit(2, 7));
    EXPECT_FALSE(p.bit(3, 7));
}
