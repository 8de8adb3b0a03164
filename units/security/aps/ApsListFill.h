#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One row of an immobilizer list grid: the code (or block name) column and the text column.
struct ApsListRow
{
    std::string Code;
    std::string Text;

    bool operator==(const ApsListRow&) const = default;
};

// A bit of a status byte and what its list shows for it; Code may be empty (a text-only entry).
struct ApsBitText
{
    uint8_t Mask = 0;
    const char* Code = "";
    const char* Text = "";
};

// The rows an immobilizer list grid shows after one answer. Row 0 holds the list's "nothing" row until the
// first entry takes its place; each entry goes to the running row and moves it on, a blank row only moves
// it on. The grid keeps as many rows as the running row reached (at least the one of the "nothing" row).
class ApsListFill
{
  public:
    explicit ApsListFill(ApsListRow nothing);

    void entry(std::string code, std::string text);
    void text(std::string text) { entry({}, std::move(text)); }
    void blank();
    // One entry per bit of the table set in value, in the table's order.
    void bits(uint8_t value, std::span<const ApsBitText> table);

    const std::vector<ApsListRow>& rows() const { return rows_; }

  private:
    std::vector<ApsListRow> rows_;
    size_t next_ = 0;
};
