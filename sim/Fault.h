#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A fault the simulated line or unit shows on demand.
enum class FaultKind {
    NoAnswer,    // the request is echoed but the unit stays silent (ELM327: "NO DATA")
    NoEcho,      // nothing comes back at all, not even the adapter's echo (ELM327: no reply, no prompt)
    WrongEcho,   // the echo differs from the request in one byte
    BadChecksum, // the answer's checksum is wrong (ELM327: the data followed by "<DATA ERROR")
    Truncate,    // the answer is cut short: value = bytes kept (0 = half of the frame)
    Pending,     // value = number of 7F xx 78 frames sent before the answer (0 = 1)
    Garbage,     // junk bytes instead of the answer
    ErrorWord,   // ELM327 answers with the error word in text (default "BUS ERROR")
    Negative,    // the unit refuses: 7F sid value (0 = 0x22)
    Close,       // the pseudo-terminal is closed after the echo (once it was read), before the answer
    Gap,         // K-Line: the answer's line falls silent after its first half: value = ms (0 = 50)
    Source,      // K-Line: the answer comes with another source address: value (hex)
    Hold,        // the answer stays off the line until "release" (ELM327: the reply, the wake-up's too)
};

struct FaultDef
{
    FaultKind kind = FaultKind::NoAnswer;
    int count = 1;                        // requests it applies to; < 0: until cleared
    int unit = -1;                        // unit address it applies to; -1: any
    std::vector<int> when;                // payload prefix it applies to (-1 = any byte); empty: any request
    std::vector<std::vector<int>> unless; // payload prefixes it never applies to (-1 = any byte)
    int value = 0;
    std::string text;

    bool matches(int unitAddress, const std::vector<uint8_t>& payload) const;
};

// Parses "KIND[=VALUE] [count N | always] [unit HH] [when HH HH ... | unless HH HH ... [, HH ...]]", e.g.
// "pending=2 count 3 when 21 01", "error=\"BUS BUSY\"", "negative=12 always", "truncate always unless 81"
// (every answer cut but the wake-up's), "pending=40 count 1 unless 81, 82" (the first request but the
// wake-up's and the session's end).
bool parseFault(std::string_view text, FaultDef& out, std::string& error);
const char* faultName(FaultKind kind);
