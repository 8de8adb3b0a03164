#pragma once

#include "link/OptionValues.h"

#include <string>

// Reading and writing option.cfg.
class OptionFile
{
public:
    enum class ReadResult { Ok, Missing, Unreadable };
    // Short-file rule: fields past the end keep the values in `values`; a cut field takes its low bytes.
    // Values outside their control's range are then replaced by their design defaults.
    static ReadResult read(const std::string& path, OptionValues& values);
    // Writes the 69-byte image atomically (temp file, fsync, rename). On failure returns false with the
    // user-facing error text in *error.
    static bool write(const std::string& path, const OptionValues& values, std::string* error = nullptr);
    // Writes Hub().Options to ProgramDir/option.cfg and shows the error box on failure (GUI thread).
    static bool saveAndReport();
};
