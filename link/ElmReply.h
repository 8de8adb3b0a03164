#pragma once

#include <cstdint>
#include <string_view>

// Reading an ELM327 reply: its error word and the answer frame rebuilt from its hexadecimal digits.
namespace ElmReply {

enum Code : int {
    elmOk = 0,
    elmNoData,
    elmBufferFull,
    elmBusBusy,
    elmBusError,
    elmCanError,
    elmFbError,
    elmDataError,
    elmDataErrorMark,
    elmRxError,
    elmUnableToConnect,
    elmUnknownCommand,
    elmActAlert,
    elmLpAlert,
    elmLvReset,
    elmStopped,
    elmErr
};

// The code of the first error word the reply starts with; elmOk for a data reply.
int classify(std::string_view reply);

// Rebuilds a session reply into the common answer frame: 0x80, 0xF1, target, m, then the m bytes.
// Pending-answer announcements (7F xx 78) are dropped; in CAN mode a reply of more than 7 bytes loses
// its first byte. frame must hold frameSize zero bytes. Returns the frame's byte count, or -1 when the
// reply holds more bytes than one frame can carry (255).
int rebuild(std::string_view reply, uint8_t target, bool canMode, uint8_t* frame, int frameSize);

} // namespace ElmReply
