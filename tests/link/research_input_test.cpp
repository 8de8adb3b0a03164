// Reading the research window's fields and writing its log lines.
#include "link/ResearchInput.h"
#include "link/ResearchTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ResearchInput::Error;

// The text must be exactly two characters, so "A" fails where "0A" passes, and "10 " fails for its
// trailing space. Zero is refused although it reads as a valid byte. The address is compared only
// on success, so the value in a failing row has no effect.
TEST(ResearchInputTest, AddressIsTwoCharactersOfANonZeroByte)
{
    struct Case
    {
        const char* text;
        bool ok;
        uint8_t address;
    };
    const Case cases[] = {
        {"10", true, 0x10},
        {"0A", true, 0x0A},
        {"fe", true, 0xFE},
        {"00", false, 0},
        {"A", false, 0},
        {"10 ", false, 0x10},
        {"", false, 0},
        {"G1", false, 0},
        {"\xD0\x90\xD0\x91", false, 0}, // two Cyrillic letters: two characters, no byte
    };
    for (const Case& c : cases) {
        uint8_t address = 0xEE;
        EXPECT_EQ(ResearchInput::readAddress(c.text, address), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(address, c.address) << c.text;
        }
    }
}

// The length is half the number of characters, rounded down, with spaces counted: "21 01" has 5
// and gives 2, but "21 01 02" has 8 and gives 4 although only three bytes are read, leaving a zero
// as the fourth. The limit applies to this length, so 51 characters pass as 25 and 52 fail as 26.
// The last row holds digits for just 13 bytes, yet its 53 characters make it too long.
TEST(ResearchInputTest, RequestLengthCountsEveryCharacter)
{
    struct Case
    {
        std::string request;
        Error error;
        int length;
        std::vector<uint8_t> body; // the first bytes of the request body
    };
    const Case cases[] = {
        {"1A80", Error::None, 2, {0x1A, 0x80, 0x00}},
        {"21 01", Error::None, 2, {0x21, 0x01, 0x00}},
        {"21 01 02", Error::None, 4, {0x21, 0x01, 0x02, 0x00}},
        {"", Error::None, 0, {0x00}},
        {std::string(50, 'A'), Error::None, 25, std::vector<uint8_t>(25, 0xAA)},
        {std::string(51, 'A'), Error::None, 25, std::vector<uint8_t>(25, 0xAA)},
        {std::string(52, 'A'), Error::TooLong, 26, {}},
        {std::string(25, '1') + std::string(26, ' ') + "01", Error::TooLong, 26, {}},
    };
    for (const Case& c : cases) {
        ResearchJob job;
        EXPECT_EQ(ResearchInput::read("10", c.request, "", job), c.error) << c.request;
        // The length is checked for refused requests too: read stores 26 in the job even when it
        // returns TooLong.
        EXPECT_EQ(job.length, c.length) << c.request;
        for (size_t i = 0; i < c.body.size(); ++i)
            EXPECT_EQ(job.body[i], c.body[i]) << c.request << " byte " << i;
    }
}

// An empty step is accepted and gives position 0, while a lone space is an error, although spaces
// around a number are ignored. The upper bound is fixed at 25 and does not follow the request: 25
// is accepted here with the two-byte request "2100".
TEST(ResearchInputTest, StepPositionIsAWholeNumberFromOneToTwentyFive)
{
    struct Case
    {
        const char* step;
        Error error;
        int position;
    };
    const Case cases[] = {
        {"", Error::None, 0},   {"2", Error::None, 2},   {"25", Error::None, 25}, {" 3 ", Error::None, 3},
        {"0", Error::Step, 0},  {"26", Error::Step, 0},  {"x", Error::Step, 0},   {"2.5", Error::Step, 0},
        {"-1", Error::Step, 0}, {"100", Error::Step, 0}, {" ", Error::Step, 0},
    };
    for (const Case& c : cases) {
        ResearchJob job;
        const Error error = ResearchInput::read("10", "2100", c.step, job);
        EXPECT_EQ(error, c.error) << '"' << c.step << '"';
        if (error == Error::None) {
            EXPECT_EQ(job.stepPosition, c.position) << c.step;
        }
    }
    ResearchJob job;
    EXPECT_EQ(ResearchInput::read("1", "2100", "2", job), Error::Address); // the address is checked first
    EXPECT_EQ(ResearchInput::errorText(Error::Address), ResearchTexts::kBadAddress);
    EXPECT_EQ(ResearchInput::errorText(Error::TooLong), ResearchTexts::kRequestTooLong);
    EXPECT_EQ(ResearchInput::errorText(Error::Step), ResearchTexts::kBadStep);
}

// Unlike LinkLog::answerLine, this answerLine keeps the checksum when the first byte carries the
// length, and writes nothing after the prefix when there is no frame. requestLine writes the
// number of bytes it is given, here 6 of the 8 in the array.
TEST(ResearchInputTest, LogLinesShowWholeFramesInLowerCase)
{
    const std::string request(ResearchTexts::kRequestLine);
    const std::string answer(ResearchTexts::kAnswerLine);
    const uint8_t sent[8] = {0x82, 0x10, 0xF1, 0x1A, 0x80, 0x1D};
    EXPECT_EQ(ResearchInput::requestLine(sent, 6), request + "82 10 f1 1a 80 1d ");

    struct Case
    {
        std::vector<uint8_t> frame;
        int received;
        std::string bytes;
    };
    const Case cases[] = {
        {{0x83, 0xF1, 0x10, 0x7F, 0x21, 0x12, 0x1E}, 7, "83 f1 10 7f 21 12 1e "}, // with the checksum
        {{0x80, 0xF1, 0x10, 0x02, 0x61, 0x01, 0xE5}, 7, "80 f1 10 02 61 01 "},    // length byte: no checksum
        {{0x85, 0xF1, 0x10, 0x61, 0x01}, 5, "85 f1 10 61 01 "},                   // cut short: what came
        {{0x70, 0xF1, 0x10, 0x61}, 4, ""},                                        // no frame: no bytes
    };
    for (const Case& c : cases) {
        // The zeros behind the frame would show up as extra "00 " groups if the cut-short 0x85 row
        // were written to its claimed length instead of the 5 bytes received.
        std::vector<uint8_t> buffer(500, 0);
        std::copy(c.frame.begin(), c.frame.end(), buffer.begin());
        EXPECT_EQ(ResearchInput::answerLine(buffer.data(), c.received), answer + c.bytes);
    }
}

// The shown form is upper case and can be a single digit, so 0x0A appears as "A", a text that
// readAddress refuses because it wants two characters.
TEST(ResearchInputTest, AddressesAreShownWithoutLeadingZero)
{
    EXPECT_EQ(ResearchInput::addressText(0x0A), "A");
    EXPECT_EQ(ResearchInput::addressText(0x1F), "1F");
    EXPECT_EQ(ResearchInput::addressText(0x7E), "7E");
    EXPECT_EQ(ResearchInput::addressText(0xFF), "FF");
}

} // namespace
