// The three-maker power-steering units' answers decoded: the layout recognised from the first status
// record, the values of each layout, the passport, the equipment and the trouble codes.
#include "units/chassis/power_steering/EMURAnswerCheck.h"
#include "units/chassis/power_steering/EMURTexts.h"
#include "units/chassis/power_steering/EmurTroubleCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A status record of n payload bytes (61 01 ...), p[7] as given, the other bytes zero.
Bytes record(size_t n, uint8_t p7 = 0)
{
    // n must be at least 8, because byte 7 is written without a check of the length.
    Bytes b(n, 0);
    b[0] = 0x61;
    b[1] = 0x01;
    b[7] = p7;
    return b;
}

// Keyed by text number, so a test can ask for one text whatever its place in the answer. Indexing
// the map with a number the answer did not set yields an empty string, so an expected "" also
// holds for a text that is absent.
std::map<int, std::string> texts(const EmurDecoded& d)
{
    return {d.Texts.begin(), d.Texts.end()};
}

TEST(EmurDecoder, LayoutIsRecognisedOnceFromTheFirstStatusRecord)
{
    struct Case
    {
        size_t Length;
        uint8_t P7;
        std::optional<int> Layout;
    };
    // The decoder remembers its layout, so each case needs a fresh one. 32 bytes give layout 0; at
    // 33 bytes p[7] decides, 0 giving layout 1 and 0xF6 layout 2; 40 bytes match none.
    for (const Case& c : {Case{32, 5, 0}, Case{33, 0, 1}, Case{33, 0xF6, 2}, Case{40, 0, std::nullopt}}) {
        EMURAnswerCheck check;
        const EmurDecoded first = check.decode(AnswerPayload(record(c.Length, c.P7)));
        EXPECT_EQ(first.Layout, c.Layout) << c.Length;
        EXPECT_EQ(first.ShowParameters, c.Layout.has_value()) << c.Length;
        // Later records of another length keep the layout, or leave the records undecoded.
        const EmurDecoded later = check.decode(AnswerPayload(record(32)));
        EXPECT_FALSE(later.Layout.has_value());
        // 3 stands for a first record that matched no layout. That result sticks as well: after
        // the 40-byte record, a 32-byte one stays undecoded, though as a first record it would
        // give layout 0.
        EXPECT_EQ(check.LayoutVariant(), c.Layout.value_or(3));
        EXPECT_EQ(later.ShowParameters, c.Layout.has_value());
    }
}

// One record and one text expected from it. Length and any value given for byte 7 also pick the
// layout, and Name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct ValueCase
{
    const char* Name;
    size_t Length;
    Bytes At; // pairs: byte, value
    int Text;
    const char* Shown;
};

// Two-byte values come high byte first: 0x01, 0xD7 is 471 and shows speed 100, while 0xFFD8 shows
// 0. The radiator scale runs backwards, from 105 at byte 0 down to -40 at 255. In Shaft2 byte 7
// both selects layout 2 and carries the value: 0xF6 is -10 as a signed byte, shown as -0,20.
const ValueCase kValues[] = {
    {"SpeedWithoutSignal", 32, {2, 0xFF, 3, 0xD8}, 0, "0"},
    {"EngineWithoutSignal", 32, {4, 0xFF, 5, 0xD8}, 1, "0"},
    {"SpeedFromPeriod", 32, {2, 0x01, 3, 0xD7}, 0, "100"},
    {"TorqueAtRest", 32, {9, 0x07, 10, 0xFD}, 4, "0,0"},
    {"RadiatorCold", 32, {23, 0}, 11, "105,0"},
    {"RadiatorHot", 32, {23, 255}, 11, "-40,0"},
    {"PhaseBit", 32, {12, 0x04}, 5, "1"},
    {"PhaseCurrent", 32, {17, 0x01, 18, 0x00}, 8, "100"},
    {"Checksum0", 32, {28, 0xAB, 29, 0x0C}, 13, "AB0C"},
    {"Voltage1", 33, {5, 0x02, 6, 0x2E}, 2, "13,7"},
    {"HiddenChart1", 33, {}, 10, "---"},
    {"Shaft2", 33, {7, 0xF6}, 9, "-0,20"},
    {"VoltageTenths2", 33, {7, 1, 5, 0x00, 6, 0x8F}, 2, "14,0"},
    {"CurrentTenths2", 33, {7, 1, 17, 0x00, 18, 0x8F}, 8, "14,0"},
    {"Errors2", 33, {7, 1, 25, 3}, 12, "3"},
};

class EmurValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(EmurValues, StatusValue)
{
    const ValueCase& c = GetParam();
    Bytes r = record(c.Length);
    // An empty list leaves the record as built; each byte number must lie below the case's Length.
    for (size_t i = 0; i + 1 < c.At.size(); i += 2)
        r[c.At[i]] = c.At[i + 1];
    EMURAnswerCheck check;
    EXPECT_EQ(texts(check.decode(AnswerPayload(r)))[c.Text], c.Shown);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EmurValues, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.Name); });

// Before the first status record the lamps and the equipment read as zero bits.
TEST(EmurDecoder, PassportBeforeAnyStatusShowsEverythingOff)
{
    EMURAnswerCheck check;
    Bytes passport = {0x5A, 0x80};
    // The 16 characters end the payload at 18 bytes, so nothing is left for the later passport
    // texts, such as 20 below.
    for (char c : std::string("21700-3450010-01"))
        passport.push_back(static_cast<uint8_t>(c));
    const EmurDecoded d = check.decode(AnswerPayload(passport));
    EXPECT_TRUE(d.ShowParameters);
    EXPECT_EQ(texts(d)[15], "21700-3450010-01");
    EXPECT_EQ(texts(d)[20], "");
    EXPECT_EQ(d.ModeBits, 0);
    const auto rows = EMURAnswerCheck::equipment(d.ConfigBits);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], std::optional<std::string>(emurtexts::kMotorTypes[0]));
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], std::optional<std::string>(emurtexts::kNotFitted)) << i;
}

TEST(EmurDecoder, EquipmentFromTheLastStatus)
{
    EMURAnswerCheck check;
    Bytes r = record(33, 0);
    // The low two bits select the motor type, here 3; 0x04 answers for row 1 and 0x40 for row 5.
    // 0x08 is clear, so row 2 reads as not fitted.
    r[27] = 0x03 | 0x04 | 0x40; // synchronous motor, shaft sensor, gear
    r[28] = 0x21;
    const EmurDecoded d = check.decode(AnswerPayload(r));
    EXPECT_EQ(d.ModeBits, 0x21);
    const auto rows = EMURAnswerCheck::equipment(d.ConfigBits);
    EXPECT_EQ(rows[0], std::optional<std::string>(emurtexts::kMotorTypes[3]));
    EXPECT_EQ(rows[1], std::optional<std::string>(emurtexts::kFitted));
    EXPECT_EQ(rows[2], std::optional<std::string>(emurtexts::kNotFitted));
    EXPECT_EQ(rows[5], std::optional<std::string>(emurtexts::kFitted));
    EXPECT_FALSE(EMURAnswerCheck::equipment(0x02)[0].has_value()); // type 2 leaves the cell
}

TEST(EmurDecoder, TroubleCodes)
{
    EMURAnswerCheck check;
    // After 0x58 and the count, each code takes three bytes, the third of which does not appear in
    // the row. 0x5011 is in the table and shows as C1011 with a leading space: its top two bits,
    // 01, stand for C. 0x5099 is not, so its plain hex digits are shown.
    const EmurDecoded two = check.decode(AnswerPayload({0x58, 0x02, 0x50, 0x11, 0x20, 0x50, 0x99, 0x20}));
    ASSERT_TRUE(two.Codes.has_value());
    ASSERT_EQ(two.Codes->size(), 2u);
    EXPECT_EQ((*two.Codes)[0], (UnitCodeRow{" C1011", EmurTroubleCodes[1].Text}));
    EXPECT_EQ((*two.Codes)[1], (UnitCodeRow{"5099", emurtexts::kUnknownCode}));
    const EmurDecoded none = check.decode(AnswerPayload({0x58, 0x00}));
    ASSERT_TRUE(none.Codes.has_value());
    // A count of zero still yields one row, which carries the no-errors text, rather than an empty
    // list.
    EXPECT_EQ(*none.Codes, (std::vector<UnitCodeRow>{{emurtexts::kNoErrors, ""}}));
    // The count claims nine codes, but only four bytes follow: one whole group of three and a
    // stray byte. Rows come from whole groups only, so one remains.
    const EmurDecoded clamped = check.decode(AnswerPayload({0x58, 0x09, 0x50, 0x12, 0x00, 0x50}));
    ASSERT_TRUE(clamped.Codes.has_value());
    EXPECT_EQ(clamped.Codes->size(), 1u);
}

} // namespace
