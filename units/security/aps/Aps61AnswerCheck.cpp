/*
 * Turns one answer into the texts to show, keeping nothing between calls. Answers other than 61
 * give an empty result. Record 23 leads to the error list or to the naming of another unit, while
 * other records pass through the identification and black key tables, whose rows are joined.
 */
#include "units/security/aps/Aps61AnswerCheck.h"

#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/ApsTexts.h"

namespace {

const ApsListRow kUnreadErrors{apstexts::kNoValue, ""}; // a state record cut short

// The black keys of the address that sent them (a record cut short: "---"); none for any other address.
FieldTable::RecordTexts keysOf(const AnswerPayload& payload)
{
    if (payload.source() != Aps61AnswerCheck::Immobilizer && payload.source() != Aps61AnswerCheck::DoorModule)
        return {};
    FieldTable::RecordTexts keys = FieldTable::read(Aps61Keys, payload, apstexts::kNoValue);
    // Both senders share one key table, so the door module's rows are moved down to keep them off
    // the immobilizer's.
    if (payload.source() == Aps61AnswerCheck::DoorModule)
        for (auto& [row, text] : keys.Texts)
            row += Aps61DoorModuleKeyRows;
    return keys;
}

// A value past the end of the table, or one with a null entry, adds nothing.
void number(ApsListFill& list, std::span<const char* const> texts, unsigned value)
{
    if (value < texts.size() && texts[value])
        list.text(texts[value]);
}

} // namespace

Aps61Decoded Aps61AnswerCheck::decode(const AnswerPayload& payload)
{
    Aps61Decoded out;
    if (payload.sid() != 0x61)
        return out;
    if (payload.lid() == 0x23) {
        // No value means a record cut short, an empty text this unit's own record, and any other
        // text another unit, for which Errors stays unset.
        out.OtherUnit = ApsIdentification::stateNaming(payload, ucAps61);
        out.Incomplete = !out.OtherUnit;
        if (out.Incomplete)
            out.Errors = {kUnreadErrors};
        else if (out.OtherUnit->empty())
            out.Errors = errors(payload);
        return out;
    }
    FieldTable::RecordTexts rows = ApsIdentification::decode(payload, Aps61Identification);
    const FieldTable::RecordTexts keys = keysOf(payload);
    out.Rows = std::move(rows.Texts);
    out.Rows.insert(out.Rows.end(), keys.Texts.begin(), keys.Texts.end());
    out.Incomplete = rows.Short || keys.Short;
    return out;
}

// Each status byte that is not 0: its name and title, then its details.
std::vector<ApsListRow> Aps61AnswerCheck::errors(const AnswerPayload& payload)
{
    ApsListFill list({apstexts::kNoErrors, ""});
    for (size_t i = 0; i < Aps61StatusBlocks.size(); ++i) {
        const uint8_t value = payload.byte(2 + i);
        if (value == 0)
            continue;
        const Aps61StatusBlock& block = Aps61StatusBlocks[i];
        list.entry(block.Name, block.Title);
        list.bits(value, block.Bits);
        // The byte also carries two numbers, in bits 0 to 2 and 5 to 7: A3 gives 3 and 5.
        number(list, block.LowNumber, value & 0x07u);
        number(list, block.HighNumber, value >> 5);
    }
    return list.rows();
}
