// The exchange thread stores over the answer frame only once the answer thread has looked at the answer
// handed over to it, unless that thread waits for the next answer itself or none runs.
#include "link/AnswerHandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Taker = AnswerHandOver::Taker;

struct HandOverCase
{
    const char* name;
    Taker taker;
    bool stored;
    bool waits; // for the answer thread's look
};

const HandOverCase kCases[] = {
    {"AnswerThreadStillToTakeIt", Taker::TakesStored, true, true},
    {"AnswerAlreadyLookedAt", Taker::TakesStored, false, false},
    {"AnswerThreadWaitsForTheNextAnswer", Taker::AwaitsNext, true, false},
    {"NoAnswerThread", Taker::None, true, false},
};

class StoreOverTheFrame : public ::testing::TestWithParam<HandOverCase>
{
};

TEST_P(StoreOverTheFrame, WaitsOnlyForAnAnswerThreadThatIsToTakeTheFrame)
{
    const HandOverCase& c = GetParam();
    AnswerHandOver handOver;
    std::mutex rxLock;
    std::unique_lock lock(rxLock);
    handOver.setTaker(c.taker);
    if (c.stored)
        handOver.stored();
    std::atomic<bool> looked{false};
    // The answer thread gets the lock only once the exchange thread waits, or once it has stored.
    std::jthread answerThread([&] {
        std::lock_guard guard(rxLock);
        looked = true;
        handOver.looked();
    });
    EXPECT_TRUE(handOver.awaitLooked(lock, {}));
    EXPECT_EQ(looked.load(), c.waits);
    lock.unlock(); // for the answer thread's look that comes after
}

INSTANTIATE_TEST_SUITE_P(AnswerHandOver, StoreOverTheFrame, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer thread that ends ends the wait: nothing will look at the frame.
TEST(AnswerHandOver, AnAnswerThreadGoingOffDutyEndsTheWait)
{
    AnswerHandOver handOver;
    std::mutex rxLock;
    std::optional<AnswerHandOver::OnDuty> duty(std::in_place, handOver, rxLock);
    std::unique_lock lock(rxLock);
    handOver.stored();
    std::jthread answerThread([&] { duty.reset(); });
    EXPECT_TRUE(handOver.awaitLooked(lock, {}));
    EXPECT_EQ(handOver.taker(), Taker::None);
}

} // namespace
