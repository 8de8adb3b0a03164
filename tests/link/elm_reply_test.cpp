/*
 * Checks how an adapter's text reply becomes a binary frame, and how the start of a reply becomes
 * a result code. The rebuild cases share one parameterised test, which compares the returned
 * length, the bytes and the zeros behind them. Expected frames are put together from a four-byte
 * header and the payload.
 */
#include "link/ElmReply.h"
#include "link/TCOMPortFunc.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct RebuildCase
{
    const char* name;
    std::string reply;
    bool canMode;
    Bytes frame;
};

class ElmRebuildTest : public ::testing::TestWithParam<RebuildCase>
{
};

TEST_P(ElmRebuildTest, GivesTheCommonFrame)
{
    std::array<uint8_t, TCOMPortFunc::FrameSize> frame{};
    const int n =
        ElmReply::rebuild(GetParam().reply, 0x10, GetParam().canMode, frame.data(), TCOMPortFunc::FrameSize);
    // Has to end the test on a mismatch: with n at -1, begin() + n below would point before the
    // array.
    ASSERT_EQ(n, static_cast<int>(GetParam().frame.size()));
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + n), GetParam().frame);
    EXPECT_TRUE(std::all_of(frame.begin() + n, frame.end(), [](uint8_t b) { return b == 0; }));
}

Bytes countingFrom(uint8_t first, int n)
{
    Bytes b;
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<uint8_t>(first + i));
    return b;
}

// The payload count goes in the fourth byte and the first stays 0x80, so three bytes give 80 F1 10
// 03.
Bytes header(int m)
{
    return {0x80, 0xF1, 0x10, static_cast<uint8_t>(m)};
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Hex digits inside words count too, but pair only within their line: SEARCHING holds E, A and C,
// so EA is stored, the odd C is dropped and 61 starts afresh. In the long CAN case 00E and the row
// marks leave no bytes, so 6 + 7 = 13 remain.
INSTANTIATE_TEST_SUITE_P(
    Replies, ElmRebuildTest,
    ::testing::Values(
        RebuildCase{"Plain", "61 01 0A\r\r>", false, header(3) + Bytes{0x61, 0x01, 0x0A}},
        RebuildCase{"NoBlanks", "61010A\r\r>", false, header(3) + Bytes{0x61, 0x01, 0x0A}},
        RebuildCase{"Pending", "7F 21 78\r61 01 0A\r\r>", false, header(3) + Bytes{0x61, 0x01, 0x0A}},
        RebuildCase{"TwoPending", "7F 21 78\r7F 21 78\r61 01\r\r>", false, header(2) + Bytes{0x61, 0x01}},
        RebuildCase{"NegativeStays", "7F 21 12\r\r>", false, header(3) + Bytes{0x7F, 0x21, 0x12}},
        RebuildCase{"CanLongLosesFirst", "00E\r0: 61 02 03 04 05 06\r1: 07 08 09 0A 0B 0C 0D\r\r>", true,
                    header(13) + countingFrom(0x61, 1) + Bytes{0x02} + countingFrom(0x03, 11)},
        RebuildCase{"CanSevenKeepsAll", "01 02 03 04 05 06 07\r\r>", true, header(7) + countingFrom(0x01, 7)},
        RebuildCase{"KLineLongKeepsAll", "01 02 03 04 05 06 07 08\r\r>", false,
                    header(8) + countingFrom(0x01, 8)},
        RebuildCase{"NothingConverts", "OK\r\r>", false, header(0)},
        RebuildCase{"WordsPairTheirDigits", "SEARCHING...\r61\r\r>", false, header(2) + Bytes{0xEA, 0x61}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count has to fit in one byte: 255 pairs give 4 + 255 = 259 bytes, while 256 give -1 and
// leave the frame untouched.
TEST(ElmRebuild, TooManyBytesIsNoFrame)
{
    std::string reply;
    for (int i = 0; i < 256; ++i)
        reply += "AB ";
    std::array<uint8_t, TCOMPortFunc::FrameSize> frame{};
    EXPECT_EQ(ElmReply::rebuild(reply, 0x10, false, frame.data(), TCOMPortFunc::FrameSize), -1);
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](uint8_t b) { return b == 0; }));
    reply.resize(255 * 3);
    EXPECT_EQ(ElmReply::rebuild(reply, 0x10, false, frame.data(), TCOMPortFunc::FrameSize), 4 + 255);
    EXPECT_EQ(frame[3], 255);
}

// A reply that opens with no listed word gives elmOk, even when ERROR comes later in it, as after
// BUS INIT.
TEST(ElmClassify, FirstWordTheReplyStartsWith)
{
    const std::pair<std::string, int> cases[] = {
        {"41 0C 1A\r\r>", ElmReply::elmOk},
        {"NO DATA\r\r>", ElmReply::elmNoData},
        {"DATA ERROR\r>", ElmReply::elmDataError},
        {"<DATA ERROR\r>", ElmReply::elmDataErrorMark},
        {"ERR71\r>", ElmReply::elmErr},
        {"?\r\r>", ElmReply::elmUnknownCommand},
        {"OK\r\r>", ElmReply::elmOk},
        {" NO DATA", ElmReply::elmOk}, // compared from the first character
        {"BUS INIT: ...ERROR\r>", ElmReply::elmOk},
    };
    for (const auto& [reply, code] : cases)
        EXPECT_EQ(ElmReply::classify(reply), code) << reply;
}

} // namespace
