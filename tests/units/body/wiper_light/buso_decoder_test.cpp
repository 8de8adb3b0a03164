// The wiper and light unit's answers as they come off the line: each frame goes through the answer
// step every unit takes (its address, its payload) and then through the unit's decoding.
#include "answer/AnswerSteps.h"
#include "answer/DecodeTexts.h"
#include "link/MainHub.h"
#include "tests/support/FrameLink.h"
#include "units/body/wiper_light/BUSOAnswerCheck.h"
#include "units/body/wiper_light/BUSOThread.h"
#include "units/body/wiper_light/BusoTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using decodetexts::kNo;
using decodetexts::kYes;

// The page is passed to the decoder with each payload because one record means different things by
// page: a status record fills the rows on the parameters page and only leaves its fault bytes
// behind on the codes page.
constexpr int kParameters = BUSOAnswerCheck::ParametersPage;
constexpr int kCodes = BUSOAnswerCheck::CodesPage;

// The frame a unit at this address sends with this payload.
Bytes frame(const Bytes& payload, uint8_t source = BUSOThread::Address)
{
    // Three header bytes go before the payload: the length added to 0x80, the tester's address
    // 0xF1 and the sender. A ten-byte status record thus starts with 0x8A. No checksum is
    // appended. The length shares its byte with the format bits, so a payload has to stay below 64
    // bytes.
    Bytes f(3 + payload.size());
    f[0] = static_cast<uint8_t>(0x80 + payload.size());
    f[1] = 0xF1;
    f[2] = source;
    std::copy(payload.begin(), payload.end(), f.begin() + 3);
    return f;
}

// The frame through the answer step and the decoding; nothing when the step does not take it.
std::optional<BusoDecoded> decodeFrame(BUSOAnswerCheck& check, const Bytes& bytes, int page)
{
    // The link holds just this one frame, and the unit's own address is the single source
    // accepted. An empty result means the frame was refused, which differs from a taken frame that
    // decoded to nothing. The check comes by reference because its fault bytes must last from one
    // call to the next.
    FrameLink link(bytes);
    AnswerPayload payload;
    const uint8_t sources[] = {BUSOThread::Address};
    if (!AnswerSteps::takeAnswer(link, sources, payload, AnswerSteps::Woken::AnswerIn))
        return std::nullopt;
    return check.decode(payload, page);
}

// For tests of a single answer. The check is a copy, new by default, so no fault bytes reach a
// later call. A refused frame also comes back as an empty result here; a test that must tell the
// two apart calls decodeFrame.
BusoDecoded decodePayload(const Bytes& payload, int page = kParameters, BUSOAnswerCheck check = {})
{
    return decodeFrame(check, frame(payload), page).value_or(BusoDecoded{});
}

// A status record: fault bytes, status bits A, B, C, speed, regulator value, transmittance.
Bytes status(uint8_t a, uint8_t b, uint8_t c, uint8_t speed = 0, uint8_t adc = 0, uint8_t glass = 0,
             uint8_t outputFaults = 0, uint8_t sensorFaults = 0)
{
    // The fault bytes come third and fourth in the record but are the last parameters, so that
    // cases about the status bits can leave them out. The whole record is ten bytes, and the
    // decoder judges a record by its length.
    return {0x61, 0x26, outputFaults, sensorFaults, a, b, c, speed, adc, glass};
}

struct StatusCase
{
    const char* name;
    Bytes payload;
    // Keyed by row index and sparse: a row left out of the map is not compared.
    std::map<int, std::string> rows; // rows checked
    std::array<const char*, 4> readouts;
    int level;
    int leverAuto;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const StatusCase& c)
{
    return out << c.name;
}

class BusoStatusRecord : public ::testing::TestWithParam<StatusCase>
{
};

} // namespace

TEST_P(BusoStatusRecord, ShowsItsRowsReadoutsLevelAndLever)
{
    const StatusCase& c = GetParam();
    const BusoDecoded d = decodePayload(c.payload);
    // Stops the test here when there is no status, since the lines below dereference it.
    ASSERT_TRUE(d.Status);
    for (const auto& [row, text] : c.rows)
        EXPECT_EQ(d.Status->Rows[static_cast<size_t>(row)], text) << "row " << row;
    for (size_t i = 0; i < c.readouts.size(); ++i)
        EXPECT_EQ(d.Status->Readouts[i], c.readouts[i]) << "Parametr" << i + 1;
    EXPECT_EQ(d.Status->Level, c.level);
    EXPECT_EQ(d.WiperLeverAuto, c.leverAuto);
    // WriteResult is an optional, so a reported failure, whose value is 0, would be caught here as
    // well as a success.
    EXPECT_FALSE(d.Codes || d.Identification || d.WriteResult);
}

// The expected values follow from the bits. A = 0xB5 is 1011 0101: bits 5-4 hold 3, the text of
// row 2, while 0x10 gives 1 there and 0x48 gives 0. The last byte feeds two read-outs, the high
// half kept in place and the low half alone: 0x4A gives 64 and 10, 0xFF gives 240 and 15. Bits 5-4
// of C are the level, so 0x3F gives 3 and 0x10 gives 1, and 0xC0 leaves it at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusoStatusRecord,
    ::testing::Values(
        StatusCase{
            "StatusBitsA",
            status(0xB5, 0x00, 0x00, 12, 200, 0x4A),
            {{0, kYes}, {1, kNo}, {2, "3"}, {3, kYes}, {4, kNo}, {5, kYes}, {13, busotexts::kLevels[0]}},
            {"12", "200", "64", "10"},
            0,
            0},
        StatusCase{"StatusBitsBWithTheLeverInAuto",
                   status(0x48, 0x41, 0x00, 255, 0, 0xFF),
                   {{0, kNo}, {1, kYes}, {2, "0"}, {6, kYes}, {7, decodetexts::kOff}, {8, kNo}, {12, kYes}},
                   {"255", "0", "240", "15"},
                   0,
                   1},
        StatusCase{"StatusBitsBLightsButtonOn",
                   status(0x10, 0x3E, 0x00),
                   {{2, "1"},
                    {6, kNo},
                    {7, decodetexts::kOn},
                    {8, kYes},
                    {9, kYes},
                    {10, kYes},
                    {11, kYes},
                    {12, kNo}},
                   {"0", "0", "0", "0"},
                   0,
                   0},
        StatusCase{"LevelThreeShowsTheOddRowText",
                   status(0x00, 0x00, 0x3F),
                   {{13, "0 - вкл. позже"}, {14, kYes}, {15, kYes}, {16, kYes}, {17, kYes}},
                   {"0", "0", "0", "0"},
                   3,
                   0},
        StatusCase{"LevelsOneAndTwo",
                   status(0x00, 0x00, 0x10),
                   {{13, "1"}, {14, kNo}, {17, kNo}},
                   {"0", "0", "0", "0"},
                   1,
                   0},
        StatusCase{"UnshownBitsChangeNothing",
                   status(0x08, 0x80, 0xC0),
                   {{0, kNo}, {3, kNo}, {6, kNo}, {12, kNo}, {13, busotexts::kLevels[0]}, {17, kNo}},
                   {"0", "0", "0", "0"},
                   0,
                   0}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(BusoDecoder, LevelTextsAreTheUnitsOwn)
{
    // Written out instead of taken from busotexts, so that a changed constant fails here. Levels 0
    // and 3 both start with the digit 0 and differ in the words after it.
    const std::array<std::string, 4> expected = {"0 - вкл. раньше", "1", "2", "0 - вкл. позже"};
    for (uint8_t level = 0; level < 4; ++level) {
        // The shift puts the level in bits 5-4 of byte C: level 2 is sent as 0x20.
        const BusoDecoded d = decodePayload(status(0, 0, static_cast<uint8_t>(level << 4)));
        ASSERT_TRUE(d.Status);
        EXPECT_EQ(d.Status->Rows[13], expected[level]);
        EXPECT_EQ(d.Status->Level, level);
    }
}

// On the trouble-code page a status record only keeps its fault bytes for the next code list.
TEST(BusoDecoder, StatusOnTheCodesPageKeepsOnlyItsFaultBytes)
{
    // One check serves all three frames of this test, because the fault bytes kept from the first
    // are what the code list at the end has to show.
    BUSOAnswerCheck check;
    const std::optional<BusoDecoded> d =
        decodeFrame(check, frame(status(0xFF, 0x01, 0x30, 9, 9, 9, 0x80, 0x01)), kCodes);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->Status);
    EXPECT_FALSE(d->WiperLeverAuto);
    EXPECT_FALSE(d->shows());
    EXPECT_EQ(check.faultBytes(), (BusoFaultBytes{0x80, 0x01}));
    // A status record on the parameters page leaves them as they are.
    ASSERT_TRUE(decodeFrame(check, frame(status(0, 0, 0, 0, 0, 0, 0x00, 0x00)), kParameters));
    EXPECT_EQ(check.faultBytes(), (BusoFaultBytes{0x80, 0x01}));
    const std::optional<BusoDecoded> codes = decodeFrame(check, frame({0x53, 0x01, 0x95, 0x03}), kCodes);
    ASSERT_TRUE(codes && codes->Codes);
    // The stored code comes first, then one row for each fault bit. The label is built from the
    // record number 26, the number of the fault byte and the bit's mask in hex: 0x80 in the first
    // byte gives #260180, 0x01 in the second gives #260201.
    EXPECT_EQ(*codes->Codes,
              (std::vector<BusoCodeRow>{{" B1503", "Ошибка подключения стеклоочистителя"},
                                        {" #260180", "Обрыв цепи управления реле включения очистителя"},
                                        {" #260201", "Датчик дождя - нет связи"}}));
}

// A shorter status record gives no values on either page: no lever, no fault bytes for the next code list.
// The Kalina Lux's, of its own fixed length, names it and shows nothing; one of no unit's length is no data
// and names none: on the parameters page its read-outs read "---".
TEST(BusoDecoder, ShorterStatusRecordShowsNothing)
{
    struct Case
    {
        Bytes record;
        std::optional<std::string> named;
    };
    // Records of eight, seven and nine bytes against the full ten. Their first bytes are alike, so
    // the length alone decides whether another unit is named.
    const std::vector<Case> cases = {
        {{0x61, 0x26, 0x44, 0x22, 0x02, 0x44, 0x21, 0x01}, "Электропакет Калина ЛЮКС"},
        {{0x61, 0x26, 0x44, 0x22, 0x02, 0x44, 0x21}, std::nullopt},
        {{0x61, 0x26, 0x44, 0x22, 0x02, 0x44, 0x21, 0x01, 0x00}, std::nullopt},
    };
    for (const Case& c : cases)
        for (const int page : {kParameters, kCodes}) {
            // A new check for each pass, so the zero fault bytes expected below cannot be the
            // result of an earlier pass. The records carry 0x44 and 0x22 in those places, which
            // would show if they were taken.
            BUSOAnswerCheck check;
            const std::optional<BusoDecoded> d = decodeFrame(check, frame(c.record), page);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->OtherUnit, c.named) << page << " " << c.record.size();
            EXPECT_EQ(d->Status.has_value(), !c.named && page == kParameters)
                << page << " " << c.record.size();
            EXPECT_FALSE(d->WiperLeverAuto) << page;
            EXPECT_EQ(check.faultBytes(), (BusoFaultBytes{0x00, 0x00})) << page;
        }
    EXPECT_EQ(decodePayload(status(0, 0, 0)).OtherUnit, "");
}

// A status record cut short of its layout holds no data: every row and read-out reads "---", no level is
// shown, the lever is not taken, and it is incomplete; the whole record is not.
TEST(BusoDecoder, ShortStatusShowsNoValue)
{
    const Bytes whole = status(0xFF, 0x7F, 0x3F, 60, 128, 0x9A, 0x01, 0x02);
    const BusoDecoded full = decodePayload(whole);
    ASSERT_TRUE(full.Status);
    EXPECT_FALSE(full.Incomplete);
    EXPECT_EQ(full.Status->Readouts[0], "60");
    // Nine bytes lose only the last value, seven lose all three values after the status bits, four
    // keep just the fault bytes and two just the record's header. Eight is left out because that
    // length names another unit, as the test above shows.
    for (const size_t cutTo : {size_t{9}, size_t{7}, size_t{4}, size_t{2}}) {
        const BusoDecoded cut = decodePayload(Bytes(whole.begin(), whole.begin() + cutTo));
        ASSERT_TRUE(cut.Status) << cutTo;
        EXPECT_TRUE(cut.Incomplete) << cutTo;
        for (size_t r = 0; r < cut.Status->Rows.size(); ++r)
            EXPECT_EQ(cut.Status->Rows[r], "---") << cutTo << " row " << r;
        for (size_t i = 0; i < cut.Status->Readouts.size(); ++i)
            EXPECT_EQ(cut.Status->Readouts[i], "---") << cutTo << " Parametr" << i + 1;
        // Level 0 is a real level with its own text, so the absence of one needs a value outside 0
        // to 3.
        EXPECT_EQ(cut.Status->Level, -1) << cutTo;
        EXPECT_FALSE(cut.WiperLeverAuto) << cutTo;
    }
}

namespace {

struct CodesCase
{
    const char* name;
    Bytes payload;
    BusoFaultBytes faults;
    // Empty means that the answer gives no list at all, which is not the same as a list saying
    // there are no errors.
    std::optional<std::vector<BusoCodeRow>> rows;
};

std::ostream& operator<<(std::ostream& out, const CodesCase& c)
{
    return out << c.name;
}

class BusoCodeList : public ::testing::TestWithParam<CodesCase>
{
};

} // namespace

TEST_P(BusoCodeList, ListsTheCodesThenTheFaultBits)
{
    const CodesCase& c = GetParam();
    BUSOAnswerCheck check;
    // The order matters: the status record has to pass through the same check first, on the codes
    // page, or the list that follows has no fault bits to add.
    ASSERT_TRUE(decodeFrame(check, frame(status(0, 0, 0, 0, 0, 0, c.faults[0], c.faults[1])), kCodes));
    const std::optional<BusoDecoded> d = decodeFrame(check, frame(c.payload), kCodes);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Codes, c.rows);
}

// The no-errors row appears only when there are neither codes nor fault bits. Bits are listed from
// the highest down, so 0x84 gives 80 and then 04. An unknown code is shown as its plain hex
// digits. A count of 5 with three bytes behind it yields one row: 95 06 is a whole pair and the
// last 95 is dropped. A count of 3 with no pair gives no list, even with a fault bit waiting.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusoCodeList,
    ::testing::Values(
        CodesCase{"NoErrors", {0x53, 0x00}, {0, 0}, std::vector<BusoCodeRow>{{" Ошибок нет", ""}}},
        CodesCase{"CodeThenOutputFault",
                  {0x53, 0x01, 0x95, 0x03},
                  {0x80, 0},
                  std::vector<BusoCodeRow>{{" B1503", "Ошибка подключения стеклоочистителя"},
                                           {" #260180", "Обрыв цепи управления реле включения очистителя"}}},
        CodesCase{"UnknownCode",
                  {0x53, 0x01, 0x12, 0x34},
                  {0, 0},
                  std::vector<BusoCodeRow>{{" 1234", "Неизвестная ошибка"}}},
        CodesCase{"FaultBitsOnlyHighBitFirstOutputsFirst",
                  {0x53, 0x00},
                  {0x01, 0x84},
                  std::vector<BusoCodeRow>{{" #260101", "Неизвестная ошибка"},
                                           {" #260280", "Датчик дождя - ошибка в коммуникации по шине LIN"},
                                           {" #260204", "Внутренняя неисправность задающего генератора"}}},
        CodesCase{"CountPastTheRecordsIsClamped",
                  {0x53, 0x05, 0x95, 0x06, 0x95},
                  {0, 0},
                  std::vector<BusoCodeRow>{
                      {" B1506", "Ошибка подключения реле включения высокой скорости очистителя"}}},
        CodesCase{"CountWithoutARecordKeepsTheGrid", {0x53, 0x03}, {0x80, 0}, std::nullopt}),
    [](const ::testing::TestParamInfo<CodesCase>& info) { return std::string(info.param.name); });

TEST(BusoDecoder, EveryKnownCodeHasItsRow)
{
    const Bytes payload = {0x53, 0x06, 0x95, 0x01, 0x95, 0x02, 0x95,
                           0x03, 0x95, 0x04, 0x95, 0x05, 0x95, 0x06};
    const BusoDecoded d = decodePayload(payload, kCodes);
    ASSERT_TRUE(d.Codes);
    // The new check holds no fault bits, so the rows are the six codes sent and nothing else. A
    // code added to the table needs its pair in the payload and a higher count.
    ASSERT_EQ(d.Codes->size(), BusoTroubleCodes.size());
    for (size_t i = 0; i < BusoTroubleCodes.size(); ++i) {
        // Ties the table's order to the code numbers: entry 0 must be B1501. The label built here
        // fits single digits only, up to nine entries.
        EXPECT_EQ((*d.Codes)[i].Code, " B150" + std::to_string(i + 1));
        EXPECT_EQ((*d.Codes)[i].Text, BusoTroubleCodes[i].Text);
    }
}

// The identification texts end at their first zero byte; letters are Windows-1251.
TEST(BusoDecoder, IdentificationRows)
{
    const BusoDecoded d = decodePayload({0x5A, 'B', '5', '0', '2', '1', '3', 'R'});
    ASSERT_TRUE(d.Identification);
    EXPECT_EQ(*d.Identification, (std::array<std::string, 4>{"B50213R", "02", "13", "R"}));
    // The first text is the whole field, the others are cut from fixed places: characters 2-3, 4-5
    // and 6. Here the zero at place 2 ends the first text after two letters and leaves the second
    // empty, the third is Y up to the next zero, and the record ends before place 6.
    const BusoDecoded cut = decodePayload({0x5A, 0xC1, 0xD3, 0x00, 'X', 'Y', 0x00});
    ASSERT_TRUE(cut.Identification);
    EXPECT_EQ(*cut.Identification, (std::array<std::string, 4>{"БУ", "", "Y", ""}));
}

// Only the sensitivity write's own answer is its success; a refused routine is its failure.
TEST(BusoDecoder, WriteResult)
{
    EXPECT_EQ(decodePayload({0x71, 0x34}).WriteResult, 1);
    EXPECT_EQ(decodePayload({0x71, 0x30}).WriteResult, std::nullopt);
    EXPECT_EQ(decodePayload({0x71, 0x33}).WriteResult, std::nullopt);
    // A refusal names the refused service, 0x31, and not the routine, so it counts as a failed
    // write whichever routine was asked for. A refusal of another service, such as 0x21, gives no
    // result.
    EXPECT_EQ(decodePayload({0x7F, 0x31, 0x22}).WriteResult, 0);
    EXPECT_EQ(decodePayload({0x7F, 0x21, 0x12}).WriteResult, std::nullopt);
    // The outcome of a write is not something to display, so a result holding only that reports
    // nothing to show.
    EXPECT_FALSE(decodePayload({0x71, 0x34}).shows());
}

TEST(BusoDecoder, AnswerFromAnotherAddressIsNotDecoded)
{
    BUSOAnswerCheck check;
    EXPECT_FALSE(decodeFrame(check, frame(status(0xFF, 0xFF, 0xFF), 0x2C), kParameters));
    // Sent on the codes page, where a status record that was taken would leave 0xFF in both fault
    // bytes.
    EXPECT_FALSE(decodeFrame(check, frame(status(0, 0, 0, 0, 0, 0, 0xFF, 0xFF), 0x2C), kCodes));
    EXPECT_EQ(check.faultBytes(), (BusoFaultBytes{0, 0}));
    // The same check still takes a frame from the unit's own address, so the refusals above come
    // from the sender and not from the state of the check.
    EXPECT_TRUE(decodeFrame(check, frame(status(0, 0, 0)), kParameters));
}
