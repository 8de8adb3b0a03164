/*
 * Turns a status record into the texts of the parameters page by applying two field tables to it,
 * one for the grid rows and one for the read-outs. BusoStatus::from also takes the lever flag and
 * the level as numbers through the same table rows, so text and number share one definition.
 */
#include "units/body/wiper_light/BusoStatus.h"

#include "answer/FieldWords.h"
#include "frame/RecordNaming.h"
#include "link/TUnitCode.h"
#include "units/body/kalina_lux/EPLuxStatusTables.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/body/wiper_light/BusoTexts.h"

#include <algorithm>

namespace {

using namespace field;

// These index BusoStatusRows, not the record's bytes. Inserting or moving a row there means
// changing them too, or from reads the wrong field.
constexpr size_t kLeverRow = 12;
constexpr size_t kLevelRow = 13;

// The headlight sensitivity level's text.
constexpr FieldChoice kLevels[] = {{0, busotexts::kLevels[0]},
                                   {1, busotexts::kLevels[1]},
                                   {2, busotexts::kLevels[2]},
                                   {3, busotexts::kLevels[3]}};

} // namespace

// clang-format off
const std::array<FieldRow, BusoStatusRowCount> BusoStatusRows = {
    // byte 4: rows 0 to 5
    yesNo(0, 4, 7),
    yesNo(1, 4, 6),
    integer(2, bitsOf(4, 4, 3)),
    yesNo(3, 4, 2),
    yesNo(4, 4, 1),
    yesNo(5, 4, 0),
    // byte 5: rows 6 to 12
    yesNo(6, 5, 6),
    onOff(7, 5, 5),
    yesNo(8, 5, 4),
    yesNo(9, 5, 3),
    yesNo(10, 5, 2),
    yesNo(11, 5, 1),
    yesNo(12, 5, 0),
    // byte 6: rows 13 to 17
    choice(13, bitsOf(6, 4, 3), kLevels, ""),
    yesNo(14, 6, 3),
    yesNo(15, 6, 2),
    yesNo(16, 6, 1),
    yesNo(17, 6, 0),
};
// clang-format on

// Parametr1 speed, Parametr2 the regulator's converter value, Parametr3 and Parametr4 the glass
// transmittance at 550 nm (high nibble, left in place) and 880 nm.
const std::array<FieldRow, 4> BusoReadouts = {integer(0, u8(7)), integer(1, u8(8)),
                                              integer(2, bitsOf(9, 0, 0xF0)), integer(3, bitsOf(9, 0, 0x0F))};

BusoStatus BusoStatus::from(const AnswerPayload& payload)
{
    BusoStatus s;
    FieldTable::apply(BusoStatusRows, payload, s.Rows);
    FieldTable::apply(BusoReadouts, payload, s.Readouts);
    s.LeverAuto = FieldTable::raw(payload, BusoStatusRows[kLeverRow].Field) == 1;
    // The level is two bits of byte 6: 0x20 there gives level 2.
    s.Level = static_cast<int>(FieldTable::raw(payload, BusoStatusRows[kLevelRow].Field));
    return s;
}

BusoStatus BusoStatus::unread()
{
    BusoStatus s;
    s.Rows.fill(busoformtexts::kNoValue);
    s.Readouts.fill(busoformtexts::kNoValue);
    // The -1 keeps TBUSO::showStatus from moving ComboBox2, while LeverAuto stays false by
    // default.
    s.Level = -1;
    return s;
}

std::optional<std::string> BusoStatus::naming(const AnswerPayload& payload)
{
    // Both tables read the same record, so the window's own length is the longer of the two.
    static const std::array<RecordLength, 2> kLengths = {{
        {ucBusoPriora, std::max(FieldTable::length(BusoStatusRows), FieldTable::length(BusoReadouts))},
        {ucEpKalinaLux, EPLuxStatusLength},
    }};
    return RecordNaming::of(payload, ucBusoPriora, kLengths);
}
