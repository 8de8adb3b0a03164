/*
 * Checks how a raw received frame becomes an AnswerPayload. take() reads the format byte, checks
 * target and source address, and copies the payload without header and checksum, bounded by the
 * claimed length, the received count and the buffer. The result tells a malformed frame (NoFrame)
 * from one of other addresses (NotForUs).
 */
#include "answer/EngineAnswerFrame.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using EngineAnswerFrame::Take;

// Lays the bytes at the start of a zeroed 500-byte buffer. The copy has no bounds check, so a test
// must pass at most 500 bytes.
std::array<uint8_t, 500> frameOf(std::vector<uint8_t> bytes)
{
    std::array<uint8_t, 500> f{};
    std::copy(bytes.begin(), bytes.end(), f.begin());
    return f;
}

TEST(EngineAnswerFrame, ShortFormatTakesItsLengthFromByteZero)
{
    // 0x86 is 0x80 + 6, so six payload bytes follow the three header bytes and 0xAA is the
    // checksum: 3 + 6 + 1 = 10 received.
    auto f = frameOf({0x86, 0xF1, 0x10, 0x61, 0x01, 1, 2, 3, 4, 0xAA});
    AnswerPayload p;
    EXPECT_EQ(EngineAnswerFrame::take(f, 10, p), Take::Accepted);
    EXPECT_EQ(p.size(), 6u);
    EXPECT_EQ(p.sid(), 0x61);
    EXPECT_EQ(p.byte(5), 4);
    EXPECT_EQ(p.byte(6), 0); // the checksum is not payload
}

TEST(EngineAnswerFrame, LongFormatTakesItsLengthFromByteThree)
{
    // The low bits of 0x80 are zero, so byte 3 holds the length, 0x20 = 32, and the payload starts
    // at byte 4. Its last byte is 0x40 + 31 = 0x5F.
    std::vector<uint8_t> bytes{0x80, 0xF1, 0x11, 0x20};
    for (int i = 0; i < 0x20; ++i)
        bytes.push_back(static_cast<uint8_t>(0x40 + i));
    bytes.push_back(0x99);
    auto f = frameOf(bytes);
    AnswerPayload p;
    EXPECT_EQ(EngineAnswerFrame::take(f, bytes.size(), p), Take::Accepted);
    EXPECT_EQ(p.size(), 32u);
    EXPECT_EQ(p.byte(0), 0x40);
    EXPECT_EQ(p.byte(31), 0x5F);
}

TEST(EngineAnswerFrame, OnlyAnswersOfTheEngineUnitToTheTester)
{
    AnswerPayload p;
    EXPECT_EQ(EngineAnswerFrame::take(frameOf({0x82, 0xF1, 0x10, 0x7E, 0x00}), 5, p), Take::Accepted);
    EXPECT_EQ(EngineAnswerFrame::take(frameOf({0x82, 0xF1, 0x11, 0x7E, 0x00}), 5, p), Take::Accepted);
    EXPECT_EQ(EngineAnswerFrame::take(frameOf({0x82, 0xF1, 0x12, 0x7E, 0x00}), 5, p), Take::NotForUs);
    EXPECT_EQ(EngineAnswerFrame::take(frameOf({0x82, 0xF0, 0x10, 0x7E, 0x00}), 5, p), Take::NotForUs);
    EXPECT_EQ(EngineAnswerFrame::take(frameOf({}), 0, p), Take::NotForUs);
    // The second frame had filled p, so a refusal must also clear it.
    EXPECT_TRUE(p.empty());
}

// The payload says which of the unit's addresses sent it; nothing is left of it when a frame is not taken.
TEST(EngineAnswerFrame, PayloadKeepsItsSource)
{
    const uint8_t sources[] = {0xC0, 0xA1};
    AnswerPayload p;
    // The list passed last replaces the default addresses 0x10 and 0x11 used by the calls without
    // it.
    ASSERT_EQ(EngineAnswerFrame::take(frameOf({0x83, 0xF1, 0xA1, 0x61, 0x71, 0x01, 0x00}), 7, p, sources),
              Take::Accepted);
    EXPECT_EQ(p.source(), 0xA1);
    ASSERT_EQ(EngineAnswerFrame::take(frameOf({0x82, 0xF1, 0xC0, 0x61, 0x71, 0x00}), 6, p, sources),
              Take::Accepted);
    EXPECT_EQ(p.source(), 0xC0);
    EXPECT_EQ(EngineAnswerFrame::take(frameOf({0x82, 0xF1, 0xA0, 0x61, 0x71, 0x00}), 6, p, sources),
              Take::NotForUs);
    EXPECT_EQ(p.source(), 0);
    EXPECT_EQ(AnswerPayload({0x61, 0x71}).source(), 0);
}

TEST(EngineAnswerFrame, FormatsWithoutAValidLengthAreNoFrame)
{
    AnswerPayload p;
    // 0x00 and 0x7F lack the top bit, 0xC0 and 0xFF have both top bits set.
    for (uint8_t format : {0x00, 0x7F, 0xC0, 0xFF})
        EXPECT_EQ(EngineAnswerFrame::take(frameOf({format, 0xF1, 0x10, 0x7E}), 4, p), Take::NoFrame)
            << int(format);
    // The long format needs byte 3 for its length, but three received bytes end at byte 2.
    EXPECT_EQ(EngineAnswerFrame::take(frameOf({0x80, 0xF1, 0x10}), 3, p), Take::NoFrame);
}

TEST(EngineAnswerFrame, CopyStopsAtWhatWasReceived)
{
    // The length claims 63 bytes, three arrived.
    auto f = frameOf({0xBF, 0xF1, 0x10, 0x61, 0x01, 0x7D, 0xEE, 0xEE});
    AnswerPayload p;
    // Six received minus three header bytes leave three. The 0xEE bytes lie in the buffer beyond
    // the count and must not be copied.
    EXPECT_EQ(EngineAnswerFrame::take(f, 6, p), Take::Accepted);
    EXPECT_EQ(p.size(), 3u);
    EXPECT_EQ(p.byte(3), 0);
    // 255 claimed in a 500-byte frame with 200 received.
    std::array<uint8_t, 500> big{};
    big.fill(0x33);
    big[0] = 0x80;
    big[1] = 0xF1;
    big[2] = 0x10;
    big[3] = 0xFF;
    EXPECT_EQ(EngineAnswerFrame::take(big, 200, p), Take::Accepted);
    // 200 received minus the four header bytes of the long format.
    EXPECT_EQ(p.size(), 196u);
    // A count larger than the buffer is clamped to the buffer.
    EXPECT_EQ(EngineAnswerFrame::take(std::span<const uint8_t>(big.data(), 10), 5000, p), Take::Accepted);
    // The view is 10 bytes long, so 10 - 4 = 6 remain whatever the count says.
    EXPECT_EQ(p.size(), 6u);
}

} // namespace
