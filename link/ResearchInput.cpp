/*
 * Checks the research window's fields and formats frames for its log pane. read() fills the job
 * step by step and returns at the first error, so a refused job may be partly filled and is not
 * fit to run. The line builders take the length a frame claims in its header and limit it to the
 * bytes really sent or received.
 */
#include "link/ResearchInput.h"

#include "link/ResearchTexts.h"

#include <algorithm>
#include <cstdio>

namespace ResearchInput {

namespace {

// Characters as the user sees them: UTF-8 continuation bytes do not count.
int characters(std::string_view text)
{
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Allows spaces around one or two digits, so std::stoi can neither throw nor overflow: " 07 "
// gives 7. position is written even when the range check then refuses it.
bool readStep(std::string_view text, int& position)
{
    text = trimmed(text);
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    position = std::stoi(std::string(text));
    return position >= 1 && position <= TCOMPortFunc::BodySize;
}

std::string hexLine(std::string_view head, const uint8_t* frame, int count)
{
    std::string line(head);
    // Three characters for each byte: two digits and a separator.
    std::array<char, 3 * TCOMPortFunc::FrameSize> text{};
    const int written = TCOMPortFunc::BytesToHexSpaced(frame, text.data(), count - 1);
    line.append(text.data(), static_cast<size_t>(written));
    return line;
}

} // namespace

// address is written even when the result is false, so callers must test the result before using
// it.
bool readAddress(std::string_view text, uint8_t& address)
{
    uint8_t bytes[2] = {};
    TCOMPortFunc::HexToBytes(text, bytes, 2);
    address = bytes[0];
    return address != 0 && characters(text) == 2;
}

Error read(std::string_view address, std::string_view request, std::string_view step, ResearchJob& job)
{
    if (!readAddress(address, job.address))
        return Error::Address;
    // Integer division drops an odd last character: "2101" gives 2 bytes, "210" gives 1.
    job.length = characters(request) / 2;
    if (job.length > TCOMPortFunc::BodySize)
        return Error::TooLong;
    // Cleared first so that an empty field means no stepping, whatever the job held before. A
    // field of spaces is not empty and is refused by readStep().
    job.stepPosition = 0;
    if (!step.empty() && !readStep(step, job.stepPosition))
        return Error::Step;
    std::array<uint8_t, TCOMPortFunc::BodySize + 1> bytes{};
    TCOMPortFunc::HexToBytes(request, bytes.data(), static_cast<int>(bytes.size()));
    std::copy_n(bytes.begin(), job.body.size(), job.body.begin());
    return Error::None;
}

std::string_view errorText(Error error)
{
    switch (error) {
    case Error::Address:
        return ResearchTexts::kBadAddress;
    case Error::TooLong:
        return ResearchTexts::kRequestTooLong;
    case Error::Step:
        return ResearchTexts::kBadStep;
    case Error::None:
        break;
    }
    return {};
}

std::string requestLine(const uint8_t* frame, int sent)
{
    // The claimed size covers header, data and checksum: a first byte of 0x82 gives 130 - 124 = 6,
    // that is 3 + 2 + 1. The inner max keeps the upper bound from falling below 0, which
    // std::clamp requires.
    const int count = std::clamp(frame[0] - 124, 0, std::max(sent, 0));
    return hexLine(ResearchTexts::kRequestLine, frame, count);
}

std::string answerLine(const uint8_t* frame, int received)
{
    // With 0x80 the fourth byte holds the data length, and the 4 added are the header bytes: a
    // length of 10 shows 14 bytes.
    const int claimed = frame[0] == 0x80 ? frame[3] + 4 : frame[0] - 124;
    return hexLine(ResearchTexts::kAnswerLine, frame, std::clamp(claimed, 0, std::max(received, 0)));
}

std::string addressText(int address)
{
    char text[8];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(address));
    return text;
}

} // namespace ResearchInput
