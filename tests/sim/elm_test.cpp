/*
 * Drives the simulator in its ELM327 mode through a serial port and compares replies as text, with
 * echo, carriage returns and prompt. The fixture gives a test a fresh simulator and an open line,
 * and ask() makes one exchange. Echo, header, bus state and armed faults last from one command to
 * the next, so the order of commands matters. Where a reply is held back or missing, the test
 * writes to the line directly and follows the simulator's own record instead.
 */
#include "sim/Simulator.h"
#include "tests/sim/SimLine.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int Wait = 10000; // ms; reads end as soon as the bytes are there, or the line hangs up

// In an answer, $n copies the request byte at index n, counted from 0: 30 17 06 01 gives 70 17 06
// 01. The first answer of unit 28 has 14 bytes, too many for a single CAN frame.
const char* Units = R"(
unit 10 engine
21 01 -> 61 01 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17
30 ?? 06 ?? -> 70 $1 06 $3
unit 11 other engine
21 01 -> 61 01 11
unit 28 abs
can 7E0 7E8
21 01 -> 61 01 01 02 03 04 05 06 07 08 09 0A 0B 0C
21 02 -> 61 02 AA
)";

class ElmTest : public ::testing::Test
{
  protected:
    void SetUp() override { startWith({}); }

    // Replaces both simulator and line, so echo is on again and header, bus and faults start
    // afresh; a test that calls this must repeat its set-up. The mode is set here whatever the
    // caller passed.
    void startWith(SimOptions options)
    {
        options.mode = SimMode::Elm327;
        sim = std::make_unique<Simulator>(options);
        std::string error;
        ASSERT_TRUE(sim->addScenarioText(Units, &error)) << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        line = std::make_unique<SimLine>();
        ASSERT_TRUE(line->open(sim->slavePath()));
    }

    // One command line and its whole reply up to the prompt.
    std::string ask(const std::string& command)
    {
        // With echo on, the reply begins with the command itself. After a timeout the partial text
        // is returned, so a comparison fails instead of hanging.
        line->write(command + "\r");
        return line->readUntilPrompt(Wait);
    }

    // The program's K-Line set-up: echo goes off after the reset.
    void setUpKLine()
    {
        // Needs a fresh simulator with echo on. ATE0 is still echoed itself; the replies after it
        // are bare.
        EXPECT_EQ(ask("ATPP0CSV68"), "ATPP0CSV68\rOK\r\r>");
        EXPECT_EQ(ask("ATZ"), "ATZ\r\rELM327 v1.5\r\r>");
        EXPECT_EQ(ask("ATE0"), "ATE0\rOK\r\r>");
        EXPECT_EQ(ask("ATAL"), "OK\r\r>");
        EXPECT_EQ(ask("ATS1"), "OK\r\r>");
        EXPECT_EQ(ask("ATSP5"), "OK\r\r>");
        EXPECT_EQ(ask("ATST20"), "OK\r\r>");
    }

    // Members are destroyed in reverse order, so the line goes before the simulator it is
    // connected to.
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<SimLine> line;
};

TEST_F(ElmTest, SetUpDialogueThenFastInitAndARequest)
{
    setUpKLine();
    EXPECT_EQ(ask("ATSH8110F1"), "OK\r\r>");
    EXPECT_EQ(ask("ATFI"), "BUS INIT: ...OK\r\r>");
    EXPECT_EQ(ask("2101"), "61 01 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17\r\r>");
    EXPECT_EQ(ask("30170601"), "70 17 06 01\r\r>");
    std::vector<std::string> expected{"ATPP0CSV68", "ATZ",    "ATE0",       "ATAL", "ATS1",
                                      "ATSP5",      "ATST20", "ATSH8110F1", "ATFI"};
    // The record keeps AT commands and requests apart, and the StartCommunication made by ATFI is
    // not among the requests.
    EXPECT_EQ(sim->commands(), expected);
    auto r = sim->requests();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].unit, 0x10);
    EXPECT_EQ(r[0].payload, (std::vector<uint8_t>{0x21, 0x01}));
}

TEST_F(ElmTest, HeaderSelectsTheUnit)
{
    setUpKLine();
    ask("ATSH8110F1");
    ask("ATFI");
    // The bus stays initialised when the header changes: unit 11 answers without another ATFI, and
    // the absent unit 33 gives NO DATA, not a failed initialisation.
    EXPECT_EQ(ask("ATSH8111F1"), "OK\r\r>");
    EXPECT_EQ(ask("2101"), "61 01 11\r\r>");
    ask("ATSH8133F1");
    EXPECT_EQ(ask("2101"), "NO DATA\r\r>");
}

TEST_F(ElmTest, FirstRequestInitialisesTheBusByItself)
{
    // setUpKLine() expects v1.5 after ATZ, so this test sends its own commands. Without ATFI, the
    // first request carries the BUS INIT text and the second does not.
    startWith([] {
        SimOptions o;
        o.elmVersion = "v2.1";
        return o;
    }());
    EXPECT_EQ(ask("ATZ"), "ATZ\r\rELM327 v2.1\r\r>");
    ask("ATE0");
    ask("ATSP5");
    ask("ATSH8110F1");
    EXPECT_EQ(ask("81"), "BUS INIT: ...OK\rC1 EF 8F\r\r>");
    EXPECT_EQ(ask("81"), "C1 EF 8F\r\r>");
}

TEST_F(ElmTest, FastInitToAMissingUnitFails)
{
    setUpKLine();
    ask("ATSH8133F1");
    EXPECT_EQ(ask("ATFI"), "BUS INIT: ...ERROR\r\r>");
    // The failed ATFI left the bus uninitialised, so the request tries again by itself and fails
    // the same way.
    EXPECT_EQ(ask("2101"), "BUS INIT: ...ERROR\r\r>");
}

TEST_F(ElmTest, SpacesOffHeadersOnAndLongMessages)
{
    setUpKLine();
    ask("ATSH8110F1");
    ask("ATFI");
    ask("ATS0");
    EXPECT_EQ(ask("30170601"), "70170601\r\r>");
    ask("ATS1");
    // The format byte 84 is 80 plus four payload bytes. The seven bytes add up to 213 hex, of
    // which the low byte 13 is the checksum.
    ask("ATH1");
    // Header and checksum as they are on the line: 84 F1 10 70 17 06 01 and their sum.
    EXPECT_EQ(ask("30170601"), "84 F1 10 70 17 06 01 13\r\r>");
    // Takes back the ATAL of the set-up: the 16 digits below are eight data bytes, which are now
    // refused.
    ask("ATNL");
    EXPECT_EQ(ask("2701420123456789"), "?\r\r>");
}

TEST_F(ElmTest, UnknownAndRefusedCommandsGetAQuestionMark)
{
    EXPECT_EQ(ask("ATXYZ"), "ATXYZ\r?\r\r>");
    EXPECT_EQ(ask("HELLO"), "HELLO\r?\r\r>");
    startWith([] {
        SimOptions o;
        o.elmUnsupported = {"PP"};
        return o;
    }());
    EXPECT_EQ(ask("ATPP0CSV68"), "ATPP0CSV68\r?\r\r>");
    EXPECT_EQ(ask("ATZ"), "ATZ\r\rELM327 v1.5\r\r>");
}

TEST_F(ElmTest, EmptyLineRepeatsTheLastCommand)
{
    setUpKLine();
    ask("ATSH8110F1");
    ask("ATFI");
    EXPECT_EQ(ask("2101").substr(0, 5), "61 01");
    EXPECT_EQ(ask("").substr(0, 5), "61 01");
    // Two requests show that the unit was asked again, rather than the old text being repeated.
    EXPECT_EQ(sim->requests().size(), 2u);
}

struct ElmFaultCase
{
    const char* def;
    const char* reply;
};

class ElmFaultTest : public ElmTest, public ::testing::WithParamInterface<ElmFaultCase>
{
};

TEST_P(ElmFaultTest, ReplyShowsTheFaultThenTheNextIsNormal)
{
    setUpKLine();
    ask("ATSH8110F1");
    ask("ATFI");
    // The fault is armed after ATFI, so it meets the request and not the initialisation. The
    // request after it ends in 00 instead of 01, so a late reply to the faulty one could not pass
    // for its answer.
    ASSERT_EQ(sim->control(std::string("fault ") + GetParam().def).substr(0, 2), "ok");
    EXPECT_EQ(ask("30170601"), GetParam().reply);
    EXPECT_EQ(ask("30170600"), "70 17 06 00\r\r>");
}

// Here truncate counts payload bytes: 2 leaves 70 17. Garbage replaces the answer and one of the
// two closing carriage returns, but the prompt still comes.
INSTANTIATE_TEST_SUITE_P(Faults, ElmFaultTest,
                         ::testing::Values(ElmFaultCase{"noanswer", "NO DATA\r\r>"},
                                           ElmFaultCase{"error=\"BUS BUSY\"", "BUS BUSY\r\r>"},
                                           ElmFaultCase{"error", "BUS ERROR\r\r>"},
                                           ElmFaultCase{"error=\"ACT ALERT\"", "ACT ALERT\r\r>"},
                                           ElmFaultCase{"pending", "7F 30 78\r70 17 06 01\r\r>"},
                                           ElmFaultCase{"negative=31", "7F 30 31\r\r>"},
                                           ElmFaultCase{"truncate=2", "70 17\r\r>"},
                                           ElmFaultCase{"badchecksum", "70 17 06 01 <DATA ERROR\r\r>"},
                                           ElmFaultCase{"garbage=\"#~\"", "#~\r>"}));

TEST_F(ElmTest, NoEchoFaultLeavesTheAdapterSilent)
{
    setUpKLine();
    ask("ATSH8110F1");
    sim->control("fault noecho");
    line->write("2101\r");
    // With no reply to read, the simulator's record tells when the request has arrived. No ATFI
    // was sent, yet the next reply lacks the BUS INIT text: the silent request initialised the bus
    // unseen.
    ASSERT_TRUE(sim->waitForRequests(1, Wait));
    EXPECT_EQ(ask("30170600"), "70 17 06 00\r\r>"); // nothing came before this reply
}

// The adapter passes on the answer to the request in front of it: a new request stops what it still had to
// pass on from the unit for the one before.
TEST_F(ElmTest, ANewRequestCutsOffWhatWasStillDueToTheOldOne)
{
    SimOptions options;
    // Leaves five seconds between the pending reply and the answer, in which the new request
    // arrives.
    options.pendingDelayMs = 5000;
    startWith(options);
    setUpKLine();
    ask("ATSH8110F1");
    ask("ATFI");
    sim->control("fault pending always when 21 01");
    line->write("2101\r");
    const std::vector<uint8_t> pending = line->read(9, Wait);
    EXPECT_EQ(std::string(pending.begin(), pending.end()), "7F 21 78\r");
    EXPECT_EQ(ask("30170601"), "70 17 06 01\r\r>");
    // Counts characters, not data bytes: 16 bytes make 47 with their spaces, and two carriage
    // returns and the prompt make 50.
    EXPECT_EQ(sim->stats().superseded,
              std::string("61 01 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17\r\r>").size());
}

TEST_F(ElmTest, ClosedMidExchange)
{
    setUpKLine();
    ask("ATSH8110F1");
    sim->control("fault close");
    line->write("2101\r");
    EXPECT_EQ(line->readUntilPrompt(Wait), "");
    // An empty reply could also be a timeout; hungUp() tells the two apart.
    EXPECT_TRUE(line->hungUp());
}

TEST_F(ElmTest, CanUnitWithSingleAndMultiFrameAnswers)
{
    EXPECT_EQ(ask("ATE0"), "ATE0\rOK\r\r>");
    ask("ATSP6");
    ask("ATSH7E0");
    ask("ATCRA7E8");
    ask("ATCAF1");
    EXPECT_EQ(ask("2102"), "61 02 AA\r\r>");
    // 00E is the length, 14 bytes, split over the frames as 6, 7 and 1.
    EXPECT_EQ(ask("2101"), "00E\r0: 61 01 01 02 03 04\r1: 05 06 07 08 09 0A 0B\r2: 0C\r\r>");
    ask("ATH1");
    EXPECT_EQ(ask("2102"), "7E8 03 61 02 AA\r\r>");
    ask("ATH0");
    // The unit still answers from 7E8, but the receive filter now passes another address, so the
    // adapter reports NO DATA.
    ask("ATCRA7E9");
    EXPECT_EQ(ask("2102"), "NO DATA\r\r>");
}

} // namespace

namespace {

TEST_F(ElmTest, FaultsArmedForStartCommunicationMakeTheFastInitFail)
{
    setUpKLine();
    ask("ATSH8110F1");
    // ATFI sends StartCommunication, 81, which this condition matches. One ATFI uses the fault up,
    // so the next one meets only the fault armed after it.
    sim->control("fault noanswer when 81");
    EXPECT_EQ(ask("ATFI"), "BUS INIT: ...ERROR\r\r>");
    sim->control("fault error=\"BUS BUSY\"");
    EXPECT_EQ(ask("ATFI"), "BUS BUSY\r\r>");
    sim->control("fault pending"); // not a fast-init fault: kept for the next request
    EXPECT_EQ(ask("ATFI"), "BUS INIT: ...OK\r\r>");
    EXPECT_EQ(ask("30170601"), "7F 30 78\r70 17 06 01\r\r>");
}

// The reply to a held wake-up or request stays off the line until the test releases it, and then comes whole.
TEST_F(ElmTest, AHeldReplyComesOnlyOnceReleased)
{
    setUpKLine();
    ask("ATSH8110F1");
    ASSERT_EQ(sim->control("fault hold when 81"), "ok: hold");
    line->write("ATFI\r");
    // A wake-up adds no entry to the requests, so the held count is polled instead. This is also
    // why waitForRequests(1) further down waits for the 30 request.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim->stats().held > 0; }, Wait));
    EXPECT_EQ(sim->control("release"), "ok");
    EXPECT_EQ(line->readUntilPrompt(Wait), "BUS INIT: ...OK\r\r>");

    sim->control("fault hold when 30");
    line->write("30170601\r");
    ASSERT_TRUE(sim->waitForRequests(1, Wait));
    EXPECT_GT(sim->stats().held, 0u);
    sim->control("release");
    EXPECT_EQ(line->readUntilPrompt(Wait), "70 17 06 01\r\r>");
    EXPECT_EQ(ask("30170600"), "70 17 06 00\r\r>");
}

} // namespace
