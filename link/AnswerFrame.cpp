/*
 * Reads the header of a possibly incomplete answer frame and works out its lengths. Each public
 * method first rejects empty input and foreign format bytes, because the helpers read frame[0]
 * unchecked. claimedLength then gives the announced payload size, and its -1 has to be handled
 * before the value enters a sum. refusal builds on read, so it sees only payload bytes that
 * arrived.
 */
#include "link/AnswerFrame.h"

#include <algorithm>

namespace {

constexpr uint8_t LengthByteFormat = 0x80;
constexpr uint8_t LastFormat = 0xBF;

bool isFrameFormat(uint8_t format)
{
    return format >= LengthByteFormat && format <= LastFormat;
}

// Header bytes and claimed payload length; -1 while the length byte has not arrived.
int headerSize(uint8_t format)
{
    return format == LengthByteFormat ? 4 : 3;
}

int claimedLength(const uint8_t* frame, int received)
{
    if (frame[0] != LengthByteFormat)
        return frame[0] - LengthByteFormat;
    return received >= 4 ? frame[3] : -1;
}

} // namespace

std::optional<AnswerFrame> AnswerFrame::read(const uint8_t* frame, int received)
{
    if (received < 1 || !isFrameFormat(frame[0]))
        return std::nullopt;
    const int header = headerSize(frame[0]);
    const int claimed = claimedLength(frame, received);
    if (claimed < 0 || received < header)
        return std::nullopt;
    // With 83 F1 10 and two payload bytes received, the claim is 3 but 5 - 3 leaves Length 2.
    return AnswerFrame{header, std::min(claimed, received - header)};
}

int AnswerFrame::lineLength(const uint8_t* frame, int received)
{
    if (received < 1 || !isFrameFormat(frame[0]))
        return 0;
    const int claimed = claimedLength(frame, received);
    // The last 1 is the checksum: format 0x82 gives 3 + 2 + 1 = 6.
    return claimed < 0 ? 0 : headerSize(frame[0]) + claimed + 1;
}

bool AnswerFrame::lengthPending(const uint8_t* frame, int received)
{
    return received >= 1 && isFrameFormat(frame[0]) && claimedLength(frame, received) < 0;
}

bool AnswerFrame::cut(const uint8_t* frame, int received)
{
    if (received < 1 || !isFrameFormat(frame[0]))
        return false;
    const int claimed = claimedLength(frame, received);
    // The checksum is not counted, so a frame lacking only that is not cut.
    return claimed < 0 || received < headerSize(frame[0]) + claimed;
}

int AnswerFrame::loggedLength(const uint8_t* frame, int received)
{
    if (received < 1 || !isFrameFormat(frame[0]))
        return 0;
    const int claimed = std::max(claimedLength(frame, received), 0);
    return std::min(headerSize(frame[0]) + claimed, received);
}

uint16_t AnswerFrame::refusal(const uint8_t* frame, int received)
{
    constexpr uint8_t kResponsePending = 0x78; // the answer is still to come: no refusal
    const std::optional<AnswerFrame> header = read(frame, received);
    if (!header || header->Length < 3 || frame[header->PayloadStart] != 0x7F)
        return 0;
    const uint8_t* payload = frame + header->PayloadStart;
    if (payload[2] == kResponsePending)
        return 0;
    // A payload of 7F 21 12 gives 0x2112.
    return static_cast<uint16_t>(payload[1] << 8 | payload[2]);
}
