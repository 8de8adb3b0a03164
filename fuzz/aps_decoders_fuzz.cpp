// The immobilizers' answer decoding, on any bytes. Properties: parameter rows stay inside the grid, with
// short texts; list grids hold at least their "nothing" row and
// never more rows than the status bits can name; an input state names an input of the table; every text is
// well-formed UTF-8.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/security/Aps6AnswerCheck.h"
#include "units/security/Aps6Tables.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

namespace {

void checkRows(const ApsRowTexts& rows, int rowCount)
{
    for (const auto& [row, text] : rows) {
        FUZZ_CHECK(row >= 0 && row < rowCount);
        FUZZ_CHECK(isUtf8(text) && !text.empty() && text.size() <= 32);
    }
}

void checkList(const std::optional<std::vector<ApsListRow>>& list, size_t most)
{
    if (!list)
        return;
    FUZZ_CHECK(!list->empty() && list->size() <= most);
    for (const ApsListRow& r : *list)
        FUZZ_CHECK(isUtf8(r.Code) && isUtf8(r.Text));
}

void checkAps6(const AnswerPayload& payload)
{
    const Aps6Decoded d = Aps6AnswerCheck::decode(payload);
    checkRows(d.Rows, static_cast<int>(Aps6ParameterRows.size()));
    checkList(d.State, Aps6StateBits.size());
    checkList(d.Current, Aps6CodeBits.size());
    // Codes, the more codes with a blank, heading and stage, a blank, heading and learning bits, two bits.
    checkList(d.Stored, 8 + 5 + 3 + 2 + 8 + 2);
    if (d.Input)
        FUZZ_CHECK(std::ranges::find(Aps6Inputs, d.Input->Lid, &Aps6Input::Lid) != Aps6Inputs.end());
    FUZZ_CHECK(d.empty() == (d.Rows.empty() && !d.State && !d.Stored && !d.Current && !d.Input));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkAps6(AnswerPayload(std::span<const uint8_t>(data, size)));
    return 0;
}
