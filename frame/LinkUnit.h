#pragma once

#include "link/TUnitCode.h"

#include <cstdint>
#include <span>
#include <string>

// A read whose answer tells the window's unit from the others that answer at its address: an identification
// that names the unit, or a record whose fixed layout does. Request points at the unit's own table.
struct NamingRead
{
    uint8_t Address; // where it goes; 0: the unit's address (LinkUnit::Address)
    std::span<const uint8_t> Request;
};

// What differs between the units a polling thread talks to.
struct LinkUnit
{
    uint8_t Address = kEngineAddress;
    uint8_t SecondAddress = 0;   // K-Line: woken when the wake-up at Address fails, then the unit's address
    std::string LogName = "ecu"; // LOG/<name>.log, created anew by connect()
    const char* ConnectFailedLine = nullptr;   // logged when the wake-up fails
    const char* ConnectedLine = nullptr;       // logged whole when the unit is connected (none: nothing)
    bool StopBeforeReconnect = false;          // StopCommunication and 200 ms before the reconnection loop
    bool PaceWithElm = false;                  // keep the request interval with the ELM327 too
    bool ExchangeTimeOnlyWhileLogging = false; // the exchange-time line only while LogEnabled is 1
    const char* ExchangeTimeEnd = "\n\n";      // what ends the exchange-time line
    // The link check takes an exchange that stored no answer (AnswerValid 0) as a loss; when false,
    // a missing answer or echo instead (a wake-up stores no answer, yet the unit answered it).
    bool LostWithoutStoredAnswer = true;
    // The unit asks several modules, and one of them may be absent: the link counts as lost only when a
    // whole pass went unanswered, instead of at the pass's last unanswered request.
    bool LostOnSilentPass = false;
    // A unit that refuses the window's reads, or names itself another unit than the window's, is not
    // shown as answering (UnitVerdict).
    bool RefusalsShown = false;
    int Code = 0; // the unit's code, where one window serves several units at one address
    // Where the unit's answers tell which unit sent them: the reads that do, in the order they are tried
    // where a pass read none of them.
    std::span<const NamingRead> NamingReads;

    uint8_t addressOf(const NamingRead& read) const { return read.Address != 0 ? read.Address : Address; }
};
