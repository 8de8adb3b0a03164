// The procedures' plain logic: the answers the polling thread and the filling dialog take from the unit,
// the pause the dialog accepts, and the count of circuits bled in the prescribed order.
#include "answer/DecodeTexts.h"
#include "units/chassis/abs/ABSAnswerCheck.h"
#include "units/chassis/abs/AbsProcedure.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using decodetexts::kOff;
using decodetexts::kOn;

// The outlet valves while the filling dialog is open: one bit each of byte 3, nothing for the window's rows.
TEST(AbsProcedureAnswers, FillingDialogValves)
{
    struct Case
    {
        uint8_t Byte3;
        std::array<const char*, 4> Rows;
    };
    const Case cases[] = {
        {0x02, {kOn, kOff, kOff, kOff}}, {0x08, {kOff, kOn, kOff, kOff}},  {0x20, {kOff, kOff, kOn, kOff}},
        {0x80, {kOff, kOff, kOff, kOn}}, {0x55, {kOff, kOff, kOff, kOff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Byte3));
        const AnswerPayload answer({0x61, 0x04, 0x00, c.Byte3, 0xC0});
        const AbsDecoded open = ABSAnswerCheck::decode(answer, 35, AbsProcedure::kFilling);
        ASSERT_TRUE(open.FillValves);
        for (size_t i = 0; i < c.Rows.size(); ++i)
            EXPECT_STREQ((*open.FillValves)[i], c.Rows[i]) << i;
        EXPECT_TRUE(open.Status.empty());
        const AbsDecoded closed = ABSAnswerCheck::decode(answer, 35, AbsProcedure::kBleeding);
        EXPECT_FALSE(closed.FillValves);
        EXPECT_EQ(closed.Status.size(), 11u);
    }
}

// Routine results and refusals reach the thread as they came; other answers carry neither.
TEST(AbsProcedureAnswers, RoutineResultsAndRefusals)
{
    struct Case
    {
        std::vector<uint8_t> Payload;
        std::optional<uint16_t> Routine;
        std::optional<uint16_t> Refusal;
    };
    const Case cases[] = {
        {{0x73, 0xFB, 0x02, 0x02}, 0x0202, std::nullopt},
        {{0x73, 0xFB, 0x01, 0x08}, 0x0108, std::nullopt},
        {{0x73, 0xFA, 0x01, 0x02}, std::nullopt, std::nullopt},
        {{0x7F, 0x31, 0x22}, std::nullopt, 0x3122},
        {{0x7F, 0x33, 0x12}, std::nullopt, 0x3312},
        {{0x7F, 0x3B, 0x22}, std::nullopt, std::nullopt},
        {{0x71, 0xFB, 0x02}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Payload));
        const AbsDecoded d = ABSAnswerCheck::decode(AnswerPayload(c.Payload), 35, AbsProcedure::kBleeding);
        EXPECT_EQ(d.Routine, c.Routine);
        EXPECT_EQ(d.Refusal, c.Refusal);
    }
}

// The routine's start and stop for each procedure: ABS 9.0 repeats the step's values in its stop, with the
// filling time counted from 20 s; the others stop by naming the routine.
TEST(AbsProcedureLogic, StartAndStopRequests)
{
    using AbsProcedure::Bytes;
    struct Case
    {
        int Code;
        AbsProcedure::Step Step;
        Bytes Start;
        Bytes Stop;
    };
    const AbsProcedure::Step bleeding{AbsProcedure::kBleeding, 3, 5};
    const AbsProcedure::Step filling{AbsProcedure::kFilling, 3, 15};
    const Case cases[] = {
        {35, bleeding, {0x31, 0xFB, 0x02, 0x03, 0xFF, 0x00, 0x05}, {0x31, 0xFB, 0x02, 0x00}},
        {39,
         bleeding,
         {0x31, 0xFB, 0x02, 0x03, 0xFF, 0x00, 0x05},
         {0x31, 0xFB, 0x02, 0x03, 0x00, 0x00, 0x05}},
        {36, filling, {0x31, 0xFB, 0x01, 0xFF, 0x50, 0xFF, 0x0F}, {0x31, 0xFB, 0x01, 0x00}},
        {39, filling, {0x31, 0xFB, 0x01, 0xFF, 0x32, 0xFF, 0x0F}, {0x31, 0xFB, 0x01, 0x00, 0x32, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(AbsProcedure::startRequest(c.Code, c.Step), c.Start);
        EXPECT_EQ(AbsProcedure::stopRequest(c.Code, c.Step), c.Stop);
        const AbsProcedure::Step back =
            AbsProcedure::stepOf(static_cast<uint32_t>(AbsProcedure::startWord(c.Step)));
        EXPECT_EQ(back.Mode, c.Step.Mode);
        EXPECT_EQ(back.First, c.Step.First);
        EXPECT_EQ(back.Second, c.Step.Second);
    }
}

TEST(AbsProcedureLogic, PauseIsAWholeNumberUpTo150)
{
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"15", 15},
        {"150", 150},
        {"0150", 150},
        {"151", std::nullopt},
        {"", std::nullopt},
        {"1a", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, pause] : cases)
        EXPECT_EQ(AbsProcedure::pauseOf(text), pause) << text;
}

// The first circuit always starts the count; the next one in order adds to it; any other circuit ends it.
TEST(AbsProcedureLogic, CircuitsCountedInOrder)
{
    struct Case
    {
        int Stage;
        int Circuit;
        int Next;
    };
    const Case cases[] = {
        {0, 1, 1}, {3, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4},            // in order
        {0, 2, 0}, {1, 3, 0}, {2, 2, 0}, {4, 4, 0}, {4, 5, 0}, {0, 0, 0}, // out of order, or no circuit
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsProcedure::nextStage(c.Stage, c.Circuit), c.Next) << c.Stage << " " << c.Circuit;
}

} // namespace
