// The APS-6.1 immobilizer's answers and its door module's, decoded into what its window shows.
#include "answer/EngineAnswerFrame.h"
#include "units/security/aps/APS61_Thread.h"
#include "units/security/aps/Aps61AnswerCheck.h"
#include "units/security/aps/Aps61Tables.h"
#include "units/security/aps/ApsTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<ApsListRow>;

const ApsListRow kNoErrors{apstexts::kNoErrors, ""};

// The answer as the link stores it, taken as the window's answer thread takes it.
Aps61Decoded fromFrame(uint8_t source, std::vector<uint8_t> payload)
{
    std::vector<uint8_t> frame = {static_cast<uint8_t>(0x80 + payload.size()), 0xF1, source};
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(0x00);
    AnswerPayload taken;
    if (EngineAnswerFrame::take(frame, frame.size(), taken, APS61_Thread::Sources) !=
        EngineAnswerFrame::Take::Accepted)
        return {};
    return Aps61AnswerCheck::decode(taken);
}

// The answer 61 23 with the status bytes STAT0 to STAT5.
Rows errors(std::array<uint8_t, 6> stat)
{
    std::vector<uint8_t> p = {0x61, 0x23};
    p.insert(p.end(), stat.begin(), stat.end());
    return *Aps61AnswerCheck::decode(AnswerPayload(p)).Errors;
}

ApsListRow heading(size_t block)
{
    return {Aps61StatusBlocks[block].Name, Aps61StatusBlocks[block].Title};
}

ApsListRow text(const char* t)
{
    return {"", t};
}

const char* bitText(size_t block, uint8_t mask)
{
    for (const ApsBitText& b : Aps61StatusBlocks[block].Bits)
        if (b.Mask == mask)
            return b.Text;
    return "";
}

// Texts as the window shows them.
const char* const kAntenna = "Ошибка антенны";
const char* const kProtocol = "Ошибка протокола обмена с КСУД";
const char* const kUnknown = "Неизвестная ошибка";
const char* const kOwnTrainingKey = "Ошибка при работе со своим обучающим ключом";
const char* const kStat1Title = "Ошибки чтения транспондера, и выполнения процедуры обучения";
const char* const kNoErrorsText = "Нет ошибок";

} // namespace

struct Aps61IdentificationCase
{
    uint8_t source;
    std::vector<uint8_t> payload;
    ApsRowTexts rows;
    bool incomplete = false; // a record cut short of its layout: its rows read "---"
};

const char* const kNone = apstexts::kNoValue;

// The black keys go to the rows of the address that sent them; a frame from any other address is not taken.
// A record cut short of its layout holds no data: its rows read "---".
TEST(Aps61Decoder, IdentificationByItsSource)
{
    const std::vector<Aps61IdentificationCase> cases = {
        {0xC0, {0x61, 0x71, 0x01, 0x02, 0x03, 0x04}, {{6, "01020304"}}},
        {0xA1, {0x61, 0x71, 0x01, 0x02, 0x03, 0x04}, {{10, "01020304"}}},
        {0xA0, {0x61, 0x71, 0x01, 0x02, 0x03, 0x04}, {}},
        {0xC0, {0x61, 0x74, 0xAA, 0, 0, 0}, {{9, "AA000000"}}},
        {0xC0, {0x61, 0x74, 0xAA}, {{9, kNone}}, true}, // a short answer is no data
        {0xA1, {0x61, 0x72, 0xAA, 0xBB, 0xCC}, {{11, kNone}}, true},
        {0xC0, {0x61, 0x53, 0x5A}, {{0, kNone}}, true},
        {0xA1, {0x61, 0x73, 0x12, 0x22, 0x32, 0x42}, {{12, "12223242"}}},
        {0xA1, {0x61, 0x53, 0x5A, 0x00}, {{0, "5A00"}}},
        {0xC0,
         {0x61, 0x54, 0x06, 0xAB, 0xCD, 1, 2, 3, 4},
         {{1, apstexts::kKeyWorking}, {2, "ABCD"}, {3, "01020304"}}},
        {0xC0, {0x61, 0x54, 0x01, 0, 0, 0, 0, 0, 0}, {{2, "0000"}, {3, "00000000"}}},
        {0xC0, {0x61, 0x54, 0x01}, {{1, kNone}, {2, kNone}, {3, kNone}}, true},
        {0xC0, {0x61, 0x55}, {{4, kNone}}, true},
        {0xC0, {0x61, 0x70, 9, 8, 7, 6}, {{5, "09080706"}}},
        {0xC0, {0x61, 0x70, 9, 8, 7}, {{5, kNone}}, true},
        {0xC0, {0x61, 0x93, 0x20, 0x08, 0, 0}, {{14, "20080000"}}},
        {0xC0, {0x61, 0x93, 0x20, 0x08}, {{14, kNone}}, true},
        {0xC0, {0x61, 0x94, 0, 0x12, 0xD6, 0x87}, {{15, "0012D687"}}},
        {0xC0, {0x61, 0x94, 0}, {{15, kNone}}, true},
        {0xC0, {0x7F, 0x21, 0x12}, {}},
        {0xC0, {0x71, 0x61}, {}},
        {0xC0, {0x54, 0x00}, {}},
    };
    for (const Aps61IdentificationCase& c : cases) {
        const Aps61Decoded d = fromFrame(c.source, c.payload);
        EXPECT_EQ(d.Rows, c.rows) << int(c.source) << " " << testing::PrintToString(c.payload);
        EXPECT_EQ(d.Incomplete, c.incomplete) << int(c.source) << " " << testing::PrintToString(c.payload);
        EXPECT_FALSE(d.Errors) << testing::PrintToString(c.payload);
    }
}

struct ErrorsCase
{
    const char* name;
    std::array<uint8_t, 6> stat;
    Rows rows;
};

TEST(Aps61Decoder, ErrorStateSpeltOut)
{
    const auto& b1 = Aps61StatusBlocks[1];
    const std::vector<ErrorsCase> cases = {
        {"none", {0, 0, 0, 0, 0, 0}, {kNoErrors}},
        {"antenna and protocol",
         {0, 0x21, 0, 0, 0, 0},
         {heading(1), text(b1.LowNumber[1]), text(b1.HighNumber[1])}},
        {"STAT1 bits 4 and 3 alone", {0, 0x18, 0, 0, 0, 0}, {heading(1)}},
        {"STAT1 high only", {0, 0xE0, 0, 0, 0, 0}, {heading(1), text(b1.HighNumber[7])}},
        {"unknown STAT0", {0xC0, 0, 0, 0, 0, 0}, {heading(0), text(bitText(0, 0xC0))}},
        {"STAT0 bits", {0x41, 0, 0, 0, 0, 0}, {heading(0), text(bitText(0, 0x01)), text(bitText(0, 0xC0))}},
        {"own training key", {0, 0, 0, 0x20, 0, 0}, {heading(3), text(bitText(3, 0x20))}},
        {"unknown STAT3", {0, 0, 0, 0x01, 0, 0}, {heading(3), text(bitText(3, 0x1F))}},
        {"STAT3 unknown last",
         {0, 0, 0, 0x81, 0, 0},
         {heading(3), text(bitText(3, 0x80)), text(bitText(3, 0x1F))}},
        {"STAT2 and STAT5",
         {0, 0, 0x80, 0, 0, 0x03},
         {heading(2), text(bitText(2, 0x80)), heading(5), text(bitText(5, 0x01)), text(bitText(5, 0x02))}},
        {"STAT4", {0, 0, 0, 0, 0x82, 0}, {heading(4), text(bitText(4, 0x02)), text(bitText(4, 0xC0))}},
    };
    for (const ErrorsCase& c : cases)
        EXPECT_EQ(errors(c.stat), c.rows) << c.name;
}

// The APS-6 answers at the same address with a state record of one byte: it is named, and none of its bytes,
// nor the zeros past its end, is a status byte. A record shorter than both is no data and names no unit: its
// list reads "---".
TEST(Aps61Decoder, AnotherUnitsStateRecordShowsNothing)
{
    const Aps61Decoded aps6 = Aps61AnswerCheck::decode(AnswerPayload{0x61, 0x23, 0x05});
    EXPECT_FALSE(aps6.Errors);
    EXPECT_EQ(aps6.OtherUnit, "АПС 6");
    const Aps61Decoded cut = Aps61AnswerCheck::decode(AnswerPayload{0x61, 0x23, 0x00, 0x21});
    EXPECT_EQ(cut.Errors, (Rows{{apstexts::kNoValue, ""}}));
    EXPECT_FALSE(cut.OtherUnit);
    const Aps61Decoded own = Aps61AnswerCheck::decode(AnswerPayload{0x61, 0x23, 0, 0x21, 0, 0, 0, 0});
    EXPECT_EQ(own.OtherUnit, "");
    EXPECT_EQ(*own.Errors, (Rows{heading(1), text(Aps61StatusBlocks[1].LowNumber[1]),
                                 text(Aps61StatusBlocks[1].HighNumber[1])}));
}

// A state record cut short of its layout holds no data: the error list reads "---" instead of the last state,
// and it is incomplete; the whole record is not.
TEST(Aps61Decoder, ShortStateShowsNoValue)
{
    const std::vector<uint8_t> whole = {0x61, 0x23, 0, 0x21, 0, 0, 0, 0};
    const Aps61Decoded full = Aps61AnswerCheck::decode(AnswerPayload(whole));
    EXPECT_FALSE(full.Incomplete);
    ASSERT_TRUE(full.Errors);
    EXPECT_EQ(full.Errors->front(), heading(1));
    for (const size_t cutTo : {size_t{7}, size_t{5}, size_t{4}, size_t{2}}) {
        const std::vector<uint8_t> shortened(whole.begin(), whole.begin() + cutTo);
        const Aps61Decoded cut = fromFrame(APS61_Thread::Address, shortened);
        EXPECT_EQ(cut.Errors, (Rows{{apstexts::kNoValue, ""}})) << cutTo;
        EXPECT_TRUE(cut.Incomplete) << cutTo;
        EXPECT_FALSE(cut.OtherUnit) << cutTo;
    }
}

// The texts themselves, for the states a user meets most: the block's heading, then its details.
TEST(Aps61Decoder, ErrorTextsAsShown)
{
    const std::vector<ErrorsCase> cases = {
        {"none", {0, 0, 0, 0, 0, 0}, {{kNoErrorsText, ""}}},
        {"STAT1 0x21", {0, 0x21, 0, 0, 0, 0}, {{"STAT1:", kStat1Title}, text(kAntenna), text(kProtocol)}},
        {"STAT0 0xC0", {0xC0, 0, 0, 0, 0, 0}, {heading(0), text(kUnknown)}},
        {"STAT3 0x20", {0, 0, 0, 0x20, 0, 0}, {heading(3), text(kOwnTrainingKey)}},
        {"STAT3 0x01", {0, 0, 0, 0x01, 0, 0}, {heading(3), text(kUnknown)}},
    };
    for (const ErrorsCase& c : cases)
        EXPECT_EQ(errors(c.stat), c.rows) << c.name;
    EXPECT_EQ(heading(3).Code, "STAT3:");
}
