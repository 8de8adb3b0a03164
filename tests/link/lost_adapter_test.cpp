// Faults that must never hold a requester or lose an answer: a vanished adapter, an exchange that ends
// with nothing to decode, a purge asked for while an exchange is on the line.
#include "LinkFixture.h"

#include "link/AnswerFrame.h"
#include "link/LinkTexts.h"
#include "platform/Clock.h"

#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

class LostAdapterTest : public LinkFixture, public ::testing::WithParamInterface<SimMode>
{
  protected:
    bool kLine() const { return GetParam() == SimMode::KLine; }

    void start(int p2Ms = 25)
    {
        SimOptions options;
        options.mode = GetParam();
        options.p2Ms = p2Ms;
        options.linkPath = folder_.filePath("ttyADAPTER").toStdString();
        startSim(options, EngineScenario);
        openPort();
    }
    void connect()
    {
        if (kLine()) {
            ASSERT_TRUE(link_.KLineFastInit(0x10));
        } else {
            ASSERT_TRUE(link_.ElmInitKLine());
            ASSERT_TRUE(link_.ElmFastInit(0x10));
        }
        sim_->clearRecord();
    }
    void submit(std::initializer_list<uint8_t> body)
    {
        link_.RequestBody.fill(0);
        std::copy(body.begin(), body.end(), link_.RequestBody.begin());
        ASSERT_TRUE(link_.BuildRequest(0x10, 0, static_cast<int>(body.size())));
    }
    int boxesCaptioned(std::string_view caption) const
    {
        int n = 0;
        for (const Box& b : boxes())
            n += b.caption == caption ? 1 : 0;
        return n;
    }
};

// Unplugged: every exchange ends at once, the device is reported gone, the user is told once. The port
// is opened again by its path once the adapter is back, and a new fault is told again.
TEST_P(LostAdapterTest, VanishedDeviceIsToldOnceAndReopenedByItsPath)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_FALSE(link_.DeviceLost());
    ASSERT_NO_FATAL_FAILURE(unplug());
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(exchange(0x10, {0x21, 0x01}).done, EventHub::Wait::Signalled) << "exchange " << i;
    EXPECT_TRUE(link_.DeviceLost());
    EXPECT_FALSE(link_.ReopenPort({})); // still away
    EXPECT_FALSE(link_.PortOpen());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, LinkTexts::kCaption011);

    ASSERT_NO_FATAL_FAILURE(replug());
    ASSERT_TRUE(link_.ReopenPort({})) << link_.PortStatus();
    EXPECT_FALSE(link_.DeviceLost());
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_GT(exchange(0x10, {0x21, 0x01}).frame.size(), 3u);
    EXPECT_EQ(boxes().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(unplug());
    exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(boxesCaptioned(LinkTexts::kCaption011), 2);
}

// A purge asked for while an exchange is on the line lets that exchange end first: its answer, still
// to come, is stored whole.
TEST_P(LostAdapterTest, PurgeWaitsForTheExchangeOnTheLine)
{
    start(200);
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_NO_FATAL_FAILURE(submit({0x21, 0x01}));
    link_.PurgePort();
    EXPECT_TRUE(Hub().Events.isSet(EventHub::AnswerReadyEvent));
    const Bytes frame = rxFrame();
    const auto header = AnswerFrame::read(frame.data(), static_cast<int>(frame.size()));
    ASSERT_TRUE(header.has_value());
    const auto payload = frame.begin() + header->PayloadStart;
    EXPECT_EQ(Bytes(payload, payload + header->Length), (Bytes{0x61, 0x01, 0x0A, 0x0B}));
}

INSTANTIATE_TEST_SUITE_P(Link, LostAdapterTest, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) {
                             return std::string(info.param == SimMode::KLine ? "KLine" : "Elm327");
                         });

// In a session, an exchange that stores nothing raises AnswerProcessedEvent in place of AnswerReadyEvent;
// a requester waiting for the answer wakes on it all the same, long before the guard.
class EndOfExchangeTest : public LinkFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(EndOfExchangeTest, AnswerWaitWakesWhateverTheOutcome)
{
    SimOptions options;
    startSim(options, EngineScenario);
    openPort();
    ASSERT_TRUE(link_.KLineFastInit(0x10));
    ASSERT_EQ(sim_->control(std::string("fault ") + GetParam()).rfind("ok", 0), 0u);
    link_.RequestBody.fill(0);
    link_.RequestBody[0] = 0x1A;
    link_.RequestBody[1] = 0x80;
    ASSERT_TRUE(link_.BuildRequest(0x10, 0, 2));
    EXPECT_EQ(link_.WaitAnswer(EventHub::AnswerReadyEvent), EventHub::Wait::Signalled);
    EXPECT_EQ(link_.EndSetupExchange(), EventHub::Wait::Signalled);
    EXPECT_EQ(link_.AnswerReceived, 0);
}

INSTANTIATE_TEST_SUITE_P(Link, EndOfExchangeTest, ::testing::Values("wrongecho", "noecho"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
