/*
 * Finds the key file, picks the entry of one unit from it and wraps that entry as a seed-to-key
 * function.
 */
#include "decode/SecurityKeys.h"

#include "link/TUnitCode.h"

#include <cstdlib>

namespace SecurityKeys {

std::string keyFilePath(const std::string& programDir)
{
    if (const char* env = std::getenv(kEnvironmentOverride); env && *env)
        return env;
    // Plain concatenation: programDir must already end in a path separator.
    return programDir + "INI/seedkey.cfg";
}

std::optional<SeedKey::Entry> entryFor(int unitCode, const std::string& programDir)
{
    if (unitCode != ucMikas11MT && unitCode != ucMikas11ET)
        return std::nullopt;
    const std::map<int, SeedKey::Entry> entries = SeedKey::loadFile(keyFilePath(programDir));
    const auto it = entries.find(unitCode);
    if (it == entries.end())
        return std::nullopt;
    return it->second;
}

KeyFunction keyFunction(const SeedKey::Entry& entry)
{
    // Captured by value so that the function can outlive entry.
    return [algorithm = entry.algorithm, code = entry.accessCode](uint32_t seed) {
        return SeedKey::computeKey(algorithm, code, seed);
    };
}

} // namespace SecurityKeys
