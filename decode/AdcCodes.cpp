/*
 * Converts the raw ADC record of an engine unit into display texts. The local identifier and the
 * unit code together select a layout, and each row of it names an entry, the place and width of
 * its raw value in the payload and its scaling; FieldTable formats the text. The layouts are
 * compile-time tables, so supporting another unit means adding it to a layout's set or adding a
 * table, with no change to the decoding. Offsets count from the service identifier: byte 0 is
 * that, byte 1 the local identifier, so the data starts at 2.
 */
#include "decode/AdcCodes.h"

#include "answer/FieldTable.h"
#include "link/TUnitCode.h"

namespace {

using field::be16;
using field::le16;
using field::u8;

// Every ADC entry is a fixed-form number, 5 significant digits and 3 decimals unless given otherwise.
constexpr FieldRow adc(int entry, FieldLayout f, double mul, double div, int digits = 3, double add = 0)
{
    // The shown value is raw × mul / div + add. With 6.25, 128 and an offset of -6.25, a raw 0
    // gives -6.250, 128 gives 0.000 and 255 gives 6.201. The digits argument is the number of
    // decimals; rows with 0 show whole numbers.
    return field::fixed(entry, f, {0, mul, div, add}, 5, digits);
}
// A byte of the 0..5 V converter.
constexpr FieldRow volts256(int entry, uint16_t at)
{
    // 128 gives 2.500 and 255 gives 4.980: full scale is 256, so 5 V itself is never reached.
    return adc(entry, u8(at), 5, 256);
}
// A little-endian word of the 10-bit 0..5 V converter.
constexpr FieldRow volts1024(int entry, uint16_t at)
{
    // The low byte comes first: 00 02 is 512 and gives 2.500; the highest 10-bit code, 1023, gives
    // 4.995.
    return adc(entry, le16(at), 5, 1024);
}
// Mikas 10.3/11.3 and 7.6 words: × 1.25 / 256 unless given otherwise.
constexpr FieldRow mikas(int entry, uint16_t at, double mul = 1.25, int digits = 3)
{
    // 1.25 / 256 is the same scale as 5 / 1024, so a word of 1024 gives 5.000. With a factor of
    // 5.75 a word of 512 gives 11.5. These words have the high byte first.
    return adc(entry, be16(at), mul, 256, digits);
}

// clang-format off

// 0x03, M1.5.4, January 5.1 and 7.2, VS5.1; only the January 7.2 sends the last entry.
constexpr FieldRow kJanuary[] = {
    volts256(0, 2),
    volts256(1, 3),
    volts256(2, 4),
    adc(3, u8(5), 1, 11),
    volts256(4, 6),
    volts256(5, 7),
    volts256(6, 8),
};
// Entries 0 to 5. The shared table's last row, entry 6 at byte 8, is cut off with first() for the
// units that don't send it; a row added for all of them must go before it and raise this count.
constexpr std::size_t kJanuaryCommonEntries = 6;

// 0x03, M7.9.7, M73, M74 classic.
constexpr FieldRow kM797[] = {
    adc(0, be16(2), 0.0176, 1, 2),
    volts256(1, 4),
    adc(2, be16(5), 1.25, 256),
    adc(3, be16(7), 1.25, 16384),
    adc(4, be16(9), 1.25, 256),
    volts256(5, 11),
    adc(6, be16(12), 1.25, 256),
    adc(7, u8(16), 6.25, 128, 3, -6.25),
    adc(8, be16(17), 1.25, 256),
    adc(9, be16(14), 2, 1, 0),
    adc(10, be16(19), 2, 1, 0),
};

// 0x03, ME17.9.7, M74, M75.
constexpr FieldRow kMe1797[] = {
    adc(0, u8(2), 1, 10.616, 2),
    volts256(1, 3),
    volts256(2, 4),
    adc(3, be16(5), 0.1, 1),
    adc(4, be16(7), 1.25, 1024),
    adc(5, be16(9), 1.25, 1024),
    adc(6, be16(11), 1, 310.3),
    adc(7, be16(13), 1, 310.3),
    adc(8, u8(15), 0.025, 1),
    adc(9, be16(16), 2, 1, 0),
    adc(10, u8(18), 0.025, 1),
    adc(11, be16(19), 2, 1, 0),
    volts256(12, 21),
};

// 0x03, Mikas 11 E2 and VS8 (little-endian words, as are the two below).
constexpr FieldRow kMikas11E2[] = {
    adc(0, le16(2), 1, 256, 2),
    volts1024(1, 4),
    volts1024(2, 6),
    volts1024(3, 8),
    volts1024(4, 10),
    volts1024(5, 12),
    volts1024(6, 14),
    adc(7, le16(16), 4, 1, 0),
};

// 0x03, Mikas 11 MT: the knock driver output without the factor 5.
constexpr FieldRow kMikas11MT[] = {
    adc(0, le16(2), 1, 256, 2),
    volts1024(1, 4),
    volts1024(2, 6),
    volts1024(3, 8),
    volts1024(4, 10),
    adc(5, le16(12), 1, 1024),
    volts1024(6, 14),
    adc(7, le16(16), 4, 1, 0),
    volts1024(8, 18),
    adc(9, le16(20), 4, 1, 0),
};

// 0x03, Mikas 11 ET and Mikas 12.
constexpr FieldRow kMikas11ET[] = {
    adc(0, le16(2), 1, 256, 2),
    volts1024(1, 4),
    volts1024(2, 6),
    volts1024(3, 8),
    adc(4, le16(12), 1, 1024),
    volts1024(5, 14),
    adc(6, le16(16), 4, 1, 0),
    volts1024(7, 18),
    adc(8, le16(20), 4, 1, 0),
    adc(9, le16(22), 1, 1024),
    volts1024(10, 24),
    volts1024(11, 26),
    volts1024(12, 28),
    volts1024(13, 30),
    volts1024(14, 32),
    volts1024(15, 34),
    volts1024(16, 36),
    adc(17, le16(38), 1, 128),
};

// 0xE2, Mikas 10.3/11.3 of the ZAZ cars.
constexpr FieldRow kMikas103Zaz[] = {
    mikas(0, 2),
    mikas(1, 4, 5.75, 1),
    mikas(2, 6),
    mikas(3, 10),
    mikas(4, 12),
    mikas(5, 14),
    mikas(6, 16),
    mikas(7, 18),
    mikas(8, 20),
    mikas(9, 24),
};

// 0xE2, Mikas 10.3/11.3.
constexpr FieldRow kMikas103[] = {
    mikas(0, 2),
    mikas(1, 4, 1.25, 1),
    mikas(2, 6),
    mikas(3, 8),
    mikas(4, 12),
    mikas(5, 14),
    mikas(6, 18),
    mikas(7, 20, 5.75),
};

// 0xE2, Mikas 7.6.
constexpr FieldRow kMikas76[] = {
    mikas(0, 2),
    mikas(1, 4, 1.25, 1),
    mikas(2, 6),
    mikas(3, 8),
    mikas(4, 10),
    mikas(5, 12),
    mikas(6, 14),
    mikas(7, 16),
    mikas(8, 18),
    mikas(9, 20),
    mikas(10, 22),
    mikas(11, 24),
    mikas(12, 26),
};

// Ties one record kind and a set of units to its rows. The span only points at a table, so the
// table must have static lifetime, as the constexpr arrays above do.
struct AdcLayout
{
    uint8_t localId;
    UnitCodeSet units;
    std::span<const FieldRow> entries;
};

// Within one local identifier no unit code appears in two rows, so the order has no effect. Keep
// it that way: layoutFor stops at the first match, and a second row for the same pair would never
// be used.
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

const AdcLayout* layoutFor(uint8_t localId, int unitCode)
{
    // Both parts must match, because the same identifier carries different records on different
    // units: 0x03 alone has seven layouts here.
    for (const auto& layout : kLayouts)
        if (layout.localId == localId && layout.units.contains(unitCode))
            return &layout;
    return nullptr;
}

} // namespace

std::vector<CellWrite> decodeAdcCodes(const AnswerPayload& payload, int unitCode)
{
    std::vector<CellWrite> entries;
    // 0x61 is the positive answer to service 0x21, the request code plus 0x40. Any other answer, a
    // refusal included, gives no writes, so the stored texts stay as they are.
    if (payload.sid() != 0x61)
        return entries;
    const AdcLayout* layout = layoutFor(payload.lid(), unitCode);
    if (!layout)
        return entries;
    // One write for each row, in table order, at the entry number the row names: kMikas76 gives
    // 13, for entries 0 to 12.
    for (const FieldRow& row : layout->entries)
        entries.push_back({row.Slot, FieldTable::text(payload, row)});
    return entries;
}
