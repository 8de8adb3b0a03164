// The immobilizers' answer decoding (APS-6, and APS-6.1 with its door module), on any bytes. Properties:
// parameter rows stay inside the grid, with short texts; list grids hold at least their "nothing" row and
// never more rows than the status bits can name; an input state names an input of the table; every text is
// well-formed UTF-8.
#include "fuzz/Check.h"
#include "fuzz/Utf8.h"
#include "units/security/aps/Aps61AnswerCheck.h"
#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/Aps6AnswerCheck.h"
#include "units/security/aps/Aps6Tables.h"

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

// Black keys only from the immobilizer's rows 6 to 9 or the door module's 10 to 13; every status byte at most
// a heading and its details (STAT2 and STAT5 eight each).
void checkAps61(const AnswerPayload& payload)
{
    const Aps61Decoded d = Aps61AnswerCheck::decode(payload);
    checkRows(d.Rows, static_cast<int>(Aps61ParameterRows.size()));
    for (const auto& [row, text] : d.Rows) {
        if (row >= 6 && row <= 9)
            FUZZ_CHECK(payload.source() == Aps61AnswerCheck::Immobilizer);
        if (row >= 10 && row <= 13)
            FUZZ_CHECK(payload.source() == Aps61AnswerCheck::DoorModule);
    }
    checkList(d.Errors, 6 * 9);
    FUZZ_CHECK(d.empty() == (d.Rows.empty() && !d.Errors));
}

} // namespace

// The first byte: 0 an answer of the APS-6, otherwise the address an answer of the APS-6.1 came from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    AnswerPayload payload(std::span<const uint8_t>(data + 1, size - 1));
    if (data[0] == 0) {
        checkAps6(payload);
    } else {
        payload.setSource(data[0]);
        checkAps61(payload);
    }
    return 0;
}
