#pragma once

#include "decode/SeedKey.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Where the user's key file is and what it gives the diagnosis of one unit. Without a valid line for the
// unit there is no security access: no seed is requested and no key computed.
namespace SecurityKeys {

using KeyFunction = std::function<std::optional<uint32_t>(uint32_t seed)>;

inline constexpr const char* kEnvironmentOverride = "QUILLMAR_SEEDKEY";

// ProgramDir + "INI/seedkey.cfg", or the file the environment variable names.
std::string keyFilePath(const std::string& programDir);

// The key file's line for the unit (codes 31 and 32 only), or none.
std::optional<SeedKey::Entry> entryFor(int unitCode, const std::string& programDir);

// Turns a seed into the key with the entry's algorithm and access code.
KeyFunction keyFunction(const SeedKey::Entry& entry);

} // namespace SecurityKeys
