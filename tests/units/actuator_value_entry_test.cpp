/*
 * Typed actuator values go through ValueEntry::engine and ValueEntry::climate, and each result is
 * held against a table of expected outcomes. A row gives the actuator id, the text and, for
 * engine, the unit number; expectResult then compares the kind and whichever of value or message
 * belongs to it. The tables sit on the range borders, where a value is still stored or just
 * refused. A last test checks ValueEntry::cutScaled directly, on products that binary fractions
 * make awkward.
 */
#include "forms/IMFormTexts.h"
#include "frame/ValueEntry.h"

#include <gtest/gtest.h>

#include <string>

using namespace imformtexts;

namespace {

// One table row. The field that does not belong to the row's kind is only a filler, 0 or nullptr,
// and is not compared.
struct EntryCase
{
    int unit;
    uint8_t id;
    const char* text;
    ValueEntry::Result::Kind kind;
    int value;           // when stored
    const char* message; // when refused
};

// GoogleTest prints a failing row through this operator. The id is cast to int because a uint8_t
// would stream as a character, and std::dec undoes the hex base, which otherwise stays set on the
// stream.
std::ostream& operator<<(std::ostream& out, const EntryCase& c)
{
    return out << "unit " << c.unit << " id 0x" << std::hex << int(c.id) << std::dec << " entry \"" << c.text
               << "\"";
}

constexpr auto S = ValueEntry::Result::Stored;
constexpr auto R = ValueEntry::Result::Refused;
constexpr auto N = ValueEntry::Result::NoRow;

// The case's kind, and its value when stored or its message when refused.
void expectResult(const ValueEntry::Result& r, const EntryCase& c)
{
    // A wrong kind ends the function here, so the fillers of the row are not compared with a
    // result of another kind.
    ASSERT_EQ(r.kind, c.kind);
    if (c.kind == S) {
        EXPECT_EQ(r.Value, c.value);
    }
    if (c.kind == R) {
        // Compares the characters; EXPECT_EQ on two const char* would compare the addresses.
        EXPECT_STREQ(r.Message, c.message);
    }
}

class EngineEntryTable : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(EngineEntryTable, ChecksAndConverts)
{
    const EntryCase& c = GetParam();
    expectResult(ValueEntry::engine(c.unit, c.id, c.text), c);
}

// Worked rows: on unit 30 "2559,9" is 255,99 tens of rpm, cut to 255; on unit 7 "99,9" percent is
// 255,744 of 256, cut to 255; a trim of "0,496" times 256 is 126,976, cut to 126. The range is
// judged on the uncut number, so "-0,1" percent is refused although its cut is 0. The trim takes
// -0,5 (-128) but not 0,5, which would be 128 and overflow a signed byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, EngineEntryTable,
    ::testing::Values(
        // Idle valve position: 0..255 fit one byte; 256 does not (except as a Mikas word for 0x41).
        EntryCase{8, 0x41, "0", S, 0, nullptr}, EntryCase{8, 0x41, "255,9", S, 255, nullptr},
        EntryCase{8, 0x41, "256", R, 0, kRange0To256}, EntryCase{29, 0x41, "256", S, 256, nullptr},
        EntryCase{29, 0x70, "256", R, 0, kRange0To256}, EntryCase{10, 0x70, "-1", R, 0, kRange0To256},
        EntryCase{10, 0x70, "256,5", R, 0, kRange0To256},
        // Idle speed: tenths of the rpm on the byte units, rpm on the Mikas units.
        EntryCase{30, 0x42, "850", S, 85, nullptr}, EntryCase{29, 0x42, "850", S, 850, nullptr},
        EntryCase{30, 0x42, "2559,9", S, 255, nullptr}, EntryCase{30, 0x42, "2560", R, 0, kRange0To2560},
        EntryCase{29, 0x42, "2560", S, 2560, nullptr}, EntryCase{43, 0x31, "255", S, 255, nullptr},
        EntryCase{43, 0x31, "256", R, 0, kRange0To2560}, EntryCase{8, 0x31, "0", S, 0, nullptr},
        EntryCase{29, 0x42, "2560,1", R, 0, kRange0To2560},
        // Percent: raw 256ths on the byte units.
        EntryCase{7, 0x43, "50", S, 128, nullptr}, EntryCase{7, 0xC0, "99,9", S, 255, nullptr},
        EntryCase{7, 0x43, "100", R, 0, kRange0To100}, EntryCase{44, 0xC0, "100", S, 100, nullptr},
        EntryCase{44, 0x43, "-0,1", R, 0, kRange0To100},
        // Mixture trim.
        EntryCase{30, 0x61, "-0,5", S, -128, nullptr}, EntryCase{30, 0x61, "-0.5", S, -128, nullptr},
        EntryCase{30, 0x63, "0,496", S, 126, nullptr}, EntryCase{30, 0x61, "0,5", R, 0, kRangeHalf},
        EntryCase{30, 0x61, "0,6", R, 0, kRangeHalf}, EntryCase{30, 0x61, "-0,51", R, 0, kRangeHalf},
        EntryCase{29, 0x61, "256", S, 256, nullptr}, EntryCase{29, 0x63, "300", R, 0, kRange0To256},
        // Ignition advance of the Mikas units: cut, then tenths.
        EntryCase{29, 0x44, "-12,7", S, -120, nullptr}, EntryCase{43, 0x44, "256", S, 2560, nullptr},
        EntryCase{44, 0x44, "-256", S, -2560, nullptr},
        EntryCase{29, 0x44, "-256,5", R, 0, kRangeMinus256To256},
        // No row: 0x44 of the byte units, on/off actuators, no actuator.
        EntryCase{30, 0x44, "5", N, 0, nullptr}, EntryCase{8, 0x09, "1", N, 0, nullptr},
        EntryCase{8, 0x00, "1", N, 0, nullptr}, EntryCase{8, 0x09, "-", N, 0, nullptr},
        // A text that is no number gets the row's range box.
        EntryCase{8, 0x41, "-", R, 0, kRange0To256}, EntryCase{30, 0x61, "1-", R, 0, kRangeHalf},
        EntryCase{29, 0x44, "--1", R, 0, kRangeMinus256To256}));

class ClimateEntryTable : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(ClimateEntryTable, ChecksAndConverts)
{
    const EntryCase& c = GetParam();
    // The unit is not passed on, so the 0 that opens each climate row has no effect.
    expectResult(ValueEntry::climate(c.id, c.text), c);
}

// Id 16 counts tenths ("12,34" gives 123), id 17 halves ("0,3" doubled is 0,6, cut to 0) and id 18
// whole percent. "100,01" is refused although its cut would be 100.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClimateEntryTable,
    ::testing::Values(EntryCase{0, 16, "0", S, 0, nullptr}, EntryCase{0, 16, "25,5", S, 255, nullptr},
                      EntryCase{0, 16, "0,7", S, 7, nullptr}, EntryCase{0, 16, "12,34", S, 123, nullptr},
                      EntryCase{0, 16, "25,6", R, 0, kRange0To25_5},
                      EntryCase{0, 17, "127,5", S, 255, nullptr}, EntryCase{0, 17, "0,3", S, 0, nullptr},
                      EntryCase{0, 17, "-0,5", R, 0, kRange0To127_5},
                      EntryCase{0, 18, "100", S, 100, nullptr}, EntryCase{0, 18, "55,9", S, 55, nullptr},
                      EntryCase{0, 18, "100,01", R, 0, kRange0To100},
                      EntryCase{0, 18, "-", R, 0, kRange0To100}, EntryCase{0, 19, "1", N, 0, nullptr}));

TEST(ValueEntry, ProductsOfTypedDecimalsCountAsWhole)
{
    // The double nearest 0.7 lies just below it, so cutting the exact product with 10 would give
    // 6; 2.3 has the same trouble.
    EXPECT_EQ(ValueEntry::cutScaled(0.7, 10), 7);
    EXPECT_EQ(ValueEntry::cutScaled(2.3, 10), 23);
    // 7.9 still becomes 7: the allowance for such products must not turn into rounding.
    EXPECT_EQ(ValueEntry::cutScaled(0.79, 10), 7);
    EXPECT_EQ(ValueEntry::cutScaled(-12.7, 1), -12);
    // -125.44 is cut towards zero; rounding down would give -126.
    EXPECT_EQ(ValueEntry::cutScaled(-0.49, 256), -125);
}

} // namespace
