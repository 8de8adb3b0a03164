#include "link/AnswerForecast.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using us = std::chrono::microseconds;

constexpr std::array<uint8_t, 6> ReadData{0x82, 0x10, 0xF1, 0x21, 0x01, 0xA5};
constexpr std::array<uint8_t, 6> ReadErrors{0x82, 0x10, 0xF1, 0x18, 0x00, 0x9B};

uint32_t keyOf(const std::array<uint8_t, 6>& r)
{
    return AnswerForecast::key(r.data(), static_cast<int>(r.size()));
}

TEST(AnswerForecast, KnowsOnlyRequestsItSawAnswered)
{
    AnswerForecast f;
    EXPECT_FALSE(f.expect(keyOf(ReadData)));
    f.learn(keyOf(ReadData), us(25'300), 30);
    const auto e = f.expect(keyOf(ReadData));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Gap, us(25'300));
    EXPECT_EQ(e->Bytes, 30);
    EXPECT_FALSE(f.expect(keyOf(ReadErrors)));
    EXPECT_NE(keyOf(ReadData), keyOf(ReadErrors));
}

// The shorter of the last two pauses seen is taken, never one before the echo's end; every few exchanges
// none is given, so that the pause is seen anew.
TEST(AnswerForecast, TakesTheShorterOfTheLastTwoPausesAndSeesThePauseAnewEveryFewExchanges)
{
    AnswerForecast f;
    f.learn(keyOf(ReadData), us(26'000), 30);
    f.learn(keyOf(ReadData), us(31'000), 30); // a late look on a busy machine
    EXPECT_EQ(f.expect(keyOf(ReadData))->Gap, us(26'000));
    f.learn(keyOf(ReadData), us(29'000), 31);
    EXPECT_EQ(f.expect(keyOf(ReadData))->Gap, us(29'000));
    EXPECT_EQ(f.expect(keyOf(ReadData))->Bytes, 31);
    f.learn(keyOf(ReadErrors), us(-300), 8);
    EXPECT_EQ(f.expect(keyOf(ReadErrors))->Gap, us(0));

    AnswerForecast g;
    g.learn(keyOf(ReadData), us(25'000), 30);
    int none = 0;
    for (int i = 0; i < 3 * AnswerForecast::MeasureEvery; ++i)
        none += !g.expect(keyOf(ReadData));
    EXPECT_EQ(none, 3);
}

TEST(AnswerForecast, ForgetsAnAnswerThatWasNoPlainFrameAndMakesRoomForNewRequests)
{
    AnswerForecast f;
    f.learn(keyOf(ReadData), us(25'000), 30);
    f.forget(keyOf(ReadData));
    EXPECT_FALSE(f.expect(keyOf(ReadData)));

    // More requests than it keeps: the oldest learnt goes first, the newest stay.
    for (uint8_t i = 0; i < 12; ++i) {
        const std::array<uint8_t, 6> r{0x82, 0x10, 0xF1, 0x21, i, 0};
        f.learn(keyOf(r), us(20'000 + i), 10 + i);
    }
    const std::array<uint8_t, 6> oldest{0x82, 0x10, 0xF1, 0x21, 0, 0};
    const std::array<uint8_t, 6> newest{0x82, 0x10, 0xF1, 0x21, 11, 0};
    EXPECT_FALSE(f.expect(keyOf(oldest)));
    ASSERT_TRUE(f.expect(keyOf(newest)));
    EXPECT_EQ(f.expect(keyOf(newest))->Bytes, 21);
}

} // namespace
