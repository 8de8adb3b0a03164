/*
 * Runs the ELM327 routines of the port object against a simulated adapter and checks both ends:
 * the commands and requests the simulator recorded, and the frame, state fields and log text left
 * in the program. A typical test starts the simulator with a version and a scenario, opens the
 * port, performs the set-up and the fast init, and then exchanges requests. Faults are armed after
 * the connection stands, so that they hit the step under test and not the set-up. Two tests repeat
 * an exchange through the K-Line adapter to compare the answers.
 */
#include "LinkFixture.h"

#include "link/AnswerFrame.h"
#include "link/ElmReply.h"
#include "link/LinkTexts.h"
#include "platform/Clock.h"
#include "tests/support/TestTime.h"

#include <algorithm>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// Both are prefixes of log lines. The bytes follow in lower-case hex with a space after every one,
// the last included, as in "82 10 f1 21 01 ".
const std::string Request(LinkTexts::kLogRequest);
const std::string Answer(LinkTexts::kLogAnswer);

bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The units answer the same request 21 01 differently, 0A 0B against 11 11, so an answer shows
// which unit was addressed.
const char* const TwoUnits = R"(
unit 10 engine
session open
21 01 -> 61 01 0A 0B
21 02 -> 61 02 01 02 03 04 05 06 07 08 09 0A
unit 11 second
session open
21 01 -> 61 01 11 11
)";

class ElmTest : public LinkFixture
{
  protected:
    // The entries of unsupported are command letters without the leading AT: "SP" makes the
    // adapter refuse ATSP5, "SH" the header commands.
    void start(const std::string& version = "v1.5", const std::string& scenario = TwoUnits,
               std::vector<std::string> unsupported = {})
    {
        SimOptions options;
        options.mode = SimMode::Elm327;
        options.elmVersion = version;
        options.elmUnsupported = std::move(unsupported);
        startSim(options, scenario);
        openPort();
    }
    // An ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE. Clearing
    // the record at the end means that commands() and requests() then hold what the test itself
    // caused.
    void connect(uint8_t target = 0x10)
    {
        ASSERT_TRUE(link_.ElmInitKLine());
        ASSERT_TRUE(link_.ElmFastInit(target));
        sim_->clearRecord();
    }
    void arm(const std::string& fault)
    {
        // The simulator reports a fault it does not accept with a text beginning with "error".
        // Searching with rfind from position 0 matches at the start only, and a mistyped fault
        // fails here instead of letting the test run without it.
        ASSERT_EQ(sim_->control("fault " + fault).rfind("error", 0), std::string::npos) << fault;
    }
    // The same exchange through the K-Line adapter, the fixture started afresh.
    void kLineFrame(const std::string& scenario, std::initializer_list<uint8_t> body, Bytes& frame)
    {
        // Ends the ELM327 run in the middle of the test, so the caller must have copied its frame
        // before. The result comes back through a parameter because a function using ASSERT has to
        // return void.
        TearDown();
        SetUp();
        SimOptions options;
        options.mode = SimMode::KLine;
        startSim(options, scenario);
        openPort();
        ASSERT_TRUE(link_.KLineFastInit(0x10));
        frame = exchange(0x10, body).frame;
    }
};

struct SetUpCase
{
    const char* name;
    std::string version;
    int baudIndex;
    Lines commands;
    int fullVersion;
};

class ElmKLineSetUpTest : public ElmTest, public ::testing::WithParamInterface<SetUpCase>
{
};

TEST_P(ElmKLineSetUpTest, SendsTheCommandsInOrder)
{
    // Set before the set-up because the baud command is the first one sent. The index selects its
    // last two digits: 0 gives D0, 1 gives 68, 2 gives 45 and 3 gives 23.
    Live().ElmBaudIndex = GetParam().baudIndex;
    start(GetParam().version);
    EXPECT_TRUE(link_.ElmInitKLine());
    EXPECT_EQ(sim_->commands(), GetParam().commands);
    EXPECT_EQ(link_.Connected, 1);
    EXPECT_EQ(link_.SessionActive, 1);
    EXPECT_EQ(link_.ElmFullVersion, GetParam().fullVersion);
    EXPECT_TRUE(logText().ends_with(std::string(LinkTexts::kLogElmFound))) << logText();
}

// The versions with fullVersion 1 get ATS1 before the protocol command, the other two do not.
// Apart from that and the baud digits the sequences are equal.
INSTANTIATE_TEST_SUITE_P(
    Versions, ElmKLineSetUpTest,
    ::testing::Values(
        SetUpCase{"V15", "v1.5", 1, {"ATPP0CSV68", "ATZ", "ATE0", "ATAL", "ATS1", "ATSP5", "ATST20"}, 1},
        SetUpCase{"V14", "v1.4", 0, {"ATPP0CSVD0", "ATZ", "ATE0", "ATAL", "ATS1", "ATSP5", "ATST20"}, 1},
        SetUpCase{"V21", "v2.1", 3, {"ATPP0CSV23", "ATZ", "ATE0", "ATAL", "ATSP5", "ATST20"}, 0},
        SetUpCase{"V13", "v1.3a", 2, {"ATPP0CSV45", "ATZ", "ATE0", "ATAL", "ATSP5", "ATST20"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElmTest, CanSetUpSendsItsCommandsAndAKLineSetUpLeavesCanMode)
{
    start("v1.5");
    EXPECT_TRUE(link_.ElmInitCan("7E0", "7E8"));
    EXPECT_EQ(sim_->commands(), (Lines{"ATPP0CSV68", "ATZ", "ATE0", "ATSP6", "ATAL", "ATD0", "ATST10",
                                       "ATSH7E0", "ATCRA7E8", "ATSW00", "ATCAF1"}));
    EXPECT_EQ(link_.ElmCanMode, 1);
    EXPECT_EQ(link_.Connected, 1);
    // Runs on the same open port right after the CAN set-up, so the K-Line set-up has to clear the
    // mode itself.
    EXPECT_TRUE(link_.ElmInitKLine());
    EXPECT_EQ(link_.ElmCanMode, 0);
}

TEST_F(ElmTest, CanSetUpWithoutFullVersionSkipsTheLengthByteCommand)
{
    start("v2.1");
    EXPECT_TRUE(link_.ElmInitCan("7E0", "7E8"));
    const Lines sent = sim_->commands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ATD0"), 0);
    // The v1.5 sequence of the test above has eleven commands; without ATD0 ten remain.
    EXPECT_EQ(sent.size(), 10u);
}

TEST_F(ElmTest, CanIdentifiersMustBeThreeHexDigits)
{
    start("v1.5");
    // The identifier becomes part of the ATSH command, where a carriage return would end the
    // command and let the rest run as a second one. The check comes before any traffic, so not
    // even the baud command is recorded.
    EXPECT_FALSE(link_.ElmInitCan("7E0\rATZ", "7E8"));
    EXPECT_FALSE(link_.ElmInitCan("7E", "7E8"));
    EXPECT_EQ(link_.Connected, 0);
    EXPECT_TRUE(sim_->commands().empty());
}

TEST_F(ElmTest, AdapterRefusingTheBaudCommandIsStillSetUp)
{
    // The baud command is the one step whose refusal is merely logged: the set-up goes on and ends
    // connected. Compare the refused protocol command in the next test.
    start("v1.5", TwoUnits, {"PP"});
    EXPECT_TRUE(link_.ElmInitKLine());
    EXPECT_EQ(link_.Connected, 1);
    EXPECT_NE(logText().find(std::string(LinkTexts::kLogBaudCommandFailed)), std::string::npos);
}

TEST_F(ElmTest, RefusedStepEndsTheSetUpWithItsText)
{
    start("v1.5", TwoUnits, {"SP"});
    EXPECT_FALSE(link_.ElmInitKLine());
    EXPECT_EQ(link_.Connected, 0);
    // The failed set-up clears Connected but leaves SessionActive at 1, so the two fields must not
    // be taken for one another.
    EXPECT_EQ(link_.SessionActive, 1);
    EXPECT_TRUE(logText().ends_with(std::string(LinkTexts::kLogProtocolFailed)));
}

struct FastInitCase
{
    const char* name;
    std::string version;
    bool explicitCommand;
};

class ElmFastInitTest : public ElmTest, public ::testing::WithParamInterface<FastInitCase>
{
};

TEST_P(ElmFastInitTest, OpensTheSession)
{
    start(GetParam().version);
    ASSERT_TRUE(link_.ElmInitKLine());
    sim_->clearRecord();
    EXPECT_TRUE(link_.ElmFastInit(0x10));
    EXPECT_EQ(link_.Connected, 1);
    EXPECT_EQ(link_.ElmTarget, 0x10);
    EXPECT_EQ(link_.SessionActive, 1);
    const Lines sent = sim_->commands();
    ASSERT_FALSE(sent.empty());
    // The unit address is the middle byte of the header: 0x10 gives 8110F1, 0x11 gives 8111F1.
    EXPECT_EQ(sent[0], "ATSH8110F1");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ATFI"), GetParam().explicitCommand ? 1 : 0);
    const auto requests = sim_->requests();
    // With ATFI the adapter opens the session itself and no request is recorded. Without it the
    // program sends one request, and that opens the session.
    EXPECT_EQ(requests.size(), GetParam().explicitCommand ? 0u : 1u);
    EXPECT_TRUE(logText().ends_with(std::string(LinkTexts::kLogInitOk)));
}

INSTANTIATE_TEST_SUITE_P(Versions, ElmFastInitTest,
                         ::testing::Values(FastInitCase{"V15", "v1.5", true},
                                           FastInitCase{"V21", "v2.1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElmTest, SilentFastInitFailsWithinItsTimeOut)
{
    start("v1.5");
    ASSERT_TRUE(link_.ElmInitKLine());
    // Armed after the set-up has succeeded, so the silence meets the fast init alone.
    arm("noecho");
    const int64_t began = Clock::nowMs();
    EXPECT_FALSE(link_.ElmFastInit(0x10));
    EXPECT_LT(Clock::nowMs() - began, testtime::scaled(3000));
    EXPECT_EQ(link_.Connected, 0);
    EXPECT_EQ(link_.SessionActive, 1);
    const std::string log = logText();
    EXPECT_NE(log.find(std::string(LinkTexts::kLogNoAnswer)), std::string::npos);
    EXPECT_TRUE(log.ends_with(std::string(LinkTexts::kLogFastInitFailed)));
}

TEST_F(ElmTest, SessionRequestsAreRebuiltIntoAnswerFramesAndLogged)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.end, EventHub::AnswerReadyEvent);
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    // The frame is rebuilt from the adapter's text: 80, then the tester F1 and the unit 10, then
    // the length 04 in a byte of its own and the four payload bytes. No checksum follows.
    EXPECT_EQ(r.frame, (Bytes{0x80, 0xF1, 0x10, 0x04, 0x61, 0x01, 0x0A, 0x0B}));
    EXPECT_EQ(link_.ElmError, ElmReply::elmOk);
    EXPECT_EQ(link_.AnswerValid, 1);
    EXPECT_EQ(link_.EchoOk, 1);
    const Lines lines = logLines();
    // The logged request carries its length in the first byte, 80 plus the two body bytes, whereas
    // the rebuilt answer has a separate length byte.
    EXPECT_TRUE(contains(lines, Request + "82 10 f1 21 01 "));
    EXPECT_TRUE(contains(lines, Answer + "80 f1 10 04 61 01 0a 0b "));
    EXPECT_EQ(sim_->requests().back().payload, (Bytes{0x21, 0x01}));
}

TEST_F(ElmTest, HeaderSwitchAddressesAnotherUnit)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_TRUE(link_.ElmSetHeader(0x11));
    EXPECT_EQ(link_.ElmTarget, 0x11);
    EXPECT_EQ(link_.SessionActive, 1);
    const auto r = exchange(0x11, {0x21, 0x01});
    EXPECT_EQ(r.frame, (Bytes{0x80, 0xF1, 0x11, 0x04, 0x61, 0x01, 0x11, 0x11}));
    EXPECT_EQ(sim_->commands().back(), "ATSH8111F1");
}

TEST_F(ElmTest, RefusedHeaderSwitchKeepsTheUnit)
{
    start("v1.5", TwoUnits, {"SH"});
    ASSERT_TRUE(link_.ElmInitKLine());
    // connect() would fail here, as the fast init sends a header command too and the adapter
    // refuses it. The present unit is therefore entered by hand.
    link_.ElmTarget = 0x10;
    EXPECT_FALSE(link_.ElmSetHeader(0x11));
    EXPECT_EQ(link_.ElmTarget, 0x10);
    EXPECT_EQ(link_.SessionActive, 1);
    EXPECT_EQ(link_.Connected, 1); // a header switch leaves the connection alone
    EXPECT_TRUE(logText().ends_with(std::string(LinkTexts::kLogHeaderFailed)));
}

// A stop while the header command is on the line: the adapter takes it, but its reply is not awaited. The
// header is then unknown, so that a request to the unit before moves it back first instead of going out to
// the unit the adapter now addresses.
TEST_F(ElmTest, StoppedHeaderSwitchLeavesTheHeaderUnknown)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    std::stop_source stop;
    // The stop is requested before the call, so the wait for the reply ends at once although the
    // command still goes out.
    stop.request_stop();
    EXPECT_FALSE(link_.ElmSetHeader(0x11, stop.get_token()));
    link_.PurgePort(); // once the command's exchange has ended
    ASSERT_TRUE(contains(sim_->commands(), "ATSH8111F1"));
    EXPECT_EQ(link_.ElmTarget, TCOMPortFunc::UnknownHeader);
}

TEST_F(ElmTest, SameAnswerGivesTheSameFrameOnBothAdapters)
{
    // With long-frames the K-Line answer must have its length in a separate byte like the rebuilt
    // one: 80 F1 10 05 and five payload bytes. That makes nine bytes for the ELM327 and ten for
    // K-Line with its checksum.
    const std::string scenario = "unit 10\nsession open\nlong-frames\n21 01 -> 61 01 0A 0B 0C\n";
    start("v1.5", scenario);
    ASSERT_NO_FATAL_FAILURE(connect());
    const Bytes elm = exchange(0x10, {0x21, 0x01}).frame;
    Bytes kLine;
    ASSERT_NO_FATAL_FAILURE(kLineFrame(scenario, {0x21, 0x01}, kLine));
    ASSERT_EQ(kLine.size(), elm.size() + 1); // the K-Line frame keeps its checksum
    EXPECT_EQ(Bytes(kLine.begin(), kLine.end() - 1), elm);
}

TEST_F(ElmTest, DecodersSeeTheSamePayloadOnBothAdapters)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    const Bytes elm = exchange(0x10, {0x21, 0x02}).frame;
    Bytes kLine;
    ASSERT_NO_FATAL_FAILURE(kLineFrame(TwoUnits, {0x21, 0x02}, kLine));
    const auto a = AnswerFrame::read(elm.data(), static_cast<int>(elm.size()));
    const auto b = AnswerFrame::read(kLine.data(), static_cast<int>(kLine.size()));
    ASSERT_TRUE(a && b);
    // The two frames may differ in header layout, so each payload is cut out with the start and
    // length read from its own frame. Index 2 holds the answering unit in both.
    EXPECT_EQ(Bytes(elm.begin() + a->PayloadStart, elm.begin() + a->PayloadStart + a->Length),
              Bytes(kLine.begin() + b->PayloadStart, kLine.begin() + b->PayloadStart + b->Length));
    EXPECT_EQ(elm[2], kLine[2]);
}

struct WordCase
{
    std::string word;
    int code;
};

class ElmErrorWordTest : public ElmTest, public ::testing::WithParamInterface<WordCase>
{
};

TEST_P(ElmErrorWordTest, YieldsItsCodeAndCountsAsNoData)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    // A good exchange first proves that the count starts at 0, so the 1 seen below comes from the
    // error word.
    exchange(0x10, {0x21, 0x01});
    ASSERT_EQ(link_.NoDataCount, 0);
    arm("error=\"" + GetParam().word + "\"");
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(link_.ElmError, GetParam().code);
    EXPECT_EQ(link_.NoDataCount, 1);
    // The adapter did reply, so the answer counts as valid although it holds words instead of a
    // frame. Code that uses it has to look at ElmError or let AnswerFrame::read reject it.
    EXPECT_EQ(link_.AnswerValid, 1);
    EXPECT_EQ(r.end, EventHub::AnswerReadyEvent);
    const std::string stored(r.frame.begin(), r.frame.end());
    EXPECT_TRUE(stored.starts_with(GetParam().word)) << stored;
    EXPECT_FALSE(AnswerFrame::read(r.frame.data(), static_cast<int>(r.frame.size())));
    // The adapter's words, without the line ends and the prompt of its reply.
    EXPECT_TRUE(contains(logLines(), Answer + GetParam().word));
}

// Words that differ by a leading '<' have codes of their own, while the spellings ALLERT and ALERT
// share one. The cases keep gtest's numbers as names, since a test name cannot hold blanks or
// signs such as '?'.
INSTANTIATE_TEST_SUITE_P(
    Words, ElmErrorWordTest,
    ::testing::Values(WordCase{"BUFFER FULL", 2}, WordCase{"BUS BUSY", 3}, WordCase{"BUS ERROR", 4},
                      WordCase{"CAN ERROR", 5}, WordCase{"FB ERROR", 6}, WordCase{"DATA ERROR", 7},
                      WordCase{"<DATA ERROR", 8}, WordCase{"<RX ERROR", 9}, WordCase{"UNABLE TO CONNECT", 10},
                      WordCase{"?", 11}, WordCase{"ACT ALLERT", 12}, WordCase{"ACT ALERT", 12},
                      WordCase{"LP ALLERT", 13}, WordCase{"LP ALERT", 13}, WordCase{"LV RESET", 14},
                      WordCase{"STOPPED", 15}, WordCase{"ERR94", 16}, WordCase{"NO DATA", 1}));

TEST_F(ElmTest, NoDataCountsUntilAnAnswerComes)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    // The fault wears off after three requests. The fourth exchange gets the real answer, which
    // must set the count back from 3 to 0.
    arm("noanswer count 3");
    for (int i = 1; i <= 3; ++i) {
        const auto r = exchange(0x10, {0x21, 0x01});
        EXPECT_EQ(link_.ElmError, ElmReply::elmNoData);
        EXPECT_EQ(link_.NoDataCount, i);
        EXPECT_EQ(link_.AnswerValid, 1);
        EXPECT_TRUE(std::string(r.frame.begin(), r.frame.end()).starts_with("NO DATA"));
    }
    EXPECT_TRUE(contains(logLines(), Answer + "NO DATA"));
    exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(link_.ElmError, ElmReply::elmOk);
    EXPECT_EQ(link_.NoDataCount, 0);
}

TEST_F(ElmTest, PendingAnswersAreDropped)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    // The simulator sends two pending answers ahead of the real one. The stored frame must be the
    // final answer, with nothing of the other two in it.
    arm("pending=2 when 21 01");
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(r.frame, (Bytes{0x80, 0xF1, 0x10, 0x04, 0x61, 0x01, 0x0A, 0x0B}));
}

TEST_F(ElmTest, SilentAdapterEndsTheExchangeWithinItsTimeOut)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    // Leaves a valid answer behind, so the zeros checked below must come from the silent exchange.
    exchange(0x10, {0x21, 0x01});
    arm("noecho");
    const int64_t began = Clock::nowMs();
    const auto r = exchange(0x10, {0x21, 0x01});
    EXPECT_LT(Clock::nowMs() - began, testtime::scaled(2000));
    EXPECT_EQ(r.done, EventHub::Wait::Signalled);
    // Silence differs from a NO DATA reply: there AnswerValid is 1, here it is 0 as nothing came.
    // NoDataCount rises in both cases.
    EXPECT_EQ(link_.AnswerValid, 0);
    EXPECT_EQ(link_.AnswerReceived, 0);
    EXPECT_EQ(link_.NoDataCount, 1);
    // contains() compares whole lines and the split lines have lost their line end, so the last
    // character of the constant is cut off first.
    EXPECT_TRUE(contains(logLines(),
                         std::string(LinkTexts::kLogNoAnswer.substr(0, LinkTexts::kLogNoAnswer.size() - 1))));
}

TEST_F(ElmTest, UnpluggedAdapterNeverHoldsTheRoutines)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_NO_FATAL_FAILURE(unplug());
    // The limit covers both calls below together, so neither may wait long for a device that is
    // gone.
    const int64_t began = Clock::nowMs();
    EXPECT_FALSE(link_.ElmSetHeader(0x11));
    EXPECT_EQ(link_.ElmTarget, TCOMPortFunc::UnknownHeader); // whether it took the header is not known
    EXPECT_FALSE(link_.ElmEndSession());
    EXPECT_LT(Clock::nowMs() - began, testtime::scaled(3000));
    const std::string log = logText();
    EXPECT_NE(log.find(std::string(LinkTexts::kLogHeaderFailed)), std::string::npos);
    EXPECT_TRUE(log.ends_with(std::string(LinkTexts::kLogEndSessionFailed)));
}

TEST_F(ElmTest, EndSessionResetsTheAdapter)
{
    start();
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_TRUE(link_.ElmEndSession());
    EXPECT_EQ(sim_->commands().back(), "ATZ");
    // Ending the session resets the adapter but leaves SessionActive at 1, as the failed set-up
    // and the header switch do.
    EXPECT_EQ(link_.SessionActive, 1);
}

TEST_F(ElmTest, CanRepliesLoseTheirLengthLineOnlyWhenLong)
{
    const std::string scenario = "unit 10\ncan 7E0 7E8\nsession open\n21 01 -> 61 01 0A 0B\n"
                                 "21 02 -> 61 02 01 02 03 04 05 06 07 08 09 0A\n";
    start("v1.5", scenario);
    ASSERT_TRUE(link_.ElmInitCan("7E0", "7E8"));
    // The CAN set-up is given identifiers and no unit number, so the unit is entered by hand
    // before the exchanges.
    link_.ElmTarget = 0x10;
    const auto shortReply = exchange(0x10, {0x21, 0x01});
    EXPECT_EQ(shortReply.frame, (Bytes{0x80, 0xF1, 0x10, 0x04, 0x61, 0x01, 0x0A, 0x0B}));
    const auto longReply = exchange(0x10, {0x21, 0x02});
    // Twelve payload bytes do not fit into one CAN frame, so the adapter puts a line with the
    // length in front of them. That line must not end up in the payload, and the length byte must
    // be 0x0C. The four-byte reply above has no such line and must lose nothing.
    EXPECT_EQ(longReply.frame, (Bytes{0x80, 0xF1, 0x10, 0x0C, 0x61, 0x02, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                      0x07, 0x08, 0x09, 0x0A}));
}

} // namespace
