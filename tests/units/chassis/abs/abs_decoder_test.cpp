// The ABS units' answers, whole as the units send them, and what they give the window for each unit code.
#include "answer/DecodeTexts.h"
#include "units/chassis/abs/ABSAnswerCheck.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/AbsRequests.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/AbsTroubleCodes.h"
#include "units/chassis/abs/AbsVariants.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using decodetexts::kNo;
using decodetexts::kOff;
using decodetexts::kOn;
using decodetexts::kYes;
using Cells = std::map<int, std::string>;

// The decoder's cells go into a map ordered by index, so a comparison does not depend on the order
// in which the rows were written, and a failure lists them by index.
Cells cellsOf(const AbsDecoded::Cells& cells)
{
    return {cells.begin(), cells.end()};
}

// Payload bytes 0 and 1, then zeros up to byte `size`, with the bytes given set.
std::vector<uint8_t> record(uint8_t sid, uint8_t lid, size_t size, std::map<size_t, uint8_t> bytes)
{
    // The size is the length of the whole payload, header bytes included. It must be at least 2,
    // since bytes 0 and 1 are set without a check.
    std::vector<uint8_t> p(size, 0);
    p[0] = sid;
    p[1] = lid;
    // The index is not checked against the size: each one must lie below it, as in kRecord53,
    // whose 31 bytes end at index 30. These bytes are set last, so an entry for index 0 or 1 would
    // replace sid or lid.
    for (const auto& [i, b] : bytes)
        p[i] = b;
    return p;
}

// One answer with the exact cells it must give. An empty map is a claim too: the answer must write
// nothing there.
struct RecordCase
{
    const char* name;
    // The unit code picks the layout, so one payload can stand in several cases with different
    // results. Here 35 to 37 are read as the ABS 8.1 family, 38 as the ABS 5.3 and 39 as the ABS
    // 9.0.
    int code;
    std::vector<uint8_t> payload;
    Cells status;   // StringGrid4 column 1, every cell the answer writes
    // The index is one less than the number in the label's name: cell 4 is Parametr5.
    Cells readouts; // Parametr1 to 6 by index
};

// GoogleTest prints the parameter with this operator. The suite below gives no name generator, so
// its tests are numbered, and this name is what tells which case failed.
std::ostream& operator<<(std::ostream& out, const RecordCase& c)
{
    return out << c.name;
}

class AbsRecords : public ::testing::TestWithParam<RecordCase>
{
};

// Whole maps are compared, so a row written in excess fails just as one left out does.
TEST_P(AbsRecords, AnswerWritesItsRowsAndReadouts)
{
    const RecordCase& c = GetParam();
    const AbsDecoded d = ABSAnswerCheck::decode(AnswerPayload(c.payload), c.code);
    EXPECT_EQ(cellsOf(d.Status), c.status);
    EXPECT_EQ(cellsOf(d.Readouts), c.readouts);
    // A case without cells makes no claim about shows(); its empty maps are checked above.
    if (!c.status.empty() || !c.readouts.empty()) {
        EXPECT_TRUE(d.shows());
    }
    // Live data must not touch the trouble codes or the identification: an unset Codes differs
    // from a list that says there are no errors.
    EXPECT_FALSE(d.Codes);
    EXPECT_TRUE(d.Passport.empty());
}

// The ABS 5.3's one record: stored codes, wheel speeds, relays, valves, valve systems, voltages, torque.
const std::vector<uint8_t> kRecord53 =
    record(0x61, 0x01, 31,
           {{2, 2},     {3, 0x40},  {4, 0x35},  {6, 0x48},  {7, 0x00},  {10, 0x03}, {11, 0x20}, {12, 0x01},
            {13, 0x90}, {18, 0x02}, {19, 0x05}, {20, 0x81}, {21, 0xE4}, {22, 100},  {23, 197},  {24, 0x00},
            {25, 0x32}, {26, 0x09}, {27, 0x60}, {28, 0x80}, {29, 0x0A}, {30, 0x04}});

// Flag bytes fill rows from bit 0 up. In the 5.3 record, byte 20 = 81 puts rows 8 and 15 on and
// rows 9 to 14 off; byte 21 = E4 holds the two-bit values 0, 1, 2, 3 from the low end, one valve
// state each for rows 16 to 19. Wheel speeds are high byte first, in steps of 0.0625: 0010 = 16
// gives 1,0, 0001 gives 0,1 and FFFF gives 4095,9. In the ABS 9.0 wheel record, bytes 11 and 12 =
// 0200 = 512 give the vehicle speed 32,0, which unit 36 does not show from the same bytes.
INSTANTIATE_TEST_SUITE_P(
    Answers, AbsRecords,
    ::testing::Values(
        // u16(10) = 0320 → 800 × 0.0625 = 50,0 km/h; 400 → 25,0; board 197 × 0.071; sensor 100 × 0.02.
        RecordCase{"Abs53LiveData",
                   38,
                   kRecord53,
                   {{0, "2"},
                    {1, "4035"},
                    {2, "4800"},
                    {3, kOff},
                    {4, kOn},
                    {5, kOn},
                    {6, kOff},
                    {7, kOn},
                    {8, kOn},
                    {9, kOff},
                    {10, kOff},
                    {11, kOff},
                    {12, kOff},
                    {13, kOff},
                    {14, kOff},
                    {15, kOn},
                    {16, abstexts::kValveStates[0]},
                    {17, abstexts::kValveStates[1]},
                    {18, abstexts::kValveStates[2]},
                    {19, abstexts::kValveStates[3]},
                    {20, "150"},
                    {21, "2400"},
                    {22, kYes},
                    {23, kNo},
                    {24, kYes},
                    {25, kNo},
                    {26, kYes},
                    {27, kOff},
                    {28, kOff},
                    {29, kOn},
                    {30, kOff}},
                   {{0, "50,0"}, {1, "25,0"}, {2, "0,0"}, {3, "0,0"}, {4, "14,0"}, {5, "2,0"}}},
        // The same record from an ABS 8.1 is its tyre size (AbsCodingData), not live data.
        RecordCase{"Abs81Record01IsNoLiveData", 35, record(0x61, 0x01, 31, {{2, 0x9B}, {10, 0x03}}), {}, {}},
        // 176 / 12.55 = 14,02 V; 0 / 37.05.
        RecordCase{"Abs81VoltageAndAcceleration", 35, {0x61, 0x03, 176, 0}, {}, {{4, "14,02"}, {5, "0,00"}}},
        RecordCase{"Abs90BrakeLightAndVoltage", 39, {0x61, 0x03, 0xFF, 176}, {{0, kOn}}, {{4, "14,02"}}},
        RecordCase{"Abs90BrakeLightOffUnlessFF", 39, {0x61, 0x03, 0xFE, 0}, {{0, kOff}}, {{4, "0,00"}}},
        RecordCase{"Abs81WheelSpeeds",
                   36,
                   {0x61, 0x02, 0x01, 0x00, 0x00, 0x10, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0x00},
                   {},
                   {{0, "16,0"}, {1, "1,0"}, {2, "0,1"}, {3, "4095,9"}}},
        RecordCase{"Abs90WheelAndVehicleSpeed",
                   39,
                   {0x61, 0x02, 0x01, 0x00, 0x00, 0x10, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0x00},
                   {},
                   {{0, "16,0"}, {1, "1,0"}, {2, "0,1"}, {3, "4095,9"}, {5, "32,0"}}},
        // Valves 0 and 7 on; brake switch and valve relay (bits 5 and 7).
        RecordCase{"Abs81Valves",
                   37,
                   {0x61, 0x04, 0x00, 0x81, 0xA0},
                   {{0, kOn},
                    {1, kOff},
                    {2, kOff},
                    {3, kOff},
                    {4, kOff},
                    {5, kOff},
                    {6, kOff},
                    {7, kOn},
                    {8, kYes},
                    {9, kNo},
                    {10, kYes}},
                   {}},
        // The ABS 9.0's valves start one row down; its pump is да/нет, its relay вкл./выкл.
        RecordCase{"Abs90Valves",
                   39,
                   {0x61, 0x04, 0x00, 0x81, 0xC0},
                   {{1, kOn},
                    {2, kOff},
                    {3, kOff},
                    {4, kOff},
                    {5, kOff},
                    {6, kOff},
                    {7, kOff},
                    {8, kOn},
                    {9, kYes},
                    {10, kOn}},
                   {}},
        RecordCase{"Abs90Controllers", 39, {0x61, 0xC0, 0x01, 0x00}, {{11, kOn}, {12, kOff}}, {}},
        RecordCase{"ControllersOnlyFromAbs90", 35, {0x61, 0xC0, 0x01, 0x01}, {}, {}}));

// A whole record and the length it is cut to. The expected result is not listed, because the test
// derives it from decoding the whole record.
struct ShortCase
{
    const char* name;
    int code;
    // 0 is plain reading. The filling and bleeding modes are needed where the procedure decides
    // how an answer is taken: FillValves has the same header, 61 04, as the Status81 record, but
    // fills FillValves.
    int procedureMode;
    std::vector<uint8_t> whole;
    // Must be below the size of the whole record, and at least 2 so that the two header bytes
    // remain and the record can still be told by them.
    size_t cutTo; // payload bytes the short record keeps
};

// A record cut short of its layout holds no data: none of it, nor the zeros past its end, is a value. What
// the whole record fills reads "---" (rows, read-outs, the filling status and valves), a coding item or
// speed limitation shows none chosen, a routine's result is none; and the answer is incomplete.
TEST(AbsShortRecord, IsNoData)
{
    // Most cuts take just the last byte, so what did arrive must be dropped as well: Status81
    // keeps byte 3 = 01, a valve that is on, and its row must still read "---". Brake90 keeps
    // nothing but its header. The bytes set are mostly non-zero, so that a value which slips
    // through differs from padding zeros.
    const std::vector<ShortCase> cases = {
        {"Status81", 35, 0, record(0x61, 0x04, 5, {{3, 0x01}}), 4},
        {"Wheels81", 35, 0, record(0x61, 0x02, 10, {{3, 0x40}}), 9},
        {"Board81", 35, 0, record(0x61, 0x03, 4, {{2, 170}}), 3},
        {"Record53", 38, 0, kRecord53, 30},
        {"Brake90", 39, 0, record(0x61, 0x03, 4, {{2, 0xFF}}), 2},
        {"Board90", 39, 0, record(0x61, 0x03, 4, {{3, 170}}), 3},
        {"Valves90", 39, 0, record(0x61, 0x04, 5, {{3, 0x01}}), 4},
        {"Controllers90", 39, 0, record(0x61, 0xC0, 4, {{2, 0x01}}), 3},
        {"Wheels90", 39, 0, record(0x61, 0x02, 13, {{11, 0x40}}), 12},
        {"Coding81", 35, 0, {0x61, 0x01, 0x3B}, 2},
        {"CodingGaz", 36, 0, {0x61, 0xAA, 0x01}, 2},
        {"SpeedLimit", 35, 0, {0x61, 0x68, 0x00}, 2},
        {"FillStatus", 35, 0, {0x61, 0xBF, 0x00}, 2},
        {"FillValves", 35, AbsProcedure::kFilling, {0x61, 0x04, 0x00, 0xAA, 0xC0}, 3},
        {"RoutineResult", 35, AbsProcedure::kBleeding, {0x73, 0xFB, 0x02, 0x02}, 3},
    };
    // Builds the expected cells of the cut record: the same indexes as the whole one, each with
    // "---". The cut answer must therefore overwrite each cell the whole one fills; a cell left
    // out would keep the value of the last record on screen.
    const auto unread = [](const Cells& whole) {
        Cells none = whole;
        for (auto& [index, text] : none)
            text = abstexts::kNoValue;
        return none;
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole record serves as the reference. That it is not incomplete proves that its
        // length in the table really covers the layout; otherwise the comparison with the cut one
        // would show nothing.
        const AbsDecoded whole = ABSAnswerCheck::decode(AnswerPayload(c.whole), c.code, c.procedureMode);
        const AbsDecoded cut = ABSAnswerCheck::decode(
            AnswerPayload(std::vector<uint8_t>(c.whole.begin(), c.whole.begin() + c.cutTo)), c.code,
            c.procedureMode);
        EXPECT_FALSE(whole.Incomplete);
        EXPECT_TRUE(cut.Incomplete);
        EXPECT_EQ(cellsOf(cut.Status), unread(cellsOf(whole.Status)));
        EXPECT_EQ(cellsOf(cut.Readouts), unread(cellsOf(whole.Readouts)));
        // An unset choice means that the answer does not concern the choice at all. A cut coding
        // record does concern it, so it must give the explicit unread value, which makes the
        // selector drop its old selection.
        EXPECT_EQ(cut.Choice, whole.Choice ? std::optional<int>(AbsDecoded::kChoiceUnread) : std::nullopt);
        EXPECT_EQ(cut.SpeedLimit,
                  whole.SpeedLimit ? std::optional<int>(AbsRequests::Coding::None) : std::nullopt);
        // Both sides may be null here: EXPECT_STREQ takes two null pointers as equal and fails
        // when just one is null, so records that carry no filling status are checked too.
        EXPECT_STREQ(cut.FillStatus, whole.FillStatus ? abstexts::kNoValue : nullptr);
        ASSERT_EQ(cut.FillValves.has_value(), whole.FillValves.has_value());
        if (cut.FillValves) {
            for (const char* valve : *cut.FillValves)
                EXPECT_STREQ(valve, abstexts::kNoValue);
        }
        // Expected of each case, not derived from the whole record: RoutineResult keeps its byte 2
        // = 02 and still must not count as a result.
        EXPECT_FALSE(cut.Routine);
    }
}

// Both expected values have three kinds of outcome: unset when the answer does not concern the
// item, a "none" value when it does but its byte is not a known one, and otherwise the choice
// itself.
struct ChoiceCase
{
    int code;
    std::vector<uint8_t> payload;
    // Index in the selector, from 0; -1 is none chosen.
    std::optional<int> choice;
    std::optional<int> speedLimit;
};

// Reading must be the inverse of AbsRequests::writes, checked in AbsCodingWrites: tyre size byte
// 9B is index 0 and 3B is index 1 both ways, and the GAZ variant bytes 01 to 03 are indexes 0 to
// 2. If one side's order changed alone, the window would show another choice than the one written.
TEST(AbsCodingData, ReadBackSelectsTheChoices)
{
    using C = AbsRequests::Coding;
    const ChoiceCase cases[] = {
        {35, {0x61, 0x01, 0x3B}, 1, {}},
        {35, {0x61, 0x01, 0x9B}, 0, {}},
        {35, {0x61, 0x01, 0x00}, -1, {}}, // not a tyre size: none, with the error text
        {36, {0x61, 0xAA, 0x01}, 0, {}},
        {36, {0x61, 0xAA, 0x03}, 2, {}},
        {36, {0x61, 0xAA, 0x04}, -1, {}},
        {35, {0x61, 0xAA, 0x01}, {}, {}}, // the variant only from the GAZ unit
        {37, {0x61, 0x68, 0x00}, {}, C::SpeedLimitOn},
        {35, {0x61, 0x68, 0xFF}, {}, C::SpeedLimitOff},
        {36, {0x61, 0x68, 0x12}, {}, C::None},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.code);
        const AbsDecoded d = ABSAnswerCheck::decode(AnswerPayload(c.payload), c.code);
        EXPECT_EQ(d.Choice, c.choice);
        EXPECT_EQ(d.SpeedLimit, c.speedLimit);
        // This asks whether the optionals are set, not what they hold: a choice of 0 or -1 is
        // still something to show, while the variant record from unit 35 sets neither and shows
        // nothing.
        EXPECT_EQ(d.shows(), c.choice || c.speedLimit);
    }
}

// These are states the unit itself reports in a whole answer. AA, filling incomplete, is such a
// state and has nothing to do with the Incomplete flag of a record cut short, whose text is "---".
TEST(AbsFillStatus, EachStatusByteHasItsText)
{
    const std::pair<uint8_t, const char*> cases[] = {
        {0x00, abstexts::kFilled},     {0xFF, abstexts::kAsDelivered},   {0xAA, abstexts::kFillIncomplete},
        {0xEE, abstexts::kFillFailed}, {0x55, abstexts::kFillStatusBad},
    };
    for (const auto& [b, text] : cases) {
        const AbsDecoded d = ABSAnswerCheck::decode(AnswerPayload({0x61, 0xBF, b}), 35);
        ASSERT_NE(d.FillStatus, nullptr);
        EXPECT_STREQ(d.FillStatus, text);
    }
}

// SessionAccepted has three states. 50 is the positive answer to request 10 (10 + 40) and gives 1;
// 7F 10 refuses that request and gives 0; 7F 3B refuses a write, so the session must stay
// untouched and the value unset.
TEST(AbsSession, PositiveAnswerAcceptsAndRefusalClears)
{
    EXPECT_EQ(ABSAnswerCheck::decode(AnswerPayload({0x50, 0x83}), 35).SessionAccepted, 1);
    EXPECT_EQ(ABSAnswerCheck::decode(AnswerPayload({0x7F, 0x10, 0x22}), 35).SessionAccepted, 0);
    EXPECT_EQ(ABSAnswerCheck::decode(AnswerPayload({0x7F, 0x3B, 0x22}), 35).SessionAccepted, std::nullopt);
    // 7B acknowledges write 3B (3B + 40). It counts one acknowledgement for the link and brings
    // nothing for the window to show.
    const AbsDecoded write = ABSAnswerCheck::decode(AnswerPayload({0x7B, 0x68}), 35);
    EXPECT_EQ(write.Link.WriteAckAdded, 1);
    EXPECT_FALSE(write.shows());
}

// The GAZ unit has its supplier's codes one byte on and neither version nor approval number.
TEST(AbsPassport, IdentificationRowsDependOnTheUnit)
{
    // One payload of 40 bytes is read under both layouts. After the two header bytes come the part
    // number at 2 to 12, "10" at 13 and 14, and the system name at 15 to 20.
    std::vector<uint8_t> p = {0x5A, 0x80};
    for (char c : std::string("21700-35380"
                              "10"
                              "ABS8.1"))
        p.push_back(static_cast<uint8_t>(c));
    // Bytes 21 to 25, shown as hex digits. They are pushed as numbers because the 00 among them
    // would end a string literal converted to std::string.
    for (uint8_t b : {0x30, 0x31, 0x23, 0x00, 0x04})
        p.push_back(b);
    // "P0123" takes bytes 26 to 30 and the version bytes 31 to 38, which leaves byte 39 for the 05
    // shown as two hex digits.
    for (char c : std::string("P0123"
                              "V2.3.004"))
        p.push_back(static_cast<uint8_t>(c));
    p.push_back(0x05);
    const Cells vaz = cellsOf(ABSAnswerCheck::decode(AnswerPayload(p), 35).Passport);
    EXPECT_EQ(vaz, (Cells{{0, "21700-35380"},
                          {1, "3031230004"},
                          {2, "P0123"},
                          {3, "V2.3.004"},
                          {4, "05"},
                          {5, "ABS8.1"},
                          {6, "10"}}));
    // Read one byte on, the hex row takes bytes 22 to 26: 31 23 00 04 and then 50, the letter P of
    // the next field. The row after it takes the three bytes 27 to 29, "012". The rows this unit
    // does not have read "---" instead of being left out, so values from another unit cannot stay
    // there.
    const Cells gaz = cellsOf(ABSAnswerCheck::decode(AnswerPayload(p), 36).Passport);
    EXPECT_EQ(gaz, (Cells{{0, "21700-35380"},
                          {1, "3123000450"},
                          {2, "012"},
                          {3, abstexts::kNoValue},
                          {4, abstexts::kNoValue},
                          {5, "ABS8.1"},
                          {6, "10"}}));
}

// The identification names the unit's system; a window of another family says so, a version of its own
// family (ABS 8.0 and 8.1) is the same kind.
TEST(AbsPassport, NamesAnotherFamilyThanTheWindows)
{
    // Builds an identification that ends with the system name, 21 bytes in all. The name must
    // start at byte 15, so the part number has to keep its 11 characters and the field after it
    // its two.
    const auto named = [](const char* system) {
        std::vector<uint8_t> p = {0x5A, 0x80};
        for (char c : std::string("21214-35380"
                                  "10") +
                          system)
            p.push_back(static_cast<uint8_t>(c));
        return AnswerPayload(p);
    };
    // Other is the name the window should report; empty means that the unit belongs to the
    // window's family and nothing is said.
    const struct
    {
        int Code;
        const char* System;
        const char* Other;
    } rows[] = {{35, "ABS9.0", "ABS9.0"}, {36, "ABS5.3", "ABS5.3"}, {39, "ABS8.1", "ABS8.1"},
                {35, "ABS8.1", ""},       {37, "ABS8.1", ""},       {39, "ABS9.0", ""}};
    for (const auto& row : rows)
        EXPECT_EQ(ABSAnswerCheck::decode(named(row.System), row.Code).OtherUnit, std::string(row.Other))
            << row.Code << " " << row.System;
}

// ---- Trouble codes ----------------------------------------------------------------------------------------

std::vector<UnitCodeRow> codes(std::vector<uint8_t> payload, int unitCode)
{
    // EXPECT is used since an ASSERT cannot stand in a function that returns a value. With no
    // codes decoded the helper returns an empty list, so the caller's comparison fails in the
    // ordinary way instead of reading an unset optional.
    const AbsDecoded d = ABSAnswerCheck::decode(AnswerPayload(payload), unitCode);
    EXPECT_TRUE(d.Codes);
    return d.Codes.value_or(std::vector<UnitCodeRow>{});
}

// After 58 and the count come records of three bytes, two for the code and one more. 40 35 is in
// the table and gives " C0035"; 41 23 is not, so its raw hex digits stand without the leading
// blank. The first expected text is taken from entry 0, so that entry must remain C0035. A count
// of 0 gives one row that says there are no errors, not an empty list.
TEST(AbsTroubleCodes, KnownUnknownAndNone)
{
    EXPECT_EQ(
        codes({0x58, 0x02, 0x40, 0x35, 0xE0, 0x41, 0x23, 0x20}, 35),
        (std::vector<UnitCodeRow>{{" C0035", AbsTroubleCodes[0].Text}, {"4123", abstexts::kUnknownCode}}));
    EXPECT_EQ(codes({0x58, 0x00}, 35), (std::vector<UnitCodeRow>{{abstexts::kNoErrors, ""}}));
}

// The bytes 48 00 give C0800, as 48 & 3F = 08. The expected texts come from the last entry of the
// table, so C0800 must stay last: an entry added after it would break this test.
TEST(AbsTroubleCodes, C0800ReadsDifferentlyOnTheAbs53)
{
    const std::vector<uint8_t> answer = {0x58, 0x01, 0x48, 0x00, 0x20};
    const std::vector<UnitCodeRow> abs53 = codes(answer, 38);
    const std::vector<UnitCodeRow> abs81 = codes(answer, 35);
    // Both sizes are asserted because the lines below index element 0.
    ASSERT_EQ(abs53.size(), 1u);
    ASSERT_EQ(abs81.size(), 1u);
    EXPECT_EQ(abs53[0].Code, " C0800");
    EXPECT_EQ(abs81[0].Code, " C0800");
    EXPECT_NE(abs53[0].Text, abs81[0].Text);
    EXPECT_EQ(abs53[0].Text, AbsTroubleCodes.back().Text53);
    EXPECT_EQ(abs81[0].Text, AbsTroubleCodes.back().Text);
}

// A count past the records sent gives only the complete records; none complete leaves the grid as it is.
TEST(AbsTroubleCodes, CountIsClampedToTheRecordsReceived)
{
    // The count says 5, but 7 bytes follow it: two records of three and a lone 41, which is
    // dropped.
    EXPECT_EQ(codes({0x58, 0x05, 0x40, 0x35, 0xE0, 0x40, 0x40, 0x20, 0x41}, 39).size(), 2u);
    // One byte is no complete record, so Codes stays unset. That must differ from a count of 0,
    // which would tell the user that there are no errors.
    EXPECT_FALSE(ABSAnswerCheck::decode(AnswerPayload({0x58, 0x03, 0x40}), 39).Codes);
}

// Every code's text is the SAE chassis code of its two bytes, with a leading blank.
TEST(AbsTroubleCodes, CodeTextsAreTheChassisCodesOfTheirBytes)
{
    // The two top bits of the high byte mark the code's letter, 01 for C, and are masked off
    // before printing: 40 35 gives " C0035". The text takes 7 bytes with its terminator, so it
    // fits the buffer of 8.
    for (const AbsTroubleCode& c : AbsTroubleCodes) {
        char expected[8];
        std::snprintf(expected, sizeof expected, " C%02X%02X", c.High & 0x3F, c.Low);
        EXPECT_EQ(std::string(c.Code), expected);
    }
}

// ---- Requests
// -----------------------------------------------------------------------------------------------

TEST(AbsOutputRequests, ByteLayoutsOfTheTwoFamilies)
{
    // The arguments are the unit code, the index in that unit's list of outputs, and on or off.
    // Both families share the length of 22 bytes and differ in what they put at the same
    // positions.
    const std::vector<uint8_t> on90 = AbsRequests::output(39, 10, true); // "ЗЛ выпускной клапан"
    ASSERT_EQ(on90.size(), 22u);
    EXPECT_EQ((std::vector<uint8_t>(on90.begin(), on90.begin() + 8)),
              (std::vector<uint8_t>{0x31, 0xFB, 0x06, 0x00, 0xFF, 0xFF, 0x00, 0x3E}));
    EXPECT_EQ(on90[12], 0x00);
    EXPECT_EQ(on90[13], 0x64);
    EXPECT_EQ(on90[17], 0x00);

    // Switching off is a request of its own with its own bytes, not the "on" request with zeros.
    const std::vector<uint8_t> off81 = AbsRequests::output(36, 12, false); // "Отключение реле клапана"
    ASSERT_EQ(off81.size(), 22u);
    EXPECT_EQ(off81[4], 0x00);
    EXPECT_EQ(off81[5], 0xA5);
    EXPECT_EQ(off81[7], 0x64);
    EXPECT_EQ(off81[13], 0x64);
    EXPECT_EQ(off81[17], 0x64);

    // The EBD lamp differs; the speed limitation only on the ABS 9.0, with its lamp and relay bytes.
    EXPECT_EQ(AbsRequests::output(35, 1, true)[7], 0x0E);
    // The same item index gives another byte 7 on the two families, so neither table can serve for
    // the other.
    EXPECT_EQ(AbsRequests::output(39, 1, true)[7], 0x03);
    const std::vector<uint8_t> limit = AbsRequests::output(39, 13, true);
    EXPECT_EQ(limit[7], 0x68);
    EXPECT_EQ(limit[12], 0x04);
    // An empty vector means that there is no request to send. It is expected for an item the
    // unit's list lacks, for the ABS 5.3, and for -1, the index when nothing is selected.
    EXPECT_TRUE(AbsRequests::output(35, 13, true).empty());
    EXPECT_TRUE(AbsRequests::output(38, 0, true).empty());
    EXPECT_TRUE(AbsRequests::output(35, -1, true).empty());
    // Overheating protection of the 8.1: on is 00 00, off 00 FF.
    const std::vector<uint8_t> heatOn = AbsRequests::output(35, 11, true);
    const std::vector<uint8_t> heatOff = AbsRequests::output(35, 11, false);
    // The OR is zero only if both bytes are, so one check covers the pair.
    EXPECT_EQ(heatOn[4] | heatOn[5], 0x00);
    EXPECT_EQ(heatOff[5], 0xFF);
}

// The tests of writes() fix the order as well: the tyre size or variant goes first, the speed
// limitation second. chosen() tells whether the choices made are enough for the unit to be
// written.
TEST(AbsCodingWrites, OnlyAChoiceMadeIsWritten)
{
    using C = AbsRequests::Coding;
    using Bytes = std::vector<uint8_t>;
    EXPECT_EQ(AbsRequests::writes(35, {0, C::SpeedLimitOn}),
              (std::vector<Bytes>{{0x3B, 0x01, 0x9B}, {0x3B, 0x68, 0x00}}));
    EXPECT_EQ(AbsRequests::writes(35, {1, C::SpeedLimitOff}),
              (std::vector<Bytes>{{0x3B, 0x01, 0x3B}, {0x3B, 0x68, 0xFF}}));
    EXPECT_EQ(AbsRequests::writes(36, {2, C::SpeedLimitOn}),
              (std::vector<Bytes>{{0x3B, 0xAA, 0x03}, {0x3B, 0x68, 0x00}}));
    // Unit 37 has no first item, so -1 there leaves out that write and the speed limitation goes
    // alone. For the same reason chosen() accepts -1 for 37 and refuses it for 35.
    EXPECT_EQ(AbsRequests::writes(37, {-1, C::SpeedLimitOff}), (std::vector<Bytes>{{0x3B, 0x68, 0xFF}}));
    EXPECT_TRUE(AbsRequests::writes(39, {0, C::SpeedLimitOn}).empty());
    EXPECT_TRUE(AbsRequests::chosen(37, {-1, C::SpeedLimitOn}));
    EXPECT_FALSE(AbsRequests::chosen(35, {-1, C::SpeedLimitOn}));
    EXPECT_FALSE(AbsRequests::chosen(35, {0, C::None}));
    // The GAZ unit has variants 0 to 2, so 3 is refused as out of range.
    EXPECT_FALSE(AbsRequests::chosen(36, {3, C::SpeedLimitOn}));
    EXPECT_TRUE(AbsRequests::chosen(36, {2, C::SpeedLimitOff}));
    // The ABS 9.0 has no coding writes at all: a full set of choices is still refused, in keeping
    // with the empty list writes() returns for it.
    EXPECT_FALSE(AbsRequests::chosen(39, {0, C::SpeedLimitOn}));
}

} // namespace
