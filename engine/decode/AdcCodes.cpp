/*
 * Turns an ADC answer into grid texts by table lookup. Byte 0 must be 0x61; byte 1 and the unit
 * code pick a layout, whose entries say where each raw value sits and how it is scaled.
 * decodeAdcCodes walks the chosen table in order, so an entry's position there becomes its row.
 * Reads go through PayloadFields, where bytes past the end count as 0, so a short answer still
 * fills every row of its layout.
 */
#include "engine/decode/AdcCodes.h"

#include "catalogue/TUnitCode.h"
#include "engine/decode/PayloadFields.h"
#include "platform/NumberText.h"

namespace {

enum class Raw { Byte, Be16, Le16 };

// Entry value = raw × factor / divisor + shift, shown in fixed form precision/digits.
struct AdcEntry
{
    Raw raw;
    // Counted from the 0x61 byte, so the first data byte after the identifier is at 2.
    uint8_t offset;
    double factor;
    double divisor;
    // Added after scaling, in the unit of the shown value.
    double shift = 0;
    int precision = 5;
    int digits = 3;
};

// Scales one byte to a 5 V range: raw 128 gives 128 × 5 / 256 = 2.5.
constexpr AdcEntry volts256(uint8_t offset)
{
    return {Raw::Byte, offset, 5, 256};
}
constexpr AdcEntry be(uint8_t offset, double factor, double divisor, int digits = 3)
{
    // The shift and precision defaults are spelled out because digits comes after them and the
    // initialisation goes by position.
    return {Raw::Be16, offset, factor, divisor, 0, 5, digits};
}
constexpr AdcEntry le(uint8_t offset, double factor, double divisor, int digits = 3)
{
    return {Raw::Le16, offset, factor, divisor, 0, 5, digits};
}
// Low byte first: the bytes 00 02 are 512, which gives 512 × 5 / 1024 = 2.5.
constexpr AdcEntry le1024(uint8_t offset)
{
    return le(offset, 5, 1024);
}
// Mikas 10.3/11.3 and 7.6 words: × 1.25 / 256 unless given otherwise.
constexpr AdcEntry mikas(uint8_t offset, double factor = 1.25, int digits = 3)
{
    // With the default factor the bytes 01 00 are 256 and give 1.25.
    return be(offset, factor, 256, digits);
}

// clang-format off
// Tables by entry, in the order of the ADC grid's rows.

// 0x03, M1.5.4, January 5.1 and 7.2, VS5.1; only the January 7.2 sends the last entry.
constexpr AdcEntry kJanuary[] = {
    volts256(2),
    volts256(3),
    volts256(4),
    {Raw::Byte, 5, 1, 11},
    volts256(6),
    volts256(7),
    volts256(8),
};
// Length of the prefix of kJanuary that the other units share, offsets 2 to 7. An entry inserted
// before the last one must raise it, or those units lose a row.
constexpr std::size_t kJanuaryCommonEntries = 6;

// 0x03, M7.9.7, M73, M74 classic.
constexpr AdcEntry kM797[] = {
    be(2, 0.0176, 1, 2),
    volts256(4),
    be(5, 1.25, 256),
    be(7, 1.25, 16384),
    be(9, 1.25, 256),
    volts256(11),
    be(12, 1.25, 256),
    {Raw::Byte, 16, 6.25, 128, -6.25},
    be(17, 1.25, 256),
    be(14, 2, 1, 0),
    be(19, 2, 1, 0),
};

// 0x03, ME17.9.7, M74, M75.
constexpr AdcEntry kMe1797[] = {
    {Raw::Byte, 2, 1, 10.616, 0, 5, 2},
    volts256(3),
    volts256(4),
    be(5, 0.1, 1),
    be(7, 1.25, 1024),
    be(9, 1.25, 1024),
    be(11, 1, 310.3),
    be(13, 1, 310.3),
    {Raw::Byte, 15, 0.025, 1},
    be(16, 2, 1, 0),
    {Raw::Byte, 18, 0.025, 1},
    be(19, 2, 1, 0),
    volts256(21),
};

// 0x03, Mikas 11 E2 and VS8 (little-endian words, as are the two below).
constexpr AdcEntry kMikas11E2[] = {
    le(2, 1, 256, 2),
    le1024(4),
    le1024(6),
    le1024(8),
    le1024(10),
    le1024(12),
    le1024(14),
    le(16, 4, 1, 0),
};

// 0x03, Mikas 11 MT: the knock driver output without the factor 5.
constexpr AdcEntry kMikas11MT[] = {
    le(2, 1, 256, 2),
    le1024(4),
    le1024(6),
    le1024(8),
    le1024(10),
    le(12, 1, 1024),
    le1024(14),
    le(16, 4, 1, 0),
    le1024(18),
    le(20, 4, 1, 0),
};

// 0x03, Mikas 11 ET and Mikas 12.
constexpr AdcEntry kMikas11ET[] = {
    le(2, 1, 256, 2),
    le1024(4),
    le1024(6),
    le1024(8),
    le(12, 1, 1024),
    le1024(14),
    le(16, 4, 1, 0),
    le1024(18),
    le(20, 4, 1, 0),
    le(22, 1, 1024),
    le1024(24),
    le1024(26),
    le1024(28),
    le1024(30),
    le1024(32),
    le1024(34),
    le1024(36),
    le(38, 1, 128),
};

// 0xE2, Mikas 10.3/11.3 of the ZAZ cars.
constexpr AdcEntry kMikas103Zaz[] = {
    mikas(2),
    mikas(4, 5.75, 1),
    mikas(6),
    mikas(10),
    mikas(12),
    mikas(14),
    mikas(16),
    mikas(18),
    mikas(20),
    mikas(24),
};

// 0xE2, Mikas 10.3/11.3.
constexpr AdcEntry kMikas103[] = {
    mikas(2),
    mikas(4, 1.25, 1),
    mikas(6),
    mikas(8),
    mikas(12),
    mikas(14),
    mikas(18),
    mikas(20, 5.75),
};

// 0xE2, Mikas 7.6.
constexpr AdcEntry kMikas76[] = {
    mikas(2),
    mikas(4, 1.25, 1),
    mikas(6),
    mikas(8),
    mikas(10),
    mikas(12),
    mikas(14),
    mikas(16),
    mikas(18),
    mikas(20),
    mikas(22),
    mikas(24),
    mikas(26),
};
// clang-format on

struct AdcLayout
{
    uint8_t localId;
    UnitCodeSet units;
    // A view of one of the static tables above; its length decides how many rows the unit gets.
    std::span<const AdcEntry> entries;
};

// clang-format off
constexpr AdcLayout kLayouts[] = {
    {0x03, {ucBoschM154R83, ucBoschM154E2, ucJanuary51R83, ucJanuary51E2, ucItelmaVS51R83, ucItelmaVS51E2},
     std::span(kJanuary).first(kJanuaryCommonEntries)},
    {0x03, {ucJanuary72E2}, kJanuary},
    {0x03, {ucBoschM797E2, ucBoschM797E3, ucItelmaM73E3, ucItelmaM74K}, kM797},
    {0x03, {ucBoschME1797, ucItelmaM74, ucItelmaM75}, kMe1797},
    {0x03, {ucMikas11E2}, kMikas11E2},
    {0x03, {ucMikas11MT}, kMikas11MT},
    {0x03, {ucMikas11ET, ucMikas12}, kMikas11ET},
    {0xE2, {ucMikas103Zaz}, kMikas103Zaz},
    {0xE2, {ucMikas103}, kMikas103},
    {0xE2, {ucMikas76}, kMikas76},
};
// clang-format on

uint32_t rawValue(const AdcEntry& e, std::span<const uint8_t> payload)
{
    switch (e.raw) {
    case Raw::Byte:
        return PayloadFields::byteAt(payload, e.offset);
    case Raw::Be16:
        return PayloadFields::be16(payload, e.offset);
    case Raw::Le16:
        return PayloadFields::le16(payload, e.offset);
    }
    return 0;
}

// The first layout that matches both identifier and unit code wins, so their order matters if a
// unit is listed twice under one identifier. Null means there is nothing to decode for this pair.
const AdcLayout* layoutFor(uint8_t localId, int unitCode)
{
    for (const auto& layout : kLayouts)
        if (layout.localId == localId && layout.units.contains(unitCode))
            return &layout;
    return nullptr;
}

} // namespace

std::vector<CellWrite> decodeAdcCodes(std::span<const uint8_t> payload, int unitCode)
{
    std::vector<CellWrite> entries;
    // An empty payload reads as 0 here and leaves by the same way.
    if (PayloadFields::byteAt(payload, 0) != 0x61)
        return entries;
    const AdcLayout* layout = layoutFor(PayloadFields::byteAt(payload, 1), unitCode);
    if (!layout)
        return entries;
    for (int k = 0; k < int(layout->entries.size()); ++k) {
        const AdcEntry& e = layout->entries[k];
        // The factor is a double, so nothing is cut off by integer division. With factor 6.25,
        // divisor 128 and shift -6.25, raw 0 gives -6.25 and raw 128 gives 0.
        const double value = rawValue(e, payload) * e.factor / e.divisor + e.shift;
        entries.push_back({k, NumberText::fixed(value, e.precision, e.digits)});
    }
    return entries;
}
