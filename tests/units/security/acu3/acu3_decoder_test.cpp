/*
 * Checks how raw bytes from the airbag unit become what the window shows, and how typed input
 * becomes write requests, with neither unit nor window running. A payload goes through
 * PBAnswerCheck::decode to numbered slots with texts, and those slots, laid out as an array, feed
 * Acu3Schematic::from. Trouble-code answers take their own path through decodeAcu3TroubleCodes to
 * table rows. In the other direction, Acu3WriteInput::check yields either requests or an error
 * text. The tests share no changing state, so their order does not matter.
 */
#include "answer/DecodeTexts.h"
#include "units/security/acu3/Acu3Schematic.h"
#include "units/security/acu3/Acu3Texts.h"
#include "units/security/acu3/Acu3TroubleCodes.h"
#include "units/security/acu3/Acu3WriteInput.h"
#include "units/security/acu3/PBAnswerCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using decodetexts::kNo;
using decodetexts::kYes;

// A 61 answer of n payload bytes: the service, the identifier, then zeros with the bytes given.
AnswerPayload readAnswer(uint8_t lid, size_t n, std::map<size_t, uint8_t> bytes)
{
    // Offsets count from the service byte, so data starts at 2. Nothing is checked here: n must be
    // at least 2 and each given offset below n.
    std::vector<uint8_t> p(n, 0);
    p[0] = 0x61;
    p[1] = lid;
    for (const auto& [at, value] : bytes)
        p[at] = value;
    return AnswerPayload(p);
}

std::map<int, std::string> slotsOf(const Acu3Decoded& d)
{
    // The copy into a map gives a sorted value that EXPECT_EQ can compare and print whole. Were a
    // slot listed twice, the first text would stay here, while slotsAfter keeps the last.
    return {d.Slots.begin(), d.Slots.end()};
}

// Every slot of the answer, and only those, with these texts.
void expectSlots(const AnswerPayload& p, const std::map<int, std::string>& expected)
{
    EXPECT_EQ(slotsOf(PBAnswerCheck::decode(p)), expected);
}

std::array<std::string, Acu3SlotCount> slotsAfter(const AnswerPayload& p)
{
    // Slots the answer does not fill stay empty strings. The slot number indexes the array
    // unchecked, so it must lie between 0 and Acu3SlotCount - 1.
    std::array<std::string, Acu3SlotCount> values;
    // Looping straight over the returned object works because Slots is a data member, which keeps
    // the whole temporary alive. A getter returning a reference would leave it dangling before
    // C++23.
    for (const auto& [slot, text] : PBAnswerCheck::decode(p).Slots)
        values[static_cast<size_t>(slot)] = text;
    return values;
}

// Finds a table entry by its low byte alone, which is enough because
// TableKeepsTheUnitsHighByteAndCauses holds each high byte to 0x90. The reference points into the
// table itself.
const Acu3TroubleCode& code(uint8_t low)
{
    for (const Acu3TroubleCode& c : Acu3TroubleCodes)
        if (c.Low == low)
            return c;
    // A code missing from the table ends the test with an exception instead of comparing against
    // some other entry.
    throw std::out_of_range("code");
}

} // namespace

TEST(Acu3Decoder, StatusAnswerFillsItsSlots)
{
    // Byte 25 is the last one set, so 26 is the smallest length that holds them. Bytes left out
    // are zero and still fill their slots, as slot 4 reading kNo shows.
    const AnswerPayload p = readAnswer(
        0x8A, 26,
        {{2, 3}, {3, 200}, {4, 0x10}, {5, 0x10}, {9, 7}, {15, 0x05}, {21, 12}, {23, 0x0F}, {25, 0x02}});
    const Acu3Decoded d = PBAnswerCheck::decode(p);
    EXPECT_TRUE(d.ShowParameters);
    const std::map<int, std::string> s = slotsOf(d);
    // Slots 0 to 22 without slot 20 make 22.
    EXPECT_EQ(s.size(), 22u);
    EXPECT_EQ(s.at(0), "3");
    EXPECT_EQ(s.at(1), "200");
    EXPECT_EQ(s.at(2), kYes);
    EXPECT_EQ(s.at(3), kYes);
    EXPECT_EQ(s.at(4), kNo);
    EXPECT_EQ(s.at(6), "7");
    EXPECT_EQ(s.at(8), kYes);  // bit 0
    EXPECT_EQ(s.at(9), kNo);   // bit 1
    EXPECT_EQ(s.at(10), kYes); // bit 2
    EXPECT_EQ(s.at(11), kNo);  // bit 3
    EXPECT_EQ(s.at(15), "12");
    // The four low bits of byte 23 (0x0F) fill these four slots, one bit each.
    for (int slot : {16, 17, 18, 19})
        EXPECT_EQ(s.at(slot), kYes) << slot;
    EXPECT_EQ(s.at(21), kNo); // bit 0 of byte 25: the two passenger bits may disagree
    // Bit 1 of byte 25 is set (0x02) and means off, while slot 21 reads bit 0 of the same byte and
    // says no.
    EXPECT_EQ(s.at(22), acu3texts::kPassengerOff);
    // Uses count because at() would throw for a slot that is absent.
    EXPECT_EQ(s.count(20), 0u);
}

TEST(Acu3Decoder, ResistancesInOhmsWithOneDecimal)
{
    // The four expected values fit one scale of about 0.0694 ohms a step, rounded: 0x1E is 30, 30
    // x 0.0694 = 2.08, shown "2,1"; 0xFF is 255 and gives 17.70, shown "17,7". The decimal sign is
    // a comma. Slots 23 to 26 follow the byte order, not the numbering of the Parametr fields.
    const std::map<int, std::string> s =
        slotsOf(PBAnswerCheck::decode(AnswerPayload{0x61, 0x85, 0x1E, 0x1D, 0x0E, 0xFF}));
    EXPECT_EQ(s.at(23), "2,1");  // Parametr3
    EXPECT_EQ(s.at(24), "2,0");  // Parametr1
    EXPECT_EQ(s.at(25), "1,0");  // Parametr2
    EXPECT_EQ(s.at(26), "17,7"); // Parametr4
}

// One byte set in an otherwise zero answer, and the text a single slot must then show.
struct ByteCase
{
    uint8_t lid;
    size_t at;
    uint8_t value;
    int slot;
    // Only the pointer is kept until the test runs, so it must point to text of static lifetime,
    // such as a literal or a shared constant. The comparison with a std::string is by content.
    const char* expected;
};

class Acu3SingleByte : public ::testing::TestWithParam<ByteCase>
{
};

TEST_P(Acu3SingleByte, Slot)
{
    // The length of 26 serves the three identifiers used in the cases. A slot the decoder leaves
    // out makes at() throw, which fails the case.
    const ByteCase& c = GetParam();
    EXPECT_EQ(slotsOf(PBAnswerCheck::decode(readAnswer(c.lid, 26, {{c.at, c.value}}))).at(c.slot),
              c.expected);
}

// The pairs pin the sense of a flag: slot 28 is inverted (0x00 gives yes, 0x01 gives no), while
// slot 41 turns to no when just bit 0 of 0xFF is cleared. Slot 35 is decimal ("255"), slot 30 is
// two hex digits with the leading zero kept ("0A").
INSTANTIATE_TEST_SUITE_P(
    Cases, Acu3SingleByte,
    ::testing::Values(ByteCase{0x89, 4, 0x00, 28, kYes}, ByteCase{0x89, 4, 0x01, 28, kNo},
                      ByteCase{0x80, 25, 0xFF, 41, kYes}, ByteCase{0x80, 25, 0xFE, 41, kNo},
                      ByteCase{0x80, 18, 0xFF, 35, "255"}, ByteCase{0x80, 7, 0x0A, 30, "0A"},
                      ByteCase{0x8A, 25, 0x00, 22, acu3texts::kPassengerOn}));

TEST(Acu3Decoder, PassportFieldsAsHexAndText)
{
    // Bytes 2 to 6 join into slot 29 as hex, and bytes 8 to 10 are letters for slot 31. Byte 22 is
    // decimal 33 (0x21), so "33" in slot 38 proves a decimal field; a hex one would read "21".
    const std::vector<uint8_t> bytes = {0x61, 0x80, 0x11, 0x83, 0x82, 0x40, 0x10, 0x07, 'A',
                                        'L',  'V',  1,    2,    3,    0x0A, 0x0B, 0x01, 0x20,
                                        5,    3,    0x12, 0x34, 33,   0x0F, 0x02, 0xFF};
    expectSlots(AnswerPayload(bytes), {{29, "1183824010"},
                                       {30, "07"},
                                       {31, "ALV"},
                                       {32, "010203"},
                                       {33, "0A0B"},
                                       {34, "0120"},
                                       {35, "5"},
                                       {36, "3"},
                                       {37, "1234"},
                                       {38, "33"},
                                       {39, "0F"},
                                       {40, "02"},
                                       {41, kYes}});
    // Text and hex fields alternate here: bytes 6 to 10 are characters and give "12345", while
    // bytes 15 and 16 are 0x12 0x34 and give "1234" by their hex digits.
    expectSlots(AnswerPayload{0x61, 0xC1, '0',  '6',  '0',  '7',  '1',  '2',  '3', '4', '5',
                              0xDE, 0xAD, 0xBE, 0xEF, 0x12, 0x34, 0x56, 0x78, '0', '3'},
                {{42, "0607"}, {43, "12345"}, {44, "DEADBEEF"}, {45, "1234"}, {46, "5678"}, {47, "03"}});
}

TEST(Acu3Decoder, DatesAndVin)
{
    // Date bytes hold their decimal digits as hex digits: 0x31 shows as 31, not as 49.
    EXPECT_EQ(slotsOf(PBAnswerCheck::decode(AnswerPayload{0x61, 0xB0, 0x31, 0x12, 0x99})).at(48), "31.12.99");
    EXPECT_EQ(slotsOf(PBAnswerCheck::decode(AnswerPayload{0x61, 0xC0, 0x05, 0x11, 0x07})).at(49), "05.11.07");
    std::vector<uint8_t> vin = {0x61, 0x81};
    for (char ch : std::string("XTA21180080123456"))
        vin.push_back(static_cast<uint8_t>(ch));
    // The zero byte ends the VIN, so the letter after it must not reach the slot.
    vin.push_back(0);
    vin.push_back('Z'); // after the end of the text
    EXPECT_EQ(slotsOf(PBAnswerCheck::decode(AnswerPayload(vin))).at(50), "XTA21180080123456");
}

// Windows-1251 bytes from the unit become UTF-8.
TEST(Acu3Decoder, TextFieldsAreConverted)
{
    // The record is long enough to count as complete; a two-byte text alone would be cut short and
    // read "---".
    std::vector<uint8_t> record(64, 0x00); // the whole record: its text, then zeros
    record[0] = 0x61;
    record[1] = 0xC1;
    record[2] = 0xC0;
    // Here 0xC1 is a letter of the text, unlike the same value in record[1], which is the
    // identifier. Slot 42 covers bytes 2 to 5, and the zeros at 4 and 5 end its text early.
    record[3] = 0xC1;
    const std::map<int, std::string> s = slotsOf(PBAnswerCheck::decode(AnswerPayload(record)));
    EXPECT_EQ(s.at(42), "\xD0\x90\xD0\x91"); // two Cyrillic capitals, A and Be
}

// A record shorter than its rows read is no data: none of it, nor the zeros past its end, is shown. A short
// passport names no other unit: it is the window's own unit's, cut short.
// A record cut short is no data: each of its slots reads "---", and it is incomplete; a passport so cut names
// no unit.
TEST(Acu3Decoder, ShortAnswerIsNoData)
{
    // The third payload carries the whole first passport field, the same five bytes that read
    // "1183824010" in a full answer. It must still show "---", because completeness is judged for
    // the record, not field by field.
    for (const AnswerPayload& p : {AnswerPayload{0x61, 0x8A}, AnswerPayload{0x61, 0x80},
                                   AnswerPayload{0x61, 0x80, 0x11, 0x83, 0x82, 0x40, 0x10}}) {
        const Acu3Decoded cut = PBAnswerCheck::decode(p);
        // Without this check the loop below would pass on an empty result.
        EXPECT_FALSE(cut.Slots.empty());
        for (const auto& [slot, text] : cut.Slots)
            EXPECT_EQ(text, "---") << slot;
        EXPECT_TRUE(cut.Incomplete);
        EXPECT_FALSE(cut.OtherUnit);
    }
    EXPECT_FALSE(PBAnswerCheck::decode(AnswerPayload{0x61, 0x81, 'X'}).Incomplete) << "a text of free length";
}

TEST(Acu3Decoder, OtherReadsAndRefusalsAreIgnored)
{
    // An identifier the decoder has no rows for, then refusals (7F, the refused service, the
    // reason) of a read, a trouble-code read and a session start. Other refused services do have
    // an effect, as LinkFlagsAndMessages shows, so the second byte decides.
    for (const AnswerPayload& p : {AnswerPayload{0x61, 0x01, 0x02}, AnswerPayload{0x7F, 0x21, 0x12},
                                   AnswerPayload{0x7F, 0x17, 0x12}, AnswerPayload{0x7F, 0x10, 0x22}}) {
        const Acu3Decoded d = PBAnswerCheck::decode(p);
        EXPECT_TRUE(d.Slots.empty());
        EXPECT_FALSE(d.ShowParameters);
        EXPECT_TRUE(d.Link.empty());
        // A null Message means there is nothing to report.
        EXPECT_EQ(d.Message, nullptr);
        EXPECT_FALSE(d.Codes);
    }
}

TEST(Acu3Decoder, LinkFlagsAndMessages)
{
    // A positive answer carries the request's service plus 0x40: 10 gives 50, 3B gives 7B, 14
    // gives 54. Both session answers, C0 and 81, set ExtendedSession to 1.
    EXPECT_EQ(PBAnswerCheck::decode(AnswerPayload{0x50, 0xC0}).Link.ExtendedSession, 1);
    EXPECT_EQ(PBAnswerCheck::decode(AnswerPayload{0x50, 0x81}).Link.ExtendedSession, 1);
    EXPECT_EQ(PBAnswerCheck::decode(AnswerPayload{0x7B, 0x81}).Link.WriteAckAdded, 1);
    // A refused write resets the acknowledgement count, where an accepted one adds to it.
    EXPECT_TRUE(PBAnswerCheck::decode(AnswerPayload{0x7F, 0x3B, 0x22}).Link.WriteAckReset);
    EXPECT_EQ(PBAnswerCheck::decode(AnswerPayload{0x7F, 0x81, 0x10}).Link.Connected, 0);
    // Clearing the codes (54) and resetting the unit (51) share one success text, and their
    // refusals share one failure text.
    EXPECT_STREQ(PBAnswerCheck::decode(AnswerPayload{0x54, 0xFF, 0x00}).Message, decodetexts::kResetDone);
    EXPECT_STREQ(PBAnswerCheck::decode(AnswerPayload{0x51, 0x01}).Message, decodetexts::kResetDone);
    EXPECT_STREQ(PBAnswerCheck::decode(AnswerPayload{0x7F, 0x11, 0x12}).Message, decodetexts::kResetFailed);
    EXPECT_STREQ(PBAnswerCheck::decode(AnswerPayload{0x7F, 0x14, 0x12}).Message, decodetexts::kResetFailed);
}

// ---- Schematic -------------------------------------------------------------------------------------

TEST(Acu3Schematic, LockedSystem)
{
    // Byte 5 = 0x10 locks the system, and bit 0 of byte 25 switches the passenger airbag off as
    // well. The lock takes precedence: the passenger-off label and its bars stay hidden although
    // that bit is set.
    const Acu3Schematic s =
        Acu3Schematic::from(slotsAfter(readAnswer(0x8A, 26, {{5, 0x10}, {23, 0x0F}, {25, 0x01}})));
    EXPECT_STREQ(s.LockState, acu3texts::kLocked);
    EXPECT_STREQ(s.PassengerState, acu3texts::kOff);
    EXPECT_TRUE(s.LockedLabel);
    EXPECT_FALSE(s.PassengerOffLabel);
    EXPECT_TRUE(s.DriverRed && s.PassengerRed);
    EXPECT_TRUE(s.LockBars && s.PassengerBars);
    EXPECT_FALSE(s.PassengerOffBars);
}

TEST(Acu3Schematic, UnlockedWithPassengerAirbagOff)
{
    const auto values = slotsAfter(readAnswer(0x8A, 26, {{5, 0x00}, {25, 0x01}}));
    // The two passenger bits disagree on purpose: slot 22 says on, yet the schematic shows off, so
    // it follows slot 21.
    EXPECT_EQ(values[22], acu3texts::kPassengerOn); // bit 1 clear
    const Acu3Schematic s = Acu3Schematic::from(values);
    EXPECT_STREQ(s.LockState, acu3texts::kUnlocked);
    EXPECT_STREQ(s.PassengerState, acu3texts::kOff);
    EXPECT_FALSE(s.LockedLabel);
    EXPECT_TRUE(s.PassengerOffLabel);
    EXPECT_FALSE(s.DriverRed);
    EXPECT_TRUE(s.PassengerRed);
    EXPECT_FALSE(s.LockBars);
    EXPECT_TRUE(s.PassengerBars && s.PassengerOffBars);
}

TEST(Acu3Schematic, UnlockedAllOn)
{
    // Zero bytes are real data here: the slots are filled with their "off" readings, not left
    // empty.
    const Acu3Schematic s = Acu3Schematic::from(slotsAfter(readAnswer(0x8A, 26, {})));
    EXPECT_STREQ(s.LockState, acu3texts::kUnlocked);
    EXPECT_STREQ(s.PassengerState, acu3texts::kOn);
    EXPECT_FALSE(s.DriverRed || s.PassengerRed || s.LockedLabel || s.PassengerOffLabel);
    EXPECT_FALSE(s.LockBars || s.PassengerBars || s.PassengerOffBars);
}

// Byte 23 = 05: the passenger belt (bit 0) and the driver airbag (bit 2).
TEST(Acu3Schematic, RestraintsFromTheConfigurationByte)
{
    // 0x05 is binary 0101, so bits 1 and 3 leave the driver belt and the passenger airbag false.
    // The array order differs from the bit order.
    const Acu3Schematic s = Acu3Schematic::from(slotsAfter(readAnswer(0x8A, 26, {{23, 0x05}})));
    // Driver airbag, driver belt, passenger airbag, passenger belt.
    EXPECT_EQ(s.Restraint, (std::array<bool, 4>{true, false, false, true}));
}

// ---- Trouble codes --------------------------------------------------------------------------------

TEST(Acu3TroubleCodes, CircuitFaultWithItsCauses)
{
    // After the service and the count come records of three bytes, the first two being the code.
    // The code's own row comes first, then one row per cause with an empty code cell: 1 + 4 = 5.
    const auto rows = decodeAcu3TroubleCodes(AnswerPayload{0x57, 0x01, 0x90, 0x01, 0x00});
    // Stops the test before an empty result is dereferenced; the size check then covers the
    // indexes up to 4.
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 5u);
    const Acu3TroubleCode& b1001 = code(0x01);
    EXPECT_EQ((*rows)[0], (Acu3CodeRow{b1001.Code, b1001.Text}));
    EXPECT_EQ((*rows)[0].Code, " B1001");
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ((*rows)[i + 1], (Acu3CodeRow{"", b1001.Causes[i]})) << i;
}

TEST(Acu3TroubleCodes, RowsOfSeveralCodes)
{
    // Two records, at bytes 2 to 4 and 5 to 7. The first code has two causes and the second none,
    // so the rows number 3 + 1, with causes directly under their own code.
    const auto rows = decodeAcu3TroubleCodes(AnswerPayload{0x57, 0x02, 0x90, 0x42, 0x00, 0x90, 0xB6, 0x00});
    ASSERT_TRUE(rows);
    const Acu3TroubleCode& b1042 = code(0x42);
    const Acu3TroubleCode& b10b6 = code(0xB6);
    EXPECT_EQ(*rows, (std::vector<Acu3CodeRow>{{b1042.Code, b1042.Text},
                                               {"", b1042.Causes[0]},
                                               {"", b1042.Causes[1]},
                                               {b10b6.Code, b10b6.Text}}));
    EXPECT_EQ(std::string(b10b6.Code), " B10B6");
}

TEST(Acu3TroubleCodes, UnknownCodesShowTheirBytes)
{
    // Both bytes must match an entry: 91 01 is unknown although low byte 01 is in the table under
    // 90. Leading zeros stay, so 00 AB reads "00AB".
    for (const auto& [hi, lo, text] : std::vector<std::tuple<uint8_t, uint8_t, std::string>>{
             {0x90, 0x05, "9005"}, {0x91, 0x01, "9101"}, {0x00, 0xAB, "00AB"}}) {
        const auto rows = decodeAcu3TroubleCodes(AnswerPayload{0x57, 0x01, hi, lo, 0x00});
        ASSERT_TRUE(rows);
        EXPECT_EQ(*rows, (std::vector<Acu3CodeRow>{{text, acu3texts::kUnknownCode}}));
    }
}

TEST(Acu3TroubleCodes, NoErrorsIsOneRowWithEmptyCells)
{
    // A count of zero is a valid answer and yields a row, unlike an answer without usable data,
    // which yields no result at all.
    const auto rows = decodeAcu3TroubleCodes(AnswerPayload{0x57, 0x00});
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<Acu3CodeRow>{{acu3texts::kNoErrors, ""}}));
}

// A count larger than the records sent: only complete records become rows; none at all changes nothing.
TEST(Acu3TroubleCodes, CountClampedToCompleteRecords)
{
    // Five bytes follow the count, enough for one record of three. The 90 B2 left over lacks its
    // third byte and is dropped, although the count says 5.
    const auto rows = decodeAcu3TroubleCodes(AnswerPayload{0x57, 0x05, 0x90, 0xB1, 0x00, 0x90, 0xB2});
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<Acu3CodeRow>{{code(0xB1).Code, code(0xB1).Text}}));
    // One byte holds no complete record, so there is no result, and this must not be taken for "no
    // errors".
    EXPECT_FALSE(decodeAcu3TroubleCodes(AnswerPayload{0x57, 0x02, 0x90}));
    // The service byte must be 57; a count of zero under another service is not read.
    EXPECT_FALSE(decodeAcu3TroubleCodes(AnswerPayload{0x58, 0x00}));
}

TEST(Acu3TroubleCodes, TableKeepsTheUnitsHighByteAndCauses)
{
    size_t withCauses = 0;
    for (const Acu3TroubleCode& c : Acu3TroubleCodes) {
        EXPECT_EQ(c.High, 0x90);
        // A null first cause marks a code without causes, so a code's causes must be entered from
        // the front.
        if (c.Causes[0])
            ++withCauses;
    }
    // Giving causes to another code, or taking a code's causes away, means changing this number
    // too.
    EXPECT_EQ(withCauses, 6u);
}

// ---- Write input ----------------------------------------------------------------------------------

TEST(Acu3WriteInput, ValidInputGivesTheRequests)
{
    // The VIN comes first, then the production date (written to B0), then the service date (C0).
    Acu3WriteInput in{"ABCDEFGH123456789", {"05", "11", "07"}, {"01", "02", "08"}};
    const Acu3WriteInput::Result r = in.check();
    EXPECT_TRUE(r.Error.empty());
    ASSERT_EQ(r.Requests.size(), 3u);
    // The VIN travels as character codes ('A' is 0x41, '1' is 0x31), while a date's digits are
    // packed as typed: "11" becomes 0x11, not 0x0B.
    EXPECT_EQ(r.Requests[0], (std::vector<uint8_t>{0x3B, 0x81, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,
                                                   0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39}));
    EXPECT_EQ(r.Requests[1], (std::vector<uint8_t>{0x3B, 0xB0, 0x05, 0x11, 0x07}));
    EXPECT_EQ(r.Requests[2], (std::vector<uint8_t>{0x3B, 0xC0, 0x01, 0x02, 0x08}));
}

// The last day of each month is taken, and 29 February in a leap year (00 is 2000).
TEST(Acu3WriteInput, EveryRealDateIsTaken)
{
    for (const auto& date : std::vector<std::array<std::string, 3>>{{"31", "01", "09"},
                                                                    {"28", "02", "09"},
                                                                    {"29", "02", "08"},
                                                                    {"29", "02", "00"},
                                                                    {"30", "04", "10"},
                                                                    {"31", "12", "99"}}) {
        // The empty VIN and service date are left out, so exactly one request remains.
        const Acu3WriteInput::Result r = Acu3WriteInput{"", date, {}}.check();
        EXPECT_TRUE(r.Error.empty()) << date[0] << "." << date[1] << "." << date[2];
        EXPECT_EQ(r.Requests.size(), 1u);
    }
}

// A VIN typed in small letters is refused with a message that asks for capitals.
TEST(Acu3WriteInput, SmallLettersAreRefusedAskingForCapitals)
{
    // The text has the full 17 characters, so its case alone is what is wrong with it.
    const Acu3WriteInput::Result r = Acu3WriteInput{"xta21099043000001", {}, {}}.check();
    EXPECT_TRUE(r.Requests.empty());
    // The search compares bytes, so this source and the message texts must use the same encoding.
    EXPECT_NE(r.Error.find("заглавные"), std::string::npos) << r.Error;
}

TEST(Acu3WriteInput, EmptyGroupsAreNotWritten)
{
    // A date is skipped when its three parts are all empty. One with just a part missing is
    // refused, as the "year missing" case of Acu3BadInput shows.
    Acu3WriteInput in{"", {"", "", ""}, {"31", "12", "99"}};
    const Acu3WriteInput::Result r = in.check();
    EXPECT_TRUE(r.Error.empty());
    EXPECT_EQ(r.Requests, (std::vector<std::vector<uint8_t>>{{0x3B, 0xC0, 0x31, 0x12, 0x99}}));
    EXPECT_TRUE(Acu3WriteInput{}.check().Requests.empty());
}

struct InputCase
{
    Acu3WriteInput input;
    bool badVin;
    std::string dateText; // what is said of the dates, in this order; empty when they are fine
};

// kRange answers parts that are not two digits or are out of range; kNoDay answers a date whose
// parts fit but which the calendar lacks.
constexpr const char* kRange = acu3texts::kBadDate;
constexpr const char* kNoDay = acu3texts::kNoSuchDate;

class Acu3BadInput : public ::testing::TestWithParam<InputCase>
{
};

TEST_P(Acu3BadInput, RefusedWithTheReason)
{
    const InputCase& c = GetParam();
    const Acu3WriteInput::Result r = c.input.check();
    // One bad field holds back the whole write, including the groups that are valid.
    EXPECT_TRUE(r.Requests.empty());
    // The VIN message comes first and the date texts follow with no separator.
    EXPECT_EQ(r.Error, std::string(c.badVin ? acu3texts::kBadVin : "") + c.dateText);
}

// The cases with I, O, Q or a blank are 17 characters long, so the character itself causes the
// refusal. In the last case the production date does not exist and the service date is out of
// range, yet kRange is expected first: the messages follow the kind of error, not the order of the
// fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, Acu3BadInput,
    ::testing::Values(
        InputCase{{"ABC", {}, {}}, true, ""},                   // too short
        InputCase{{"ABCDEFGH1234567890", {}, {}}, true, ""},    // too long
        InputCase{{"ABCDEFGHI23456789", {}, {}}, true, ""},     // I
        InputCase{{"ABCDEFGHO23456789", {}, {}}, true, ""},     // O
        InputCase{{"QBCDEFGH123456789", {}, {}}, true, ""},     // Q
        InputCase{{"abcdefgh123456789", {}, {}}, true, ""},     // lower case
        InputCase{{"ABCDEFGH 23456789", {}, {}}, true, ""},     // blank
        InputCase{{"", {"5", "11", "07"}, {}}, false, kRange},  // one digit
        InputCase{{"", {"32", "11", "07"}, {}}, false, kRange}, // day 32
        InputCase{{"", {"00", "11", "07"}, {}}, false, kRange}, // day 00
        InputCase{{"", {"05", "13", "07"}, {}}, false, kRange}, // month 13
        InputCase{{"", {"05", "00", "07"}, {}}, false, kRange}, // month 00
        InputCase{{"", {}, {"05", "11", ""}}, false, kRange},   // year missing
        InputCase{{"", {}, {"0A", "11", "07"}}, false, kRange}, // not a digit
        InputCase{{"", {"31", "02", "09"}, {}}, false, kNoDay}, // no 31 February
        InputCase{{"", {"29", "02", "09"}, {}}, false, kNoDay}, // 2009 no leap year
        InputCase{{"", {}, {"31", "04", "10"}}, false, kNoDay}, // April has 30 days
        InputCase{{"ABC", {"05", "11", "07"}, {"05", "1", "07"}}, true, kRange},
        InputCase{{"", {"31", "02", "09"}, {"32", "01", "09"}}, false, std::string(kRange) + kNoDay}));
