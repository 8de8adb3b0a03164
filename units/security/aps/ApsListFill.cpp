/*
 * Builds a list's rows at a running position, replacing the initial row with the first entry.
 */
#include "units/security/aps/ApsListFill.h"

ApsListFill::ApsListFill(ApsListRow nothing) : rows_{std::move(nothing)} {}

void ApsListFill::entry(std::string code, std::string text)
{
    if (next_ >= rows_.size())
        rows_.resize(next_ + 1);
    rows_[next_++] = {std::move(code), std::move(text)};
}

void ApsListFill::blank()
{
    // A blank at position 0 keeps the initial row.
    if (++next_ > rows_.size())
        rows_.resize(next_);
}

void ApsListFill::bits(uint8_t value, std::span<const ApsBitText> table)
{
    for (const ApsBitText& bit : table)
        if (value & bit.Mask)
            entry(bit.Code, bit.Text);
}
