/*
 * Runs the engine window's diagnosis against a simulated unit and judges it mainly by the requests
 * the simulator recorded, with the message panel and the log as further evidence. Each test
 * chooses a unit code, an adapter and a scenario, writes a key file first if the unit is to be
 * unlocked, and then clicks start. The diagnosis goes on while the test waits in the event loop,
 * so a check comes only after a wait for a telling request or for the end of the run. A second
 * request for the same record serves as the sign that one polling pass is complete.
 */
#include "EngineSimFixture.h"

#include "decode/EngineTexts.h"
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/TestTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTimer>

namespace {

// A Mikas 11 MT unit behind security access with the shipped test algorithm.
constexpr const char* kMikasScenario = R"(
unit 10 mikas
security-code 0123456789ABCDEF test-xor
1A 80 -> 5A 80 01 02 03
21 07 -> 61 07 11 22 33
21 08 -> 61 08 44 55
)";

// A Bosch MP7.0 unit at address 11 that accepts or refuses the timing change.
std::string mp70Scenario(bool acceptTiming)
{
    // A refusal has the form 7F, the refused service, then a reason code. The wildcards let one
    // line answer whatever timing values or memory block number the request carries.
    return std::string("unit 11 mp70\n") + (acceptTiming ? "83 03 * -> C3 03\n" : "83 03 * -> 7F 83 12\n") +
           "1A 80 -> 5A 80 01\n21 01 -> 61 01 10 20 30\n21 03 -> 61 03 01\n23 40 00 ?? 01 -> 63 80\n";
}

} // namespace

class EngineProtocolTest : public EngineSimFixture
{
  protected:
    QTimer boxCloser;

    void SetUp() override
    {
        EngineSimFixture::SetUp();
        // Error boxes are closed as they come up.
        QObject::connect(&boxCloser, &QTimer::timeout, [] {
            // A modal box runs its own event loop, in which this timer still fires; without it a
            // box would hold up the test until somebody closed it. With no box up the pointer is
            // null and the tick does nothing.
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        boxCloser.start(50);
    }

    // Returns right after the click, so callers must wait before they look at requests. The unit
    // code, the adapter and the port mapping are all in place before the diagnosis starts.
    void run(int unitCode, const std::string& scenario)
    {
        Hub().UnitType = unitCode;
        useAdapter(true);
        startSim(SimMode::KLine, scenario);
        makeWindow();
        ecu->show();
        ecu->SpeedButton1Click();
    }

    // Requests after the connection (the wake-up sends a StopCommunication of its own first).
    std::vector<SimRequest> afterConnect()
    {
        // The first 1A 80 marks the end of the connection phase. If it was never sent, the result
        // is empty.
        auto all = sim->requests();
        const auto ident = std::find_if(all.begin(), all.end(), [](const SimRequest& r) {
            return r.payload == std::vector<uint8_t>{0x1A, 0x80};
        });
        return {ident, all.end()};
    }

    // The line holds the unit code, the access code and the algorithm name. Each call replaces the
    // file, and the temporary stream closes it before the method returns.
    void writeKeyFile(const char* line)
    {
        std::ofstream(Hub().ProgramDir + "INI/seedkey.cfg") << line << "\n";
    }
};

TEST_F(EngineProtocolTest, SecurityAccessUnlocksWithTheKeyFileThenPollsBothRecords)
{
    writeKeyFile("31 0123456789ABCDEF test-xor");
    run(31, kMikasScenario);
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x21, 0x08}).size() >= 2;
        },
        testtime::kLongMs))
        << logText();
    EXPECT_EQ(COMPortFunc.SecurityGranted.load(), 1);
    const auto all = sim->requests();
    // Eleven bytes are 27 01, one more byte and the eight bytes of the access code, which is why
    // the comparison below starts at index 3.
    const auto seed = std::find_if(all.begin(), all.end(), [](const SimRequest& r) {
        return r.payload.size() == 11 && r.payload[0] == 0x27 && r.payload[1] == 0x01;
    });
    ASSERT_NE(seed, all.end());
    EXPECT_EQ(std::vector<uint8_t>(seed->payload.begin() + 3, seed->payload.end()),
              (std::vector<uint8_t>{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}));
    EXPECT_FALSE(requestsOf({0x21, 0x07}).empty());
    // The access code never reaches the log in clear.
    const std::string log = logText();
    // These are the last four bytes of the access code. The next two checks want all eight of its
    // bytes masked, and the four bytes of the key sent with 27 02 as well.
    EXPECT_EQ(log.find("89 ab cd ef"), std::string::npos);
    EXPECT_NE(log.find(" ** ** ** ** ** ** ** ** "), std::string::npos) << log;
    EXPECT_NE(log.find("27 02 ** ** ** ** "), std::string::npos) << log;
}

TEST_F(EngineProtocolTest, AWrongKeyIsTriedElevenTimesThenTheDiagnosisEnds)
{
    writeKeyFile("31 FEDCBA9876543210 test-xor");
    run(31, kMikasScenario);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::scaled(20000))) << logText();
    int seeds = 0;
    // Each comparison adds 0 or 1. Seed requests are counted by their first two bytes because
    // requestsOf matches whole payloads and these carry the access code too.
    for (const SimRequest& r : sim->requests())
        seeds += r.payload.size() > 1 && r.payload[0] == 0x27 && r.payload[1] == 0x01;
    EXPECT_EQ(seeds, 11);
    EXPECT_EQ(requestsOf({0x3E}).size(), 2u);
    for (const SimRequest& r : afterConnect())
        EXPECT_NE(r.payload.front(), 0x82);
    // A unit that stays locked is never polled for its records.
    EXPECT_TRUE(requestsOf({0x21, 0x07}).empty());
}

TEST_F(EngineProtocolTest, WithoutAKeyNoSeedIsRequested)
{
    run(31, kMikasScenario);
    // The missing-key message may already have given way to a later one when the panel is looked
    // at, so the end of the diagnosis counts as well.
    ASSERT_TRUE(waitFor([this] { return panel(1) == t(enginetexts::kNoKey) || !ecu->diagnosisRunning(); },
                        testtime::kLongMs));
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    for (const SimRequest& r : afterConnect()) {
        EXPECT_NE(r.payload.front(), 0x27);
        EXPECT_NE(r.payload.front(), 0x82);
    }
}

TEST_F(EngineProtocolTest, TimingChangeAndMemoryBlocksOfTheMp70)
{
    run(4, mp70Scenario(true));
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x21, 0x01}).size() >= 2;
        },
        testtime::kLongMs))
        << logText();
    // Exactly one request after a full pass shows that an accepted timing change is not sent
    // again.
    EXPECT_EQ(requestsOf({0x83, 0x03, 0x00, 0x50, 0x01, 0x14, 0x00}).size(), 1u);
    EXPECT_EQ(panel(1), t(frametexts::kDataReceived));
    for (const SimRequest& r : sim->requests())
        EXPECT_EQ(r.unit, 0x11);

    // "(показать)": the eight memory blocks in block order before the record.
    ecu->ui.CheckBox1->setChecked(true);
    // Clearing after the tick drops the older passes, though the pass under way may still add a
    // record request without its eight blocks.
    sim->clearRecord();
    ASSERT_TRUE(waitFor([this] { return requestsOf({0x21, 0x01}).size() >= 2; }, testtime::kLongMs));
    std::vector<uint8_t> blocks;
    for (const SimRequest& r : sim->requests()) {
        if (r.payload.size() == 5 && r.payload[0] == 0x23)
            blocks.push_back(r.payload[3]);
        // A record request ends the search only once eight blocks are in. If the first 21 01
        // belongs to the pass from before the tick, the loop goes on to the next one.
        if (r.payload == std::vector<uint8_t>{0x21, 0x01} && blocks.size() >= 8)
            break;
    }
    ASSERT_GE(blocks.size(), 8u);
    const std::vector<uint8_t> first(blocks.begin(), blocks.begin() + 8);
    EXPECT_EQ(first, (std::vector<uint8_t>{0x00, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0D}));
    EXPECT_EQ(ecu->Model.MemoryBlock.load() >= 1, true);
}

TEST_F(EngineProtocolTest, ARefusedTimingChangeIsRetriedEveryPass)
{
    run(4, mp70Scenario(false));
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x21, 0x01}).size() >= 2;
        },
        testtime::scaled(20000)))
        << logText();
    // Two passes of eleven tries make 22. The record is still requested after the refusals, so
    // polling does not depend on the timing change.
    EXPECT_GE(requestsOf({0x83, 0x03, 0x00, 0x50, 0x01, 0x14, 0x00}).size(), 22u);
    EXPECT_TRUE(waitFor(
        [this] {
            // The panel changes between the two messages as passes repeat, so either one is
            // accepted.
            return panel(1) == t(enginetexts::kTimingFailed) || panel(1) == t(frametexts::kDataReceived);
        },
        testtime::kLongMs));
}

TEST_F(EngineProtocolTest, WithTheElm327TheSeedRequestCarriesItsFirstEightBytes)
{
    writeKeyFile("31 0123456789ABCDEF test-xor");
    // The steps of run() are spelled out here because run() always selects the K-Line adapter.
    Hub().UnitType = 31;
    useAdapter(false);
    startSim(SimMode::Elm327, kMikasScenario);
    makeWindow();
    ecu->show();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x21, 0x08}).size() >= 2;
        },
        testtime::kLongMs))
        << logText();
    EXPECT_EQ(COMPortFunc.SecurityGranted.load(), 1);
    for (const SimRequest& r : sim->requests()) {
        if (r.payload.size() > 1 && r.payload[0] == 0x27 && r.payload[1] == 0x01) {
            // Over K-Line the same request has eleven bytes; here the last three bytes of the
            // access code are left off, and access is granted all the same.
            EXPECT_EQ(r.payload.size(), 8u);
        }
    }
}
