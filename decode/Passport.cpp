#include "decode/Passport.h"

#include "answer/DecodeTexts.h"
#include "answer/PayloadFields.h"
#include "link/TUnitCode.h"

namespace {

constexpr uint8_t kIdentificationAnswer = 0x5A;
constexpr uint8_t kDataAnswer = 0x61;
constexpr uint8_t kFullIdentification = 0x80;
constexpr uint8_t kLiveData = 0x01;

struct TextField
{
    uint8_t start;
    uint8_t length;
};

// Rows 0..7 of the identification answer; the older units send a 19-character vehicle number.
constexpr TextField kIdentificationLayout1[] = {{2, 19},  {21, 16}, {37, 10}, {47, 10},
                                                {57, 15}, {72, 7},  {79, 10}, {89, 8}};
constexpr TextField kIdentificationLayout2[] = {{2, 17},  {19, 16}, {35, 10}, {45, 10},
                                                {55, 15}, {70, 7},  {77, 10}, {87, 8}};
constexpr UnitCodeSet kLayout2Units{
    ucBoschMP70E2,    ucBoschMP70E3, ucBoschM797E2, ucBoschM797E3, ucBoschME1797, ucItelmaM73E3,
    ucItelmaM74,      ucItelmaM75,   ucMikas103,    ucMikas11E2,   ucMikas11MT,   ucMikas11ET,
    ucBoschME1797Gaz, ucItelmaM74K,  ucMikas12,     ucMikas103Zaz, ucMikas76};

// Units that also answer each identification field on its own.
constexpr UnitCodeSet kSingleRecordUnits{ucMikas103, ucMikas103Zaz, ucMikas76};

struct SingleRecord
{
    uint8_t localId;
    int row;
    uint8_t length;
};

constexpr SingleRecord kIdentificationRecords[] = {{0x90, 0, 17}, {0x91, 1, 16}, {0x92, 2, 10}, {0x94, 3, 10},
                                                   {0x97, 4, 15}, {0x98, 5, 7},  {0x99, 6, 10}, {0x9A, 7, 8}};
constexpr SingleRecord kVehicleRecords[] = {{0xA1, 0, 7}, {0xA2, 1, 7}, {0xA3, 2, 10}};

// A configuration flag: "yes" when the bit is set, or when it is clear for an inverted flag.
struct ConfigurationBit
{
    uint8_t byte;
    uint8_t bit;
    int row;
    bool inverted = false;
};

// Configuration bits of the live-data record.
// clang-format off
constexpr ConfigurationBit kConfigurationBits[] = {
    {2, 0, 0},
    {2, 1, 1},
    {2, 2, 2},
    {2, 3, 3},
    {2, 4, 4},
    {2, 5, 5},
    {3, 0, 6},
    {3, 1, 7},
    {3, 2, 8},
    {3, 3, 9},
    {3, 4, 10},
    {3, 5, 11},
};
// clang-format on
constexpr ConfigurationBit kExtraConfigurationBits[] = {{2, 6, 12}, {2, 7, 13}, {3, 6, 14}};
constexpr UnitCodeSet kExtraConfigurationUnits{ucBoschM154E2, ucJanuary51E2, ucJanuary72E2, ucItelmaVS51E2};
// Their grid holds the immobilizer block (checksum, password, immobilizer state) instead of the
// configuration flags: the live record's bits would write "yes"/"no" over what the unit reported there.
constexpr UnitCodeSet kImmobilizerBlockUnits{ucItelmaM74Can, ucItelmaM75};

// The Itelma M75's configuration record 0xA0; its bit 1 reports the opposite sense of its neighbours.
constexpr ConfigurationBit kM75ConfigurationBits[] = {{4, 0, 3}, {4, 1, 4, true}, {4, 2, 5},
                                                      {4, 3, 6}, {4, 4, 7},       {4, 5, 8}};

const char* yesNo(bool set)
{
    return set ? decodetexts::kYes : decodetexts::kNo;
}

void addSingleRecord(std::span<const SingleRecord> records, const AnswerPayload& payload,
                     std::vector<CellWrite>& rows)
{
    const uint8_t localId = payload.lid();
    for (const auto& r : records)
        if (r.localId == localId)
            rows.push_back({r.row, PayloadFields::text(payload, 2, r.length)});
}

void decodeIdentification(const AnswerPayload& payload, int unitCode, PassportRows& out)
{
    if (payload.lid() == kFullIdentification) {
        const auto& layout =
            kLayout2Units.contains(unitCode) ? kIdentificationLayout2 : kIdentificationLayout1;
        for (int row = 0; row < int(std::size(layout)); ++row)
            out.unitPassport.push_back(
                {row, PayloadFields::text(payload, layout[row].start, layout[row].length)});
    }
    if (kSingleRecordUnits.contains(unitCode))
        addSingleRecord(kIdentificationRecords, payload, out.unitPassport);
}

void addConfigurationBits(std::span<const ConfigurationBit> bits, const AnswerPayload& payload,
                          std::vector<CellWrite>& rows)
{
    for (const auto& b : bits)
        rows.push_back({b.row, yesNo(payload.bit(b.byte, b.bit) != b.inverted)});
}

// The Itelma M75's own configuration records.
void decodeM75Configuration(const AnswerPayload& payload, std::vector<CellWrite>& rows)
{
    switch (payload.lid()) {
    case 0xE1:
        rows.push_back({0, PayloadFields::hex(payload, 2, 2)});
        break;
    case 0xE2:
        rows.push_back({1, PayloadFields::hex(payload, 2, 1)});
        break;
    case 0xA0:
        rows.push_back({2, PayloadFields::hex(payload, 2, 2)});
        addConfigurationBits(kM75ConfigurationBits, payload, rows);
        break;
    default:
        break;
    }
}

void decodeDataRecord(const AnswerPayload& payload, int unitCode, PassportRows& out)
{
    addSingleRecord(kVehicleRecords, payload, out.vehiclePassport);
    if (unitCode == ucItelmaM75)
        decodeM75Configuration(payload, out.configuration);
    if (payload.lid() == kLiveData && !kImmobilizerBlockUnits.contains(unitCode)) {
        addConfigurationBits(kConfigurationBits, payload, out.configuration);
        if (kExtraConfigurationUnits.contains(unitCode))
            addConfigurationBits(kExtraConfigurationBits, payload, out.configuration);
    }
}

} // namespace

PassportRows decodePassport(const AnswerPayload& payload, int unitCode)
{
    PassportRows out;
    switch (payload.sid()) {
    case kIdentificationAnswer:
        decodeIdentification(payload, unitCode, out);
        break;
    case kDataAnswer:
        decodeDataRecord(payload, unitCode, out);
        break;
    default:
        break;
    }
    return out;
}
