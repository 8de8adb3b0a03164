// The Kalina Norma electropackage's answers, whole as the unit sends them, and the entries and rows they
// give.
#include "answer/DecodeTexts.h"
#include "units/body/kalina_norma/EPNormaAnswerCheck.h"
#include "units/body/kalina_norma/EPNormaDecodeTexts.h"
#include "units/body/kalina_norma/EPNormaEntries.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/EPNormaTroubleCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using decodetexts::kNo;
using decodetexts::kOff;
using decodetexts::kOn;
using decodetexts::kYes;
using epnormadecodetexts::kClosed;
using epnormadecodetexts::kOpen;
using Entries = std::map<int, std::string>;

// Copies the pairs into a sorted map, so a comparison does not depend on the order in which the
// decoder wrote them. A key written twice collapses into one here; that case is left to the entry
// table test below.
Entries entriesOf(const EPNormaDecoded& d)
{
    return {d.Entries.begin(), d.Entries.end()};
}

struct EntryCase
{
    const char* name;
    std::vector<uint8_t> payload;
    Entries expected; // every entry the answer writes, and only those
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its name
// instead of a dump of the object's bytes.
std::ostream& operator<<(std::ostream& out, const EntryCase& c)
{
    return out << c.name;
}

// Empty because the tests need no shared state; the class exists to carry the parameter type and
// to give the suite its name.
class EPNormaEntries : public ::testing::TestWithParam<EntryCase>
{
};

TEST_P(EPNormaEntries, AnswerWritesItsEntries)
{
    const EPNormaDecoded d = EPNormaAnswerCheck::decode(AnswerPayload(GetParam().payload));
    // Whole maps are compared, so an entry missing from the answer and one written in excess both
    // fail the case.
    EXPECT_EQ(entriesOf(d), GetParam().expected);
    EXPECT_TRUE(d.ShowParameters);
    // A data record must leave the other parts of the result alone: Codes stays unset, which
    // differs from an empty list, and Link holds no change to the write acknowledgements.
    EXPECT_FALSE(d.Codes);
    EXPECT_TRUE(d.Link.empty());
}

// The first two payload bytes select the record and its data follows. Decimals use a comma: byte 7
// gives "0,7", and 255 × 0.08 gives "20,4". In the inputs record 160 × 0.08 gives "12,8", and FF
// with 07 sets eight plus three state bits, entries 25 to 35. In the radio buffer A0 has bits 7
// and 5 set with bit 6 clear between them, hence yes, no, yes. The identification ends at the
// first control byte, so a leading zero still writes entry 41, but as an empty text.
INSTANTIATE_TEST_SUITE_P(
    Answers, EPNormaEntries,
    ::testing::Values(
        // Security modes 09: bits 0 and 3 set; counters; 123 → 12,3 A; 150 × 0.08 → 12,0 V.
        EntryCase{"Parameters30",
                  {0x61, 0x30, 0x09, 3, 200, 0, 123, 150, 7, 255},
                  {{0, kYes},
                   {1, kYes},
                   {2, kNo},
                   {3, kNo},
                   {4, kNo},
                   {5, kNo},
                   {6, "3"},
                   {7, "200"},
                   {8, "0"},
                   {9, "12,3"},
                   {10, "12,0"},
                   {11, "0,7"},
                   {12, "20,4"}}},
        EntryCase{"Parameters30HighBits",
                  {0x61, 0x30, 0xF0, 0, 0, 0, 0, 0, 0, 0},
                  {{0, kNo},
                   {1, kNo},
                   {2, kYes},
                   {3, kYes},
                   {4, kYes},
                   {5, kYes},
                   {6, "0"},
                   {7, "0"},
                   {8, "0"},
                   {9, "0,0"},
                   {10, "0,0"},
                   {11, "0,0"},
                   {12, "0,0"}}},
        // Zones 81: the hood and the power loss; 5 sensor alarms left, 30 s settling, heating 2.
        EntryCase{"Parameters35",
                  {0x61, 0x35, 4, 0x81, 5, 30, 2},
                  {{13, "4"},
                   {14, kYes},
                   {15, kNo},
                   {16, kNo},
                   {17, kNo},
                   {18, kNo},
                   {19, kNo},
                   {20, kNo},
                   {21, kYes},
                   {22, "5"},
                   {23, "30"},
                   {24, "2"}}},
        // States 00 / 00: the two inverted entries read "вкл.", the others off and open.
        EntryCase{"InputsAllClear",
                  {0x71, 0x10, 0x00, 0x00, 17, 160},
                  {{25, kOff},
                   {26, kOff},
                   {27, kOff},
                   {28, kOpen},
                   {29, kOpen},
                   {30, kOpen},
                   {31, kOpen},
                   {32, kOpen},
                   {33, kOn},
                   {34, kOn},
                   {35, kOff},
                   {36, "17"},
                   {37, "12,8"}}},
        EntryCase{"InputsAllSet",
                  {0x71, 0x10, 0xFF, 0x07, 0, 0},
                  {{25, kOn},
                   {26, kOn},
                   {27, kOn},
                   {28, kClosed},
                   {29, kClosed},
                   {30, kClosed},
                   {31, kClosed},
                   {32, kClosed},
                   {33, kOff},
                   {34, kOff},
                   {35, kOn},
                   {36, "0"},
                   {37, "0,0"}}},
        EntryCase{"RadioBuffer", {0x71, 0x11, 0, 0, 0, 0xA0}, {{38, kYes}, {39, kNo}, {40, kYes}}},
        EntryCase{
            "Identification", {0x5A, 0x80, '1', '1', '1', '8', '-', '3', '7', 0x01, 0x02}, {{41, "1118-37"}}},
        EntryCase{"IdentificationStartingWithZero", {0x5A, 0x80, 0x00, '1', '1', '8'}, {{41, ""}}},
        EntryCase{"IdentificationCut", {0x5A, 0x80, 'A', '0'}, {{41, "A0"}}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

struct ShortCase
{
    const char* name;
    std::vector<uint8_t> whole;
    // Counts the two leading bytes too, so 2 leaves a record with no data at all. It must not
    // exceed the size of whole, because the test adds it to the begin iterator.
    size_t cutTo; // payload bytes the short record keeps
};

// A record cut short of its layout holds no data: neither its bytes nor zeros past its end are values. It
// writes the entries the whole record writes, each "---", and it is incomplete; the whole record is not.
TEST(EPNormaDecoder, ShortRecordShowsNoValue)
{
    // The cuts range from one missing byte (9 of 10) to all data missing (2 of 6), so losing just
    // the last value must already blank the entire record.
    const std::vector<ShortCase> cases = {
        {"Parameters30", {0x61, 0x30, 0x09, 3, 200, 0, 123, 150, 7, 255}, 9},
        {"Parameters35", {0x61, 0x35, 4, 0x81, 5, 30, 2}, 4},
        {"Inputs", {0x71, 0x10, 0x00, 0x00, 17, 160}, 5},
        {"RadioBuffer", {0x71, 0x11, 0, 0, 0, 0xA0}, 2},
    };
    for (const ShortCase& c : cases) {
        const EPNormaDecoded whole = EPNormaAnswerCheck::decode(AnswerPayload(c.whole));
        const EPNormaDecoded cut = EPNormaAnswerCheck::decode(
            AnswerPayload(std::vector<uint8_t>(c.whole.begin(), c.whole.begin() + c.cutTo)));
        EXPECT_FALSE(whole.Incomplete) << c.name;
        EXPECT_TRUE(cut.Incomplete) << c.name;
        EXPECT_TRUE(cut.ShowParameters) << c.name;
        EXPECT_FALSE(cut.OtherUnit) << c.name;
        // The expectation is built from the whole record's own keys with every text replaced, so
        // the cut record has to write exactly the same entries, no fewer and no more.
        Entries unread = entriesOf(whole);
        for (auto& [entry, text] : unread)
            text = epnormatexts::kNoValue;
        EXPECT_EQ(entriesOf(cut), unread) << c.name;
    }
    // One character is already a complete identification, since its text has no fixed layout to
    // fall short of.
    EXPECT_FALSE(EPNormaAnswerCheck::decode(AnswerPayload{0x5A, 0x80, 'A'}).Incomplete)
        << "a text of free length";
}

// Counts how often the rows of all records name each slot. Slots 0 to 41 must occur exactly once,
// as a second row would overwrite the first one's text, and slots from 42 up must have no row. A
// new entry therefore needs this bound moved along with the table.
TEST(EPNormaDecoder, EntryTableWritesEveryUsedEntryOnce)
{
    std::vector<int> count(EPNormaEntryCount, 0);
    // The checked at() throws on a slot outside the table; a negative slot becomes a huge index
    // through the cast and throws too.
    for (const FieldRecord& record : EPNormaRecords)
        for (const FieldRow& row : record.Rows)
            ++count.at(static_cast<size_t>(row.Slot));
    for (int i = 0; i < EPNormaEntryCount; ++i)
        EXPECT_EQ(count[static_cast<size_t>(i)], i < 42 ? 1 : 0) << i;
}

// The identification is the controller's text; another unit's binary record in its place is named by its
// bytes.
TEST(EPNormaDecoder, IdentificationOfAnotherUnitIsNamedByItsBytes)
{
    const struct
    {
        AnswerPayload payload;
        // Empty when the bytes are readable text or when there are none. Otherwise it holds the
        // bytes in hex up to the first zero: 31 31 7F 00 01 gives "31 31 7F", where the single
        // unreadable 7F is enough to have the whole text given as bytes.
        std::string otherUnit;
    } cases[] = {
        {AnswerPayload{0x5A, 0x80, '1', '1', '1', '8', '-', '3', '7'}, ""},
        {AnswerPayload{0x5A, 0x80, 'A', '0'}, ""},
        {AnswerPayload{0x5A, 0x80}, ""},
        {AnswerPayload{0x5A, 0x80, 0x11, 0x18, 0x20, 0x07}, "11 18 20 07"},
        {AnswerPayload{0x5A, 0x80, '1', '1', 0x7F, 0, 0x01}, "31 31 7F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EPNormaAnswerCheck::decode(c.payload).OtherUnit, c.otherUnit) << c.otherUnit;
    // A record that is not an identification leaves OtherUnit unset, which is distinct from the
    // empty string the identification cases above expect.
    EXPECT_FALSE(EPNormaAnswerCheck::decode(AnswerPayload{0x61, 0x30, 0x01}).OtherUnit);
}

TEST(EPNormaDecoder, WriteAnswersCountAcknowledgements)
{
    // 7B answers a 3B write, here with identifier 31. The result carries a change to the
    // acknowledgement count, not a total: an acknowledgement adds 1 without a reset, and a refusal
    // asks for a reset and adds 0.
    const EPNormaDecoded ack = EPNormaAnswerCheck::decode(AnswerPayload{0x7B, 0x31});
    EXPECT_EQ(ack.Link.WriteAckAdded, 1);
    EXPECT_FALSE(ack.Link.WriteAckReset);
    EXPECT_FALSE(ack.ShowParameters);
    // In a refusal the second byte names the refused service. Only 3B, the write, resets the
    // count; the refused read 7F 21 in the list below does not.
    const EPNormaDecoded refused = EPNormaAnswerCheck::decode(AnswerPayload{0x7F, 0x3B, 0x22});
    EXPECT_TRUE(refused.Link.WriteAckReset);
    EXPECT_EQ(refused.Link.WriteAckAdded, 0);
    // Other refusals and answers of other kinds change nothing.
    for (const AnswerPayload& p :
         {AnswerPayload{0x7F, 0x21, 0x12}, AnswerPayload{0x61, 0x31, 1, 2}, AnswerPayload{0x71, 0x12, 1},
          AnswerPayload{0x54}, AnswerPayload{0x51, 0x01}, AnswerPayload{0x5A, 0x81, 'x'}}) {
        const EPNormaDecoded d = EPNormaAnswerCheck::decode(p);
        EXPECT_TRUE(d.Link.empty());
        EXPECT_TRUE(d.Entries.empty());
        EXPECT_FALSE(d.ShowParameters);
        EXPECT_FALSE(d.Codes);
    }
}

struct CodesCase
{
    const char* name;
    std::vector<uint8_t> payload;
    // Unset means that the answer gives the grid nothing to show, as opposed to a report of no
    // errors, which is itself one row.
    std::optional<std::vector<UnitCodeRow>> rows;
};

std::ostream& operator<<(std::ostream& out, const CodesCase& c)
{
    return out << c.name;
}

class EPNormaCodes : public ::testing::TestWithParam<CodesCase>
{
};

TEST_P(EPNormaCodes, GridRows)
{
    const EPNormaDecoded d = EPNormaAnswerCheck::decode(AnswerPayload(GetParam().payload));
    // Compares the optional as a whole, so the order of the rows, both texts of each and the unset
    // state are all checked.
    EXPECT_EQ(d.Codes, GetParam().rows);
    EXPECT_TRUE(d.Entries.empty());
}

const char* const kUnknown = epnormadecodetexts::kUnknownCode;

// After 58 comes the count, then two bytes per code. A code in the table shows its own text with a
// leading space, 90 15 as " B1015"; one outside it shows its plain hex, "9009". In the case with
// count 5 only five bytes follow, two full pairs and a lone 90, so two rows result.
INSTANTIATE_TEST_SUITE_P(
    Answers, EPNormaCodes,
    ::testing::Values(
        CodesCase{
            "Known", {0x58, 0x01, 0x90, 0x15}, std::vector<UnitCodeRow>{{" B1015", "Нет связи с КСУД"}}},
        CodesCase{"Unknown", {0x58, 0x01, 0x90, 0x09}, std::vector<UnitCodeRow>{{"9009", kUnknown}}},
        CodesCase{"SeveralInOrder",
                  {0x58, 0x03, 0x90, 0x01, 0xAB, 0xCD, 0x90, 0x18},
                  std::vector<UnitCodeRow>{
                      {" B1001", "Низкое напряжение батареи"}, {"ABCD", kUnknown}, {" B1018", "Сброс БУ"}}},
        CodesCase{"NoErrors", {0x58, 0x00}, std::vector<UnitCodeRow>{{epnormadecodetexts::kNoErrors, ""}}},
        // A count past the records received gives the complete records only, never "0000" rows.
        CodesCase{"CountPastTheRecords",
                  {0x58, 0x05, 0x90, 0x08, 0x90, 0x14, 0x90},
                  std::vector<UnitCodeRow>{{" B1008", "Перегрев моторедукторов"},
                                           {" B1014", "Неожиданный сброс микросхемы приемника"}}},
        CodesCase{"NoCompleteRecord", {0x58, 0x02, 0x90}, std::nullopt}),
    [](const ::testing::TestParamInfo<CodesCase>& info) { return std::string(info.param.name); });

// The displayed text and the bytes are stored separately in the table, so this derives the text
// from the bytes to catch a mismatch: 90 15 gives 90 - 80 = 10 in hex, then 15, hence " B1015".
TEST(EPNormaDecoder, CodeTableHasEachCodeOnceWithItsBytes)
{
    for (size_t i = 0; i < EPNormaTroubleCodes.size(); ++i) {
        const EPNormaTroubleCode& c = EPNormaTroubleCodes[i];
        // The text takes six characters and the terminator, seven in all. A High below 0x80 would
        // go negative and print longer, but snprintf cuts it to the buffer and the comparison then
        // fails.
        char expected[8];
        std::snprintf(expected, sizeof expected, " B%02X%02X", c.High - 0x80, c.Low);
        EXPECT_STREQ(c.Code, expected);
        // Starting at i + 1 compares each pair once and never an entry with itself.
        for (size_t j = i + 1; j < EPNormaTroubleCodes.size(); ++j)
            EXPECT_FALSE(c.High == EPNormaTroubleCodes[j].High && c.Low == EPNormaTroubleCodes[j].Low)
                << c.Code;
    }
}

} // namespace
