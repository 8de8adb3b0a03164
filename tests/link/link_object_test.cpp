/*
 * Exercises the link layer with no adapter attached: laying out requests, turning bytes into hex
 * text and back, finding the payload in an answer, composing log lines, failing to open a port,
 * and holding the link for one owner at a time. The table-driven tests pair an input with the
 * exact bytes or text expected. COMPortFunc, Live() and Hub() are shared between tests, so a test
 * that changes a Live() setting sets it again before it ends. The request layout test needs the
 * port closed, because it expects BuildRequest to return false.
 */
#include "link/AnswerFrame.h"
#include "link/LinkLog.h"
#include "link/LinkOwner.h"
#include "link/LinkTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "tests/support/ProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// n is passed to BuildRequest apart from body, so a row can ask for more bytes than its body
// holds. frame includes the zero that follows the request, while txLength leaves it out: "81\r"
// takes four bytes in frame but has a txLength of 3.
struct RequestCase
{
    const char* name;
    bool kLine;
    Bytes body;
    int n;
    Bytes frame; // the first bytes of TxFrame
    int txLength;
};

Bytes repeat(uint8_t b, int n)
{
    // Parentheses pick the constructor that takes a count and a value; braces would treat the two
    // as a list of elements.
    return Bytes(static_cast<size_t>(n), b);
}

// Works out the expected frame without using BuildRequest. Target 0x10 with body 21 01 gives 82 10
// F1 21 01, whose sum 0x1A5 keeps only its low byte, so the checksum is A5. The length is added to
// 0x80 in the first byte, so a body of 25 bytes starts with 0x99.
Bytes kLineFrame(uint8_t target, const Bytes& body)
{
    Bytes f{static_cast<uint8_t>(0x80 + body.size()), target, 0xF1};
    f.insert(f.end(), body.begin(), body.end());
    uint8_t sum = 0;
    for (uint8_t b : f)
        sum = static_cast<uint8_t>(sum + b);
    f.push_back(sum);
    f.push_back(0); // nothing after the checksum
    return f;
}

std::string repeatText(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

Bytes text(const std::string& s)
{
    // The closing zero makes the comparison cover the terminator as well as the characters.
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

class BuildRequestTest : public ::testing::TestWithParam<RequestCase>
{
  protected:
    // The Elm rows clear this shared setting; doing the reset here means it happens even when a
    // check in the body fails.
    void TearDown() override { Live().KLineAdapter = true; }
};

TEST_P(BuildRequestTest, LaysOutTheFrameForTheAdapter)
{
    const RequestCase& c = GetParam();
    Live().KLineAdapter = c.kLine;
    COMPortFunc.RequestBody.fill(0);
    std::copy(c.body.begin(), c.body.end(), COMPortFunc.RequestBody.begin());
    // No port is open: the request is laid out but not sent.
    EXPECT_FALSE(COMPortFunc.BuildRequest(0x10, 0, c.n));
    // Only as many bytes as the row lists are compared. TxFrame outlives a row: StartCommKLine
    // puts 0x81 at index 3, where StartCommElm then expects its closing zero, so BuildRequest has
    // to end the text itself.
    const Bytes got(COMPortFunc.TxFrame.begin(),
                    COMPortFunc.TxFrame.begin() + static_cast<long>(c.frame.size()));
    EXPECT_EQ(got, c.frame);
    EXPECT_EQ(COMPortFunc.TxLength, c.txLength);
}

// The K-line layout adds three header bytes and a checksum, so 25 body bytes make 29. Elm text
// takes two characters a byte and a carriage return, so 25 make 51. The last row asks for 30 bytes
// and expects the 25-byte frame, so the cut has to reach the format byte and the checksum too.
INSTANTIATE_TEST_SUITE_P(
    Requests, BuildRequestTest,
    ::testing::Values(
        RequestCase{"StartCommKLine", true, {0x81}, 1, {0x81, 0x10, 0xF1, 0x81, 0x03, 0x00}, 5},
        RequestCase{"StartCommElm", false, {0x81}, 1, text("81\r"), 3},
        RequestCase{"ReadDataKLine", true, {0x21, 0x01}, 2, kLineFrame(0x10, {0x21, 0x01}), 6},
        RequestCase{"LowercaseNeverElm", false, {0x3B, 0xAF, 0x0C}, 3, text("3BAF0C\r"), 7},
        RequestCase{"LongestKLine", true, repeat(0x55, 25), 25, kLineFrame(0x10, repeat(0x55, 25)), 29},
        RequestCase{"LongestElm", false, repeat(0xA5, 25), 25, text(repeatText("A5", 25) + "\r"), 51},
        RequestCase{"TooLongIsCutKLine", true, repeat(0x55, 25), 30, kLineFrame(0x10, repeat(0x55, 25)), 29}),
    [](const auto& info) { return std::string(info.param.name); });

// The second argument is the wake-up low time: zero falls back to TiniL, while 27 wins over the
// setting of 31.
TEST(BuildRequest, WakeupLowTimeComesFromTheSettingsWhenZero)
{
    Live().TiniL = 31;
    COMPortFunc.BuildRequest(0x10, 0, 1);
    EXPECT_EQ(COMPortFunc.WakeupLowMs, 31);
    COMPortFunc.BuildRequest(0x10, 27, 1);
    EXPECT_EQ(COMPortFunc.WakeupLowMs, 27);
    Live().TiniL = 25;
}

// The last argument differs between the writers. BytesToHexSpaced and BytesToHex take the index of
// the last byte, so 1 writes two bytes and 0 writes one; PayloadToHex takes a count, so 2 writes
// two. The result counts characters without the terminator: three a byte when spaced, otherwise
// two. Spaced text is lower case, the rest upper case.
TEST(HexText, WritersFollowTheirFormats)
{
    const uint8_t bytes[] = {0x81, 0x10};
    char spaced[8] = {};
    EXPECT_EQ(TCOMPortFunc::BytesToHexSpaced(bytes, spaced, 1), 6);
    EXPECT_STREQ(spaced, "81 10 ");

    const uint8_t other[] = {0x0A, 0xFF};
    char upper[8] = {};
    EXPECT_EQ(TCOMPortFunc::BytesToHex(other, upper, 1), 4);
    EXPECT_STREQ(upper, "0AFF");
    char one[4] = {};
    EXPECT_EQ(TCOMPortFunc::BytesToHex(other + 1, one, 0), 2);
    EXPECT_STREQ(one, "FF");

    char payload[8] = {};
    EXPECT_EQ(TCOMPortFunc::PayloadToHex(other, payload, 2), 4);
    EXPECT_STREQ(payload, "0AFF");
    char spacedUpper[8] = {};
    TCOMPortFunc::BytesToHexSpaced(other, spacedUpper, 1);
    EXPECT_STREQ(spacedUpper, "0a ff ");
}

TEST(HexText, DigitValues)
{
    // The rejected characters include neighbours of the accepted ranges: '/' comes just before '0'
    // in ASCII, and 'G' and 'g' just after 'F' and 'f'.
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'F', 15}, {'a', 10},  {'f', 15},
                                          {'G', -1}, {'g', -1}, {' ', -1}, {'>', -1}, {'\0', -1}, {'/', -1}};
    for (const auto& [ch, value] : cases)
        EXPECT_EQ(TCOMPortFunc::HexDigitValue(ch), value) << "character code " << int(ch);
}

struct ReadCase
{
    std::string text;
    Bytes bytes;
};

TEST(HexText, ReaderPairsNeighbouringDigitsOnly)
{
    // The literal with the embedded zero is split because \034 would be read as a single octal
    // escape. Its explicit size of 5 keeps the digits after the zero in the string, so the reader
    // really has something to stop before.
    const ReadCase cases[] = {
        {"A 12", {0x12}},
        {"", {}},
        {"41 0C 1A\r\r>", {0x41, 0x0C, 0x1A}},
        {"410C1A\r\r>", {0x41, 0x0C, 0x1A}},
        {"NO DATA\r\r>", {0xDA}}, // "DA" of DATA pairs, as the adapter's words do
        {"7f 21 78", {0x7F, 0x21, 0x78}},
        {"1 2 3", {}},
        {"ABC", {0xAB}}, // a digit without a neighbour is skipped
        {std::string("12\0"
                     "34",
                     5),
         {0x12}}, // the text ends at its zero
    };
    for (const ReadCase& c : cases) {
        uint8_t out[16];
        // With this filler in place, a zero found at out[n] must have been written by the reader.
        std::fill(std::begin(out), std::end(out), 0xEE);
        const int n = TCOMPortFunc::HexToBytesCount(c.text, out, sizeof out);
        EXPECT_EQ(Bytes(out, out + n), c.bytes) << c.text;
        EXPECT_EQ(out[n], 0) << "a zero byte follows the bytes of \"" << c.text << '"';
    }
}

TEST(HexText, ReaderNeverWritesPastItsRoom)
{
    uint8_t out[4] = {1, 1, 1, 1};
    uint8_t guard = 0x5A;
    // The room includes the closing zero, so four bytes hold three values. The result counts all
    // five pairs in the text, so it can exceed the number of bytes stored.
    const int n = TCOMPortFunc::HexToBytesCount("11 22 33 44 55", out, sizeof out);
    EXPECT_EQ(n, 5); // the caller sees that the text held more than the room
    // The extra parentheses keep the commas of the brace list from splitting the macro's
    // arguments.
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x11, 0x22, 0x33, 0x00}));
    EXPECT_EQ(guard, 0x5A);
    uint8_t two[2];
    TCOMPortFunc::HexToBytes("AB CD", two, sizeof two);
    EXPECT_EQ(Bytes(two, two + 2), (Bytes{0xAB, 0x00}));
}

struct FrameCase
{
    const char* name;
    Bytes bytes;
    bool isFrame;
    int payloadStart;
    int length;
    int lineLength;
    int logged;
};

// With 0x83 the first byte carries the length and the payload starts at 3; with 0x80 the fourth
// byte carries it and the payload starts at 4. Length and loggedLength stop at what came, while
// lineLength is the whole claimed frame with its checksum: 0x85 with four bytes present gives 1, 4
// and 3 + 5 + 1 = 9.
TEST(AnswerFrame, HeaderRulesAreBoundedByWhatCame)
{
    const FrameCase cases[] = {
        {"format byte length", {0x83, 0xF1, 0x10, 0xC1, 0xEF, 0x8F, 0x4F}, true, 3, 3, 7, 6},
        {"length byte", {0x80, 0xF1, 0x10, 0x02, 0x61, 0x01, 0xE5}, true, 4, 2, 7, 6},
        {"cut short", {0x85, 0xF1, 0x10, 0x61}, true, 3, 1, 9, 4},
        {"length byte not yet there", {0x80, 0xF1, 0x10}, false, 0, 0, 0, 3},
        {"below 0x80", {0x7C, 0xF1, 0x10, 0x00}, false, 0, 0, 0, 0},
        {"above 0xBF", {0xC1, 0xEF, 0x8F}, false, 0, 0, 0, 0},
        {"nothing", {}, false, 0, 0, 0, 0},
        {"claims more than came", {0x80, 0xF1, 0x10, 0xFF, 0x61}, true, 4, 1, 260, 5},
    };
    for (const FrameCase& c : cases) {
        const int n = static_cast<int>(c.bytes.size());
        const auto frame = AnswerFrame::read(c.bytes.data(), n);
        EXPECT_EQ(frame.has_value(), c.isFrame) << c.name;
        if (frame) {
            EXPECT_EQ(frame->PayloadStart, c.payloadStart) << c.name;
            EXPECT_EQ(frame->Length, c.length) << c.name;
        }
        EXPECT_EQ(AnswerFrame::lineLength(c.bytes.data(), n), c.lineLength) << c.name;
        EXPECT_EQ(AnswerFrame::loggedLength(c.bytes.data(), n), c.logged) << c.name;
    }
}

const std::string Request(LinkTexts::kLogRequest);
const std::string Answer(LinkTexts::kLogAnswer);

// requestLine writes as many bytes as it is told, so passing 5 leaves the checksum out. answerLine
// finds the end from the frame: 0x84 means 3 + 4 = 7 bytes, so the eighth is dropped.
TEST(LinkLog, ExchangeLines)
{
    const uint8_t request[] = {0x82, 0x10, 0xF1, 0x21, 0x01, 0xA5};
    EXPECT_EQ(LinkLog::requestLine(request, 5), Request + "82 10 f1 21 01 ");
    const uint8_t answer[] = {0x84, 0xF1, 0x10, 0x61, 0x01, 0x0A, 0x0B, 0xEE};
    EXPECT_EQ(LinkLog::answerLine(answer, 8), Answer + "84 f1 10 61 01 0a 0b ");
    const uint8_t lengthByte[] = {0x80, 0xF1, 0x10, 0x01, 0x7E, 0xE0};
    EXPECT_EQ(LinkLog::answerLine(lengthByte, 6), Answer + "80 f1 10 01 7e ");
    const uint8_t zeros[8] = {};
    EXPECT_EQ(LinkLog::answerLine(zeros, 8), Answer + "NO DATA");
    EXPECT_EQ(LinkLog::answerLine(zeros, 0), Answer + "NO DATA");
    // An adapter's words stay on the answer's one line of the log.
    for (const auto& [reply, words] :
         {std::pair{"NO DATA\r\r>", "NO DATA"}, std::pair{"?\r>", "?"},
          std::pair{"SEARCHING...\rUNABLE TO CONNECT\r\r>", "SEARCHING... UNABLE TO CONNECT"},
          std::pair{"\r\n>", ""}})
        EXPECT_EQ(LinkLog::answerTextLine(reply), Answer + words) << reply;
}

TEST(LinkLog, WakeUpAndTimingLines)
{
    EXPECT_EQ(LinkLog::wakeUpLine(50.1234f, 50, 50), "WakeUp: 50,123 (50" +
                                                         std::string(LinkTexts::kLogWakeUpMs) +
                                                         std::string(LinkTexts::kLogWakeUpInterval) + "50");
    // The expected times keep four significant digits and are then padded to three decimals:
    // 1.23456 becomes 1,235, but 86.789 becomes 86,790.
    EXPECT_EQ(LinkLog::timingLine({0, 1.23456, 30.5, 31, 31.25, 86.789}, 10),
              "Time: 0,000, 1,235, 30,500, 31,000, 31,250, 86,790, 10");
}

class PortStatusTest : public ::testing::Test
{
  protected:
    // Sets up two failures that need no hardware: port 5 leads to an ordinary file, which opens
    // but has no serial settings to read, and port 6 to a path that does not exist.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.valid());
        QFile plain(folder_.filePath("plain.txt"));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("not a serial port");
        plain.close();
        ASSERT_TRUE(folder_.mapPort(5, folder_.filePath("plain.txt").toStdString()));
        ASSERT_TRUE(folder_.mapPort(6, folder_.filePath("missing").toStdString()));
    }
    void TearDown() override
    {
        COMPortFunc.ClosePort();
        Live().KLinePortIndex = 0;
    }
    ProgramFolder folder_;
};

TEST_F(PortStatusTest, FailedOpensReportTheirStepAndLeaveThePortClosed)
{
    const struct
    {
        int index;
        std::string_view status;
        std::string name;
    } cases[] = {
        {0, LinkTexts::kOpenFailed, "AUTO"},
        {80, LinkTexts::kOpenFailed, "COM80"},
        {6, LinkTexts::kOpenFailed, folder_.filePath("missing").toStdString()},
        {5, LinkTexts::kDcbReadFailed, folder_.filePath("plain.txt").toStdString()},
    };
    // Nothing closes the port between rows, so each failed open has to leave it closed by itself.
    // A mapped port is named by its path, an unmapped one by its number.
    for (const auto& c : cases) {
        Live().KLinePortIndex = c.index;
        EXPECT_EQ(COMPortFunc.OpenPort(), c.status) << "COM" << c.index;
        EXPECT_EQ(COMPortFunc.PortStatus(), c.status);
        EXPECT_EQ(COMPortFunc.PortName(), c.name);
        EXPECT_FALSE(COMPortFunc.PortOpen());
        EXPECT_FALSE(COMPortFunc.PortHandle.isOpen());
    }
}

TEST_F(PortStatusTest, ClosingTwiceSaysClosedBothTimes)
{
    EXPECT_EQ(COMPortFunc.ClosePort(), LinkTexts::kPortClosed);
    EXPECT_EQ(COMPortFunc.ClosePort(), LinkTexts::kPortClosed);
    EXPECT_EQ(COMPortFunc.PortStatus(), LinkTexts::kPortClosed);
}

TEST(LinkWaits, EndAtOnceWithoutAnExchangeThread)
{
    COMPortFunc.ClosePort();
    EXPECT_EQ(COMPortFunc.WaitAnswer(EventHub::AnswerReadyEvent), EventHub::Wait::TimedOut);
    EXPECT_EQ(COMPortFunc.EndSetupExchange(), EventHub::Wait::TimedOut);
    // The events are shared through Hub(), so none may stay set for a later test.
    Hub().Events.resetAll();
}

TEST(BusyWait, ZeroReturnsAtOnce)
{
    // Returning is the whole check: a loop that counted down past zero would not get to the next
    // line.
    TCOMPortFunc::BusyWaitMs(0);
    SUCCEED();
}

TEST(LinkOwner, OneOwnerAtATime)
{
    LinkOwner survey("survey");
    ASSERT_TRUE(survey.owns());
    EXPECT_TRUE(LinkOwner::busy());
    EXPECT_EQ(LinkOwner::holder(), "survey");
    {
        // This owner is destroyed at the closing brace, and the busy check after it shows that
        // survey's hold survives that.
        LinkOwner diagnosis("diagnosis");
        EXPECT_FALSE(diagnosis);
        EXPECT_EQ(LinkOwner::holder(), "survey"); // a refused owner releases nothing
    }
    EXPECT_TRUE(LinkOwner::busy());
    // The move passes the hold on, so survey has nothing left to release when it is destroyed.
    LinkOwner moved = std::move(survey);
    EXPECT_FALSE(survey.owns());
    EXPECT_TRUE(moved.owns());
    moved.release();
    EXPECT_FALSE(LinkOwner::busy());
    // This claim succeeds while moved is still in scope, because release() has already given up
    // the hold.
    LinkOwner next("search");
    EXPECT_TRUE(next.owns());
    EXPECT_EQ(LinkOwner::busyText(), LinkTexts::kPortBusy);
}

} // namespace
