#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The security-access key file the user supplies (INI/seedkey.cfg): one line per unit code,
//     <unit code> <access code: 16 hexadecimal digits> <key algorithm name>
// separated by blanks; "#" starts a comment. Only codes 31 and 32 use security access. A malformed line
// counts as missing; of two lines for one code the first holds. The access code is a secret: nothing
// here prints or logs it.
struct SeedKeyEntry
{
    int UnitCode = 0;
    std::array<uint8_t, 8> AccessCode{};
    std::string Algorithm;
};

class SeedKeyFile
{
public:
    static constexpr const char* kEnvironmentOverride = "QUILLMAR_SEEDKEY";

    // ProgramDir + "INI/seedkey.cfg", or the file the environment variable names.
    static std::string defaultPath(const std::string& programDir);

    // Reads the file; false when it cannot be read (then no entry is known).
    bool load(const std::string& path);
    void parse(std::string_view text);

    // The entry for a unit code, or nothing: then the unit has no security access.
    std::optional<SeedKeyEntry> entry(int unitCode) const;
    static std::optional<SeedKeyEntry> parseLine(std::string_view line);
    static bool usesSecurityAccess(int unitCode) { return unitCode == 31 || unitCode == 32; }

private:
    std::vector<SeedKeyEntry> entries_;
};
