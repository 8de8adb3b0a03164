#pragma once

#include <cstdint>
#include <optional>

// The header of an answer frame: format byte, target 0xF1, source, then the payload. Format 0x80 carries
// the payload length in byte 3 (payload from byte 4); 0x81..0xBF carry it in the format byte (payload from
// byte 3). Anything else is no frame. Lengths never reach past the bytes received.
struct AnswerFrame
{
    int PayloadStart = 0;
    int Length = 0; // payload bytes as claimed by the header, cut to what was received

    static std::optional<AnswerFrame> read(const uint8_t* frame, int received);
    // Bytes the whole frame occupies on the K-Line, checksum included; 0 while the header is incomplete
    // or when the bytes are no frame.
    static int lineLength(const uint8_t* frame, int received);
    // A frame whose header has not yet told its length.
    static bool lengthPending(const uint8_t* frame, int received);
    // A frame cut short: its header announces more bytes than were received (the checksum aside).
    static bool cut(const uint8_t* frame, int received);
    // Bytes of the frame without its checksum, as the exchange log shows them (cut to received).
    static int loggedLength(const uint8_t* frame, int received);
    // A negative answer (payload 7F, the refused service, the response code) as service << 8 | code; 0 for
    // a response-pending announcement, any other frame or bytes that are none.
    static uint16_t refusal(const uint8_t* frame, int received);
};
