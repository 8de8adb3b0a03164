/*
 * Turns the texts of the configuration list into two byte masks and packs them with a marker bit
 * into one integer, so that a single atomic member carries the whole request.
 */
#include "units/body/kalina_lux/EPLuxConfiguration.h"

namespace {
constexpr int32_t kAsked = 1 << 16;
} // namespace

EPLuxConfigurationWrite EPLuxConfigurationWrite::capture(std::span<const std::string, 8> values)
{
    EPLuxConfigurationWrite write;
    for (size_t r = 0; r < EPLuxConfigurationRows.size(); ++r) {
        const EPLuxConfigurationRow& row = EPLuxConfigurationRows[r];
        const bool flag1 = values[r] == row.Flag1;
        // A row matching neither text keeps both bits clear.
        if (!flag1 && values[r] != row.Flag0)
            continue;
        write.Rows |= static_cast<uint8_t>(1u << r);
        if (flag1)
            write.Flags |= static_cast<uint8_t>(1u << r);
    }
    return write;
}

int32_t EPLuxConfigurationWrite::pack() const
{
    // Rows 0x03 with Flags 0x02 give 0x10203.
    return kAsked | Flags << 8 | Rows;
}

std::optional<EPLuxConfigurationWrite> EPLuxConfigurationWrite::unpack(int32_t request)
{
    if (!(request & kAsked))
        return std::nullopt;
    return EPLuxConfigurationWrite{static_cast<uint8_t>(request), static_cast<uint8_t>(request >> 8)};
}

const char* EPLuxConfigurationWrite::text(size_t row, bool flag1)
{
    // at() throws for a row above 7.
    const EPLuxConfigurationRow& r = EPLuxConfigurationRows.at(row);
    return flag1 ? r.Flag1 : r.Flag0;
}
