#pragma once

#include "link/OptionValues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Reading and writing option.cfg.
class OptionFile
{
  public:
    static constexpr std::size_t Size = 69;
    static constexpr int32_t NoTreeNode = -1; // LastTreeIndex that selects no catalogue node

    enum class ReadResult { Ok, Missing, Unreadable, Folder, NotRegular };
    // Short-file rule: fields past the end keep the values in `values`; a cut field takes its low bytes.
    // Values outside their control's range are then replaced by their design defaults (a LastTreeIndex
    // outside the catalogue becomes NoTreeNode). Missing, Unreadable, Folder (a folder stands at `path`)
    // or NotRegular (a named pipe, a device: refused unopened) leave `values` untouched.
    static ReadResult read(const std::string& path, OptionValues& values);
    // Writes the 69-byte image atomically (temp file, fsync, rename). On failure returns false with the
    // user-facing error text, which names the file, in *error; the old file is then left as it was.
    static bool write(const std::string& path, const OptionValues& values, std::string* error = nullptr);

    // False while the last read could not open the file or the last write could not create it: the
    // settings dialog then leaves its controls alone when it is shown or closed.
    static bool available();

    static std::array<uint8_t, Size> image(const OptionValues& values);
    // Puts every value outside its control's range back to its design default.
    static void clamp(OptionValues& values);
};
