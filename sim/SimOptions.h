#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

enum class SimMode { KLine, Elm327 };

struct SimOptions
{
    SimMode mode = SimMode::KLine;
    std::string linkPath;      // a symlink to the pseudo-terminal, made on start and removed on stop
    int p2Ms = 25;             // answer delay after a request
    int pendingDelayMs = 50;   // gap after a 7F xx 78 frame before the next frame
    double byteTimeMs = 0;     // time per byte on the line (10400 baud: about 0.96 ms); 0 = none
    bool requireWakeup = true; // K-Line: StartCommunication is answered only after a wake-up byte
    // K-Line: a break cannot cross a pseudo-terminal. With this set, a StartCommunication that comes without
    // a wake-up byte counts as woken by a break, and its echo begins with the 0x00 a break leaves behind.
    bool invisibleBreak = false;
    std::string elmVersion = "v1.5";
    std::vector<std::string> elmUnsupported; // AT commands (without "AT", e.g. "PP") answered with "?"
    unsigned randomSeed = 1;
};

// What the simulator received: one request frame (K-Line) or one hex request line (ELM327).
struct SimRequest
{
    std::chrono::steady_clock::time_point time;
    int unit = -1;                // target address (or CAN identifier); -1 unknown
    std::vector<uint8_t> payload; // service identifier and parameters, without header and checksum
    bool woken = false;           // a wake-up byte came right before it
    bool checksumOk = true;
    bool answered = false;
};

struct SimStats
{
    uint64_t bytesIn = 0;
    uint64_t bytesOut = 0;
    uint64_t frames = 0;  // complete request frames or hex request lines
    uint64_t wakeups = 0; // wake-up bytes seen
    uint64_t badChecksums = 0;
    uint64_t strayBytes = 0; // bytes that began no frame, and partial frames dropped after a pause
    uint64_t answers = 0;    // answer frames sent
    uint64_t unanswered = 0; // requests that got no answer frame
    uint64_t atCommands = 0;
    uint64_t faultsApplied = 0;
    uint64_t superseded = 0; // answer bytes not sent because a newer request came first
    uint64_t held = 0;       // bytes a Hold fault keeps off the line now
};
