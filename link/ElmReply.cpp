/*
 * Sorts an adapter's text reply into error codes and turns a data reply into a frame. classify
 * compares only the start of the text. rebuild decodes the digits straight into their place behind
 * the header, trims the payload there and writes the length last, when the count is final.
 */
#include "link/ElmReply.h"

#include "link/KwpService.h"
#include "link/TCOMPortFunc.h"

#include <array>
#include <cstring>

namespace ElmReply {
namespace {

struct ErrorWord
{
    Code code;
    std::string_view word;
};

// In the order they are compared; the alert words come in both spellings adapters use.
constexpr std::array<ErrorWord, 18> errorWords{{
    {elmNoData, "NO DATA"},
    {elmBufferFull, "BUFFER FULL"},
    {elmBusBusy, "BUS BUSY"},
    {elmBusError, "BUS ERROR"},
    {elmCanError, "CAN ERROR"},
    {elmFbError, "FB ERROR"},
    {elmDataError, "DATA ERROR"},
    {elmDataErrorMark, "<DATA ERROR"},
    {elmRxError, "<RX ERROR"},
    {elmUnableToConnect, "UNABLE TO CONNECT"},
    {elmUnknownCommand, "?"},
    {elmActAlert, "ACT ALLERT"},
    {elmActAlert, "ACT ALERT"},
    {elmLpAlert, "LP ALLERT"},
    {elmLpAlert, "LP ALERT"},
    {elmLvReset, "LV RESET"},
    {elmStopped, "STOPPED"},
    {elmErr, "ERR"},
}};

constexpr int MaxPayload = 255;
constexpr int HeaderSize = 4;

void dropBytes(uint8_t* payload, int& m, int at, int count)
{
    // Source and target overlap, which memmove allows; the freed tail is then zeroed, so nothing
    // stale follows the payload.
    std::memmove(payload + at, payload + at + count, static_cast<size_t>(m - at - count));
    std::memset(payload + m - count, 0, static_cast<size_t>(count));
    m -= count;
}

} // namespace

int classify(std::string_view reply)
{
    for (const ErrorWord& e : errorWords)
        if (reply.starts_with(e.word))
            return e.code;
    return elmOk;
}

int rebuild(std::string_view reply, uint8_t target, bool canMode, uint8_t* frame, int frameSize)
{
    uint8_t* payload = frame + HeaderSize;
    int m = TCOMPortFunc::HexToBytesCount(reply, payload, frameSize - HeaderSize);
    // One byte behind the payload stays free, and a count up to 255 fits the length byte.
    if (m > MaxPayload || m > frameSize - HeaderSize - 1) {
        std::memset(frame, 0, static_cast<size_t>(frameSize));
        return -1;
    }
    // Announcements can stand in a row before the answer: 7F 21 78 61 01 leaves 61 01, and a lone
    // one leaves m at 0.
    while (m >= 3 && payload[0] == KwpService::Negative && payload[2] == KwpService::ResponsePending)
        dropBytes(payload, m, 0, 3);
    frame[0] = 0x80;
    frame[1] = 0xF1;
    frame[2] = target;
    // Tested after the announcements are gone, so they do not count: 8 remaining bytes become 7,
    // while 7 stay whole.
    if (canMode && m > 7)
        dropBytes(payload, m, 0, 1);
    frame[3] = static_cast<uint8_t>(m);
    return HeaderSize + m;
}

} // namespace ElmReply
