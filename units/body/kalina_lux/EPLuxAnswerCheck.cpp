/*
 * Turns one answer payload into a plain EPLuxDecoded without touching the window. Control runs
 * from decode, which drops foreign senders and picks by service byte, through readAnswer, which
 * picks by record number, to the small helpers that append to the same result. The page passed in
 * decides which parts of an answer are used, so the same record can fill different members on
 * different pages. An answer that matches no branch leaves the result at its defaults.
 */
#include "units/body/kalina_lux/EPLuxAnswerCheck.h"

#include "answer/FieldTable.h"
#include "answer/PayloadFields.h"
#include "frame/RecordNaming.h"
#include "platform/NumberText.h"
#include "units/body/kalina_lux/EPLuxDecodeTexts.h"
#include "units/body/kalina_lux/EPLuxTroubleCodes.h"
#include "units/body/kalina_norma/EPNormaEntries.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace {

constexpr size_t kIdentificationStart = 2;
constexpr uint8_t kZones = 0x35;
constexpr int kLinRow = 0;
constexpr int kSoftwareRow[] = {0, 1}; // StringGrid4: controller, door module
constexpr uint8_t kOptionCleared = 0x00;
constexpr uint8_t kOptionSet = 0x55;

// Values go to column 1 of the given grid row; linError fills column 0 as well, because there the
// code changes with the answer.
void value(EPLuxDecoded& out, EPLuxGrid grid, int row, std::string text)
{
    out.Cells.push_back({grid, 1, row, std::move(text)});
}

void bits(const AnswerPayload& p, const EPLuxGridRows& grid, EPLuxDecoded& out)
{
    for (auto& [row, text] : FieldTable::texts(grid.Rows, p))
        value(out, grid.Grid, row, std::move(text));
}

bool fromUnit(uint8_t source)
{
    return source == EPLuxAnswerCheck::Status || source == EPLuxAnswerCheck::Controller ||
           source == EPLuxAnswerCheck::DoorModule;
}

// The Kalina Norma's controller answers at the controller's address too. Both answer the zones' read, each
// with a record of its own fixed length, which tells them apart (RecordNaming::of); the identification,
// of any length, tells neither.
std::optional<std::string> zonesNaming(const AnswerPayload& p)
{
    // Built once, on the first call. Both lengths come from the row tables, so changing a table
    // also changes which unit a record is taken for. The search result is dereferenced directly,
    // so EPNormaRecords must keep an entry for kZones.
    static const std::array<RecordLength, 2> kLengths = {{
        {ucEpKalinaLux, FieldTable::length(EPLuxZoneRows.Rows)},
        {ucEpKalinaNorma,
         FieldTable::length(std::ranges::find(EPNormaRecords, kZones, &FieldRecord::Lid)->Rows)},
    }};
    return RecordNaming::of(p, ucEpKalinaLux, kLengths);
}

// The identification of the controller or the door module: every byte after 5A 80 in hexadecimal.
void identification(const AnswerPayload& p, EPLuxDecoded& out)
{
    if (p.source() == EPLuxAnswerCheck::Status)
        return;
    // The sizes are unsigned, so without the test a one-byte payload would wrap to a huge count. A
    // payload of 12 bytes gives 10 to print, one of 2 or fewer gives 0.
    const size_t count = p.size() > kIdentificationStart ? p.size() - kIdentificationStart : 0;
    const int row = kSoftwareRow[p.source() == EPLuxAnswerCheck::DoorModule ? 1 : 0];
    value(out, EPLuxGrid::StringGrid4, row, PayloadFields::hex(p, kIdentificationStart, count));
}

void troubleCodes(const AnswerPayload& p, EPLuxDecoded& out)
{
    // The sender selects both the list to fill and the decoder's flag; an answer from the Status
    // address leaves both lists unset.
    if (p.source() == EPLuxAnswerCheck::Controller)
        out.ControllerCodes = decodeEPLuxTroubleCodes(p, false);
    else if (p.source() == EPLuxAnswerCheck::DoorModule)
        out.DoorModuleCodes = decodeEPLuxTroubleCodes(p, true);
}

void linError(const AnswerPayload& p, EPLuxDecoded& out)
{
    const UnitCodeRow row = epluxLinError(p.byte(2));
    out.Cells.push_back({EPLuxGrid::StringGrid8, 0, kLinRow, row.Code});
    out.Cells.push_back({EPLuxGrid::StringGrid8, 1, kLinRow, row.Text});
}

void doorOption(const AnswerPayload& p, EPLuxDecoded& out)
{
    // Any other byte adds no indicator at all, which differs from adding one marked hidden: 0x55
    // gives "block" visible, 0x00 gives it hidden, 0x10 gives nothing.
    if (p.byte(2) == kOptionCleared || p.byte(2) == kOptionSet)
        out.Indicators.emplace_back("block", p.byte(2) == kOptionSet);
}

} // namespace

bool EPLuxDecoded::shows() const
{
    // A set optional counts even when its list is empty or its byte is 0. Link, DoorOptionSet,
    // OtherUnit and Incomplete are not counted, so a caller has to look at them separately.
    return !Cells.empty() || !Indicators.empty() || Parametr1 || Parametr2 || ControllerCodes ||
           DoorModuleCodes || Configuration;
}

EPLuxDecoded EPLuxAnswerCheck::decode(const AnswerPayload& payload, int page)
{
    EPLuxDecoded out;
    if (!fromUnit(payload.source()))
        return out;
    switch (payload.sid()) {
    case 0x5A:
        if (payload.lid() == 0x80)
            identification(payload, out);
        break;
    // A positive answer carries the request's service plus 0x40: 0x3B + 0x40 = 0x7B acknowledges a
    // write, and 0x21 + 0x40 = 0x61 below answers a read.
    case 0x7B:
        out.Link.WriteAckAdded = 1;
        break;
    case 0x7F:
        // After 7F the second byte is the refused service, not a record number, so only a refused
        // write resets the acknowledgements.
        if (payload.lid() == 0x3B)
            out.Link.WriteAckReset = true;
        break;
    case 0x61:
        readAnswer(payload, page, out);
        break;
    case 0x53:
        if (page == Errors)
            troubleCodes(payload, out);
        break;
    default:
        break;
    }
    return out;
}

void EPLuxAnswerCheck::readAnswer(const AnswerPayload& p, int page, EPLuxDecoded& out)
{
    // Only record 0x23 is tied to one sender here; the other records are decoded alike from any of
    // the three addresses.
    switch (p.lid()) {
    case 0x26:
        status(p, page, out);
        break;
    case 0x30:
        doorOption(p, out);
        break;
    case 0x33:
        if (page == Parameters) {
            bits(p, EPLuxOverheatRows, out);
            out.Parametr2 = NumberText::integer(p.byte(4));
        }
        break;
    case 0x34:
        inputs(p, page, out);
        break;
    case kZones:
        zones(p, page, out);
        break;
    case 0x23:
        if (page == Errors && p.source() == DoorModule)
            linError(p, out);
        break;
    default:
        break;
    }
}

void EPLuxAnswerCheck::status(const AnswerPayload& p, int page, EPLuxDecoded& out)
{
    if (page == Parameters) {
        bits(p, EPLuxStatusParameterRows, out);
        return;
    }
    if (page != Configuration)
        return;
    for (const EPLuxIndicatorBit& b : EPLuxStatusIndicators)
        out.Indicators.emplace_back(b.Name, p.bit(b.Byte, b.Bit));
    for (const EPLuxGridRows& grid : EPLuxStatusActuatorRows)
        bits(p, grid, out);
    out.DoorOptionSet = p.bit(EPLuxDoorOptionByte, EPLuxDoorOptionBit);
    out.Configuration = p.byte(EPLuxConfigurationByte);
}

// The controller's zones: another unit's record names it and shows nothing; a shorter one is no data.
void EPLuxAnswerCheck::zones(const AnswerPayload& p, int page, EPLuxDecoded& out)
{
    // The naming runs on every page, and only the cells depend on the page. No value means the
    // length fits neither unit, an empty text means this unit, and any other text names another
    // one.
    out.OtherUnit = zonesNaming(p);
    out.Incomplete = !out.OtherUnit;
    if (out.OtherUnit && out.OtherUnit->empty() && page == Parameters)
        bits(p, EPLuxZoneRows, out);
}

void EPLuxAnswerCheck::inputs(const AnswerPayload& p, int page, EPLuxDecoded& out)
{
    constexpr double kVoltsPerStep = 0.05;
    constexpr double kVoltsAtZero = 5.2;
    constexpr int kDigits = 15;
    if (page == Parameters) {
        // A raw byte of 140 gives 140 * 0.05 + 5.2 = 12.2 V; the range is 5.2 to 17.95 V.
        out.Parametr1 = NumberText::general(p.byte(5) * kVoltsPerStep + kVoltsAtZero, kDigits);
        return;
    }
    if (page != Configuration)
        return;
    bits(p, EPLuxInputRows, out);
}
