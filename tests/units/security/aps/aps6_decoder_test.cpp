// The APS-6 immobilizer's answers, decoded into what its window shows.
#include "answer/EngineAnswerFrame.h"
#include "units/security/aps/APS6_Thread.h"
#include "units/security/aps/Aps6AnswerCheck.h"
#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/Aps6Texts.h"
#include "units/security/aps/ApsTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<ApsListRow>;

const ApsListRow kNoErrors{apstexts::kNoErrors, ""};

Aps6Decoded decode(std::initializer_list<uint8_t> payload)
{
    return Aps6AnswerCheck::decode(AnswerPayload(payload));
}

// The answer 58 with bytes 3 to 7 given (bytes 1 and 2 are not read).
Aps6Decoded codes(uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7)
{
    return decode({0x58, 0x05, 0x00, b3, b4, b5, b6, b7});
}

ApsListRow code(size_t bit)
{
    return {Aps6CodeBits[bit].Code, Aps6CodeBits[bit].Text};
}

ApsListRow text(const char* t)
{
    return {"", t};
}

} // namespace

// Each identification answer fills its row of the parameter grid, and only that one; one cut short of its
// layout holds no data: its rows read "---".
namespace {

struct IdentificationCase
{
    std::vector<uint8_t> payload;
    ApsRowTexts rows;
    bool incomplete = false; // a record cut short of its layout: its rows read "---"
};

const char* const kNone = apstexts::kNoValue;

} // namespace

TEST(Aps6Decoder, IdentificationFillsItsRows)
{
    const std::vector<IdentificationCase> cases = {
        {{0x61, 0x53, 0x5A}, {{0, kNone}}, true}, // a short answer is no data
        {{0x61, 0x53, 0x12, 0x34}, {{0, "1234"}}},
        {{0x61, 0x54, 0x06, 0xAB, 0xCD, 0x01, 0x02, 0x03, 0x04},
         {{1, apstexts::kKeyWorking}, {2, "ABCD"}, {3, "01020304"}}},
        {{0x61, 0x54, 0x00, 0xAB, 0, 0, 0, 0, 0},
         {{1, apstexts::kKeyTraining}, {2, "AB00"}, {3, "00000000"}}},
        {{0x61, 0x54, 0x02, 0, 0, 0, 0, 0, 0}, {{1, apstexts::kKeyUndefined}, {2, "0000"}, {3, "00000000"}}},
        {{0x61, 0x54, 0x01, 0x11, 0x22, 0, 0, 0, 0},
         {{2, "1122"}, {3, "00000000"}}}, // no key type: row 1 stays
        {{0x61, 0x54, 0x06, 0xAB}, {{1, kNone}, {2, kNone}, {3, kNone}}, true},
        {{0x61, 0x55, 0xC8}, {{4, "200"}}},
        {{0x61, 0x55}, {{4, kNone}}, true},
        {{0x61, 0x70, 0xDE, 0xAD, 0xBE, 0xEF}, {{5, "DEADBEEF"}}},
        {{0x61, 0x70, 0xDE, 0xAD, 0xBE}, {{5, kNone}}, true},
        {{0x61, 0x71, 0x01, 0x02, 0x03, 0x04, 0x05}, {{6, "01020304"}}},
        {{0x61, 0x71, 0x01}, {{6, kNone}}, true},
        {{0x61, 0x72, 0x0A, 0, 0, 0}, {{7, "0A000000"}}},
        {{0x61, 0x72, 0x0A}, {{7, kNone}}, true},
        {{0x61, 0x93, 0x20, 0x04, 0x11, 0x22}, {{8, "20041122"}}},
        {{0x61, 0x93, 0x20, 0x04}, {{8, kNone}}, true},
        {{0x61, 0x94, 0x00, 0x00, 0x30, 0x39}, {{9, "00003039"}}},
        {{0x61, 0x94}, {{9, kNone}}, true},
        {{0x61, 0x73, 0x01, 0x02, 0x03, 0x04}, {}}, // the APS-6 has no third black key
        {{0x7F, 0x21, 0x12}, {}},
    };
    for (const IdentificationCase& c : cases) {
        const Aps6Decoded d = Aps6AnswerCheck::decode(AnswerPayload(c.payload));
        EXPECT_EQ(d.Rows, c.rows) << testing::PrintToString(c.payload);
        EXPECT_EQ(d.Incomplete, c.incomplete) << testing::PrintToString(c.payload);
        EXPECT_FALSE(d.State || d.Stored || d.Current || d.Input) << testing::PrintToString(c.payload);
    }
}

TEST(Aps6Decoder, StateListsEachBitFromBitZero)
{
    EXPECT_EQ(decode({0x61, 0x23, 0x05}).State,
              (Rows{text(Aps6StateBits[0].Text), text(Aps6StateBits[2].Text)}));
    EXPECT_EQ(decode({0x61, 0x23, 0x80}).State, (Rows{text(aps6texts::kNoData)})); // bit 7 has no text
    EXPECT_EQ(decode({0x61, 0x23, 0x7F}).State->size(), 7u);
    EXPECT_TRUE(decode({0x61, 0x23, 0x05}).Rows.empty());
    EXPECT_EQ(decode({0x61, 0x23, 0x05}).OtherUnit, "");
}

// The APS-6.1 answers at the same address with six status bytes: it is named, and its first byte is no
// state. A record without the state byte is no data and names no unit: its list reads "---".
TEST(Aps6Decoder, AnotherUnitsStateRecordShowsNothing)
{
    const Aps6Decoded aps61 = decode({0x61, 0x23, 0x05, 0x21, 0x00, 0x20, 0x00, 0x00});
    EXPECT_FALSE(aps61.State);
    EXPECT_EQ(aps61.OtherUnit, "АПС 6.1");
    const Aps6Decoded cut = decode({0x61, 0x23});
    EXPECT_EQ(cut.State, (Rows{text(apstexts::kNoValue)}));
    EXPECT_FALSE(cut.OtherUnit);
}

// A state record cut short of its layout holds no data: the state list reads "---" instead of the last state,
// and it is incomplete; the whole record is not.
TEST(Aps6Decoder, ShortStateShowsNoValue)
{
    struct Case
    {
        std::vector<uint8_t> payload;
        Rows state;
        bool incomplete;
    };
    const std::vector<Case> cases = {
        {{0x61, 0x23, 0x01}, {text(Aps6StateBits[0].Text)}, false},
        {{0x61, 0x23}, {text(apstexts::kNoValue)}, true},
    };
    for (const Case& c : cases) {
        const Aps6Decoded d = Aps6AnswerCheck::decode(AnswerPayload(c.payload));
        EXPECT_EQ(d.State, c.state) << c.payload.size();
        EXPECT_EQ(d.Incomplete, c.incomplete) << c.payload.size();
        EXPECT_TRUE(d.shows()) << c.payload.size();
    }
}

namespace {

struct CodesCase
{
    const char* name;
    std::array<uint8_t, 5> bytes; // 3 to 7
    Rows stored;
    Rows current;
};

} // namespace

TEST(Aps6Decoder, TroubleCodeLists)
{
    const ApsListRow blank{};
    const std::vector<CodesCase> cases = {
        {"none", {0, 0, 0, 0, 0}, {kNoErrors}, {kNoErrors}},
        {"stored 81", {0x81, 0, 0, 0, 0}, {code(0), code(7)}, {kNoErrors}},
        {"current 40", {0, 0x40, 0, 0, 0}, {kNoErrors}, {code(1)}},
        {"antenna at stage 2",
         {0, 0, 0x0A, 0, 0},
         {{Aps6MoreCodeBits[4].Code, Aps6MoreCodeBits[4].Text},
          blank,
          text(aps6texts::kStageHeading),
          text(Aps6Stages[2])},
         {kNoErrors}},
        {"stage alone",
         {0, 0, 0x01, 0, 0},
         {kNoErrors, text(aps6texts::kStageHeading), text(Aps6Stages[1])},
         {kNoErrors}},
        // The learning stage follows a blank row: "no errors" stays above it.
        {"learning started",
         {0, 0, 0, 0x80, 0},
         {kNoErrors, text(aps6texts::kLearningHeading), text(Aps6LearningBits[0].Text)},
         {kNoErrors}},
        {"waiting",
         {0x80, 0, 0, 0, 0x03},
         {code(0), text(Aps6WaitingBits[0].Text), text(Aps6WaitingBits[1].Text)},
         {kNoErrors}},
        {"waiting bits without text", {0, 0, 0, 0, 0xFC}, {kNoErrors}, {kNoErrors}},
    };
    for (const CodesCase& c : cases) {
        const Aps6Decoded d = codes(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3], c.bytes[4]);
        EXPECT_EQ(d.Stored, c.stored) << c.name;
        EXPECT_EQ(d.Current, c.current) << c.name;
    }
    EXPECT_EQ(code(0), (ApsListRow{" 6001", Aps6CodeBits[0].Text}));
    EXPECT_EQ(code(7).Code, " 6010");
}

// Everything at once: the blocks follow each other in their order.
TEST(Aps6Decoder, AllBlocksInOrder)
{
    const Aps6Decoded d = codes(0x01, 0x02, 0x88, 0x01, 0x01);
    const Rows expected = {code(7),
                           {Aps6MoreCodeBits[0].Code, Aps6MoreCodeBits[0].Text},
                           {Aps6MoreCodeBits[4].Code, Aps6MoreCodeBits[4].Text},
                           {},
                           text(aps6texts::kStageHeading),
                           text(Aps6Stages[0]),
                           {},
                           text(aps6texts::kLearningHeading),
                           text(Aps6LearningBits[7].Text),
                           text(Aps6WaitingBits[1].Text)};
    EXPECT_EQ(d.Stored, expected);
    EXPECT_EQ(d.Current, (Rows{code(6)}));
}

TEST(Aps6Decoder, InputStateNamesTheInput)
{
    const Aps6Decoded closed = decode({0x70, 0x65, 0x01, 0x01});
    ASSERT_TRUE(closed.Input);
    EXPECT_EQ(closed.Input->Lid, 0x65);
    EXPECT_STREQ(closed.Input->Text, Aps6Inputs[2].On);
    EXPECT_STREQ(decode({0x70, 0x66, 0x01, 0x00}).Input->Text, Aps6Inputs[0].Off);
    EXPECT_FALSE(decode({0x70, 0x65, 0x01, 0x02}).Input); // no such state
    EXPECT_FALSE(decode({0x70, 0x52, 0x06, 0x01}).Input); // an output's answer
    EXPECT_FALSE(decode({0x70, 0x57, 0x00}).Incomplete);  // the buzzer's release, whole
}

// The trouble codes and an input's state cut short of their layouts hold no data: the lists and the state
// they fill read "---", and the answer is incomplete; whole, it is not.
TEST(Aps6Decoder, ShortRecordShowsNoValue)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> whole;
        size_t cutTo;
    };
    const std::vector<Case> cases = {
        {"TroubleCodes", {0x58, 0x05, 0x00, 0x81, 0x40, 0, 0, 0}, 7},
        {"InputState", {0x70, 0x54, 0x01, 0x01}, 2},
    };
    for (const Case& c : cases) {
        const Aps6Decoded whole = Aps6AnswerCheck::decode(AnswerPayload(c.whole));
        const Aps6Decoded cut = Aps6AnswerCheck::decode(
            AnswerPayload(std::vector<uint8_t>(c.whole.begin(), c.whole.begin() + c.cutTo)));
        EXPECT_FALSE(whole.Incomplete) << c.name;
        EXPECT_TRUE(cut.Incomplete) << c.name;
        const auto unread = [](const std::optional<Rows>& rows) {
            return rows ? std::optional<Rows>(Rows{{apstexts::kNoValue, ""}}) : std::nullopt;
        };
        EXPECT_EQ(cut.Stored, unread(whole.Stored)) << c.name;
        EXPECT_EQ(cut.Current, unread(whole.Current)) << c.name;
        ASSERT_EQ(cut.Input.has_value(), whole.Input.has_value()) << c.name;
        if (cut.Input) {
            EXPECT_EQ(cut.Input->Lid, whole.Input->Lid) << c.name;
            EXPECT_STREQ(cut.Input->Text, apstexts::kNoValue) << c.name;
        }
    }
}

TEST(Aps6Decoder, OtherAnswersChangeNothing)
{
    for (const AnswerPayload& p : {AnswerPayload{0x7F, 0x18, 0x12}, AnswerPayload{0x54, 0x00},
                                   AnswerPayload{0xC2}, AnswerPayload{0x61}, AnswerPayload{}})
        EXPECT_TRUE(Aps6AnswerCheck::decode(p).empty()) << testing::PrintToString(p.bytes().size());
}

// Whole frames as the link stores them: only the immobilizer's own reach the decoder.
TEST(Aps6Decoder, OnlyTheImmobilizersFramesAreTaken)
{
    const std::vector<uint8_t> own = {0x84, 0xF1, 0xC0, 0x61, 0x53, 0x5A, 0x00, 0x00};
    const std::vector<uint8_t> other = {0x84, 0xF1, 0xA1, 0x61, 0x53, 0x5A, 0x00, 0x00};
    AnswerPayload payload;
    ASSERT_EQ(EngineAnswerFrame::take(own, own.size(), payload, APS6_Thread::Sources),
              EngineAnswerFrame::Take::Accepted);
    EXPECT_EQ(Aps6AnswerCheck::decode(payload).Rows, (ApsRowTexts{{0, "5A00"}}));
    EXPECT_EQ(EngineAnswerFrame::take(other, other.size(), payload, APS6_Thread::Sources),
              EngineAnswerFrame::Take::NotForUs);
}
