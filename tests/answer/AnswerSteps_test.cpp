// What a pass of an answer thread takes, by the event that woke it: pipelined, the answer handed over at
// the start of the next exchange, and never the answer of that exchange which a late pass finds stored.
#include "answer/AnswerSteps.h"
#include "link/MainHub.h"
#include "tests/support/FrameLink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using AnswerSteps::Woken;

constexpr uint8_t kUnit = 0x10;

// The answer frame as the exchange thread leaves it.
class StoredFrame : public FrameLink
{
  public:
    StoredFrame() : FrameLink(Bytes(8, 0)) {}

    // An exchange stores the unit's answer with this payload.
    void store(const Bytes& payload)
    {
        std::lock_guard lock(Hub().RxLock);
        frame_ = {static_cast<uint8_t>(0x80 + payload.size()), 0xF1, kUnit};
        frame_.insert(frame_.end(), payload.begin(), payload.end());
        Hub().HandOver.stored();
    }
};

// The next exchange begins: the answer stored last is handed over.
void handOver()
{
    {
        std::lock_guard lock(Hub().RxLock);
        Hub().HandOver.handedOver();
    }
    Hub().Events.set(EventHub::ExchangeOverEvent);
}

struct PassCase
{
    const char* name;
    int syncDecoding;
    bool nextStoredFirst;            // the pass comes only once the next exchange stored its answer
    std::vector<EventHub::Id> extra; // raised besides
    Woken woken;
    Bytes taken; // the payload the pass decodes; none: the frame is left as it is
};

const PassCase kCases[] = {
    {"PipelinedTakesTheAnswerHandedOver", 0, false, {}, Woken::HandedOver, {0x61, 0x01}},
    {"PipelinedLateLeavesTheNextAnswerForTheNextHandOver",
     0,
     true,
     {EventHub::AnswerReadyEvent},
     Woken::HandedOver,
     {}},
    {"OneByOneTakesTheAnswerOfTheExchange",
     1,
     true,
     {EventHub::AnswerReadyEvent},
     Woken::AnswerIn,
     {0x61, 0x03}},
};

class AnswerPass : public ::testing::TestWithParam<PassCase>
{
  protected:
    void SetUp() override { Hub().Events.resetAll(); }
    void TearDown() override
    {
        Hub().Events.resetAll();
        Hub().SyncDecoding = 0;
    }
};

TEST_P(AnswerPass, TakesTheAnswerItWasWokenFor)
{
    const PassCase& c = GetParam();
    Hub().SyncDecoding = c.syncDecoding;
    StoredFrame link;
    const uint8_t sources[] = {kUnit};
    link.store({0x61, 0x01});
    handOver();
    if (c.nextStoredFirst)
        link.store({0x61, 0x03});
    for (EventHub::Id id : c.extra)
        Hub().Events.set(id);

    const Woken woken = AnswerSteps::waitForAnswer(link, {});
    EXPECT_EQ(woken, c.woken);
    AnswerPayload payload;
    const bool accepted = AnswerSteps::takeAnswer(link, sources, payload, woken);
    ASSERT_EQ(accepted, !c.taken.empty());
    if (accepted) {
        EXPECT_EQ(Bytes(payload.bytes().begin(), payload.bytes().end()), c.taken);
        return;
    }
    // The answer left is taken, whole, at the next hand-over.
    handOver();
    ASSERT_EQ(AnswerSteps::waitForAnswer(link, {}), Woken::HandedOver);
    ASSERT_TRUE(AnswerSteps::takeAnswer(link, sources, payload, Woken::HandedOver));
    EXPECT_EQ(Bytes(payload.bytes().begin(), payload.bytes().end()), (Bytes{0x61, 0x03}));
}

INSTANTIATE_TEST_SUITE_P(AnswerSteps, AnswerPass, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The polling thread waits for a pass while its exchange's answer is in and no hand-over woke one: that
// pass takes the answer, though it was stored after the last hand-over.
TEST(AnswerSteps, AnAwaitedAnswerIsTakenWithoutAHandOver)
{
    Hub().Events.resetAll();
    Hub().SyncDecoding = 0;
    StoredFrame link;
    const uint8_t sources[] = {kUnit};
    handOver();
    Hub().Events.reset(EventHub::ExchangeOverEvent); // taken by an earlier pass
    link.store({0x61, 0x03});
    Hub().Events.set(EventHub::AnswerReadyEvent);
    Hub().Events.set(EventHub::ExchangeDoneEvent);

    const Woken woken = AnswerSteps::waitForAnswer(link, {});
    EXPECT_EQ(woken, Woken::AnswerIn);
    AnswerPayload payload;
    ASSERT_TRUE(AnswerSteps::takeAnswer(link, sources, payload, woken));
    EXPECT_EQ(Bytes(payload.bytes().begin(), payload.bytes().end()), (Bytes{0x61, 0x03}));
    Hub().Events.resetAll();
}

} // namespace
