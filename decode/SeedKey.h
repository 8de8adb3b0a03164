#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Security-access keys. The real units' algorithms are not shipped: a key file names, per unit code,
// the 8-byte access code the seed request carries and the algorithm that turns the unit's seed into the key.
//
// Key file (INI/seedkey.cfg), one line per unit code, "#" starts a comment:
//     31 0123456789ABCDEF test-xor
// A line that does not have exactly these three fields, a code other than 31/32, anything but 16 hex
// digits, or an unknown algorithm is malformed and counts as missing.
namespace SeedKey {

struct Entry
{
    int unitCode = 0;
    uint64_t accessCode = 0; // first byte on the wire = most significant byte
    std::string algorithm;
};

// The one algorithm we ship, for the simulator and for trying the program without a car:
// key = seed XOR high half of the access code XOR low half, rotated left by 7 bits.
inline constexpr std::string_view TestAlgorithm = "test-xor";

bool knownAlgorithm(std::string_view algorithm);
// The key for a seed; empty for an unknown algorithm.
std::optional<uint32_t> computeKey(std::string_view algorithm, uint64_t accessCode, uint32_t seed);

// One line of the key file; empty for blank lines, comments and malformed lines.
std::optional<Entry> parseLine(std::string_view line);
// Every valid line of the text, by unit code (a later line for the same code wins).
std::map<int, Entry> parseFile(std::string_view text);
// Reads and parses a key file; an unreadable file gives an empty map.
std::map<int, Entry> loadFile(const std::string& path);

// The 8 access-code bytes in wire order.
void accessCodeBytes(uint64_t accessCode, uint8_t out[8]);

} // namespace SeedKey
