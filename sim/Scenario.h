#pragma once

#include "sim/Fault.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// A value that changes over time, so that live data moves: {sine LO HI PERIOD}, {ramp ...} (up and down),
// {saw ...} (up, then back at once), {square ...}, {random LO HI}; a "16" suffix makes it a word, low byte
// first ({sine16 ...}), "16be" high byte first. PERIOD is in seconds.
struct ValueSource
{
    enum class Shape { Sine, Ramp, Saw, Square, Random };
    Shape shape = Shape::Sine;
    double lo = 0, hi = 255, period = 10;
    int width = 1;
    bool bigEndian = false;

    // The value at t seconds; r in [0, 1) is used by Random.
    long valueAt(double t, double r) const;
};

// One element of an answer: a fixed byte, a byte copied from the request ($N), or a changing value.
struct AnswerItem
{
    enum class Kind { Byte, RequestByte, Source };
    Kind kind = Kind::Byte;
    uint8_t byte = 0;
    int index = 0;
    ValueSource source;
};

using AnswerTemplate = std::vector<AnswerItem>;

// "PATTERN -> ANSWER [; ANSWER ...]": the first rule whose pattern matches the request gives the answer
// frames, sent one after the other. Pattern bytes: hex, "??" any byte, a final "*" any further bytes.
// "-> none" keeps the unit silent. A unit can remember flags: "?NAME" (or "?!NAME") before the pattern
// makes the rule apply only while the flag is set (clear), several of them only while all hold;
// "+NAME" / "-NAME" after the answer set / clear it.
struct Rule
{
    std::vector<int> pattern; // -1 = any byte
    bool openEnd = false;
    std::vector<std::pair<std::string, bool>> needFlags; // flag, whether it must be set
    std::vector<std::pair<std::string, bool>> setFlags;
    std::vector<AnswerTemplate> answers;
    int line = 0;

    bool matches(const std::vector<uint8_t>& request) const;
};

struct SecurityDef
{
    uint64_t accessCode = 0;
    std::string algorithm;
    std::optional<uint32_t> fixedSeed;
};

struct UnitDef
{
    uint8_t address = 0x10;
    std::string name;
    int canRequestId = -1; // 11-bit identifiers when the unit is reached over CAN
    int canAnswerId = -1;
    int p2Ms = -1; // -1: the simulator's P2
    bool strictSession = true;
    int sessionTimeoutMs = 5000;
    bool longFrames = false;    // always the length-byte frame format
    bool silentUnknown = false; // no negative answer to requests without a rule
    std::optional<SecurityDef> security;
    std::vector<Rule> rules;
    std::vector<FaultDef> faults;
};

namespace Scenario {
// Parses a scenario text; relative file names in it are taken from baseDir. Units are appended.
bool parse(const std::string& text, const std::string& baseDir, std::vector<UnitDef>& units,
           std::string& error);
bool load(const std::string& path, std::vector<UnitDef>& units, std::string& error);
// The bytes of an answer at time t (seconds) for the given request.
std::vector<uint8_t> render(const AnswerTemplate& answer, const std::vector<uint8_t>& request, double t,
                            std::mt19937& rng);
} // namespace Scenario
