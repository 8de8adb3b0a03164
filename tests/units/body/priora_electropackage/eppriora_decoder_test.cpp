// The Priora electropackage's answers, whole as the unit sends them, and the slots, rows, pictures and
// configuration they give.
#include "units/body/priora_electropackage/EPPAnswerCheck.h"
#include "units/body/priora_electropackage/EPPrioraConfiguration.h"
#include "units/body/priora_electropackage/EPPrioraDecodeTexts.h"
#include "units/body/priora_electropackage/EPPrioraPicture.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"
#include "units/body/priora_electropackage/EPPrioraTexts.h"
#include "units/body/priora_electropackage/EPPrioraTroubleCodes.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace epprioradecodetexts;
using Slots = std::map<int, std::string>;
using Bytes = std::vector<uint8_t>;

// Copies the slots into an ordered map, so two results compare by slot and text, whatever order
// the decoder wrote them in. Were a slot listed twice, the first text would stay here, while
// slotArray below keeps the last.
Slots slotsOf(const EPPrioraDecoded& d)
{
    return {d.Slots.begin(), d.Slots.end()};
}

// A status answer with bytes 2 to 19 given.
Bytes status(std::initializer_list<uint8_t> data)
{
    // Twenty zeroed bytes are the whole record, header included. A caller may give fewer than 18
    // values and the rest stay 0, so status({}) is a complete answer with all bits clear.
    Bytes out(20, 0);
    out[0] = 0x61;
    out[1] = 0x01;
    // Data starts behind the two header bytes. The loop does not check the end of the buffer, so a
    // caller may pass 18 values at most.
    size_t at = 2;
    for (const uint8_t b : data)
        out[at++] = b;
    return out;
}

// A status answer with one byte set, the others 0.
Bytes statusByte(size_t at, uint8_t value)
{
    // The position counts from the start of the answer, not from its data: 2 is the first data
    // byte, 19 the last, and 0 or 1 would overwrite the header.
    Bytes out = status({});
    out[at] = value;
    return out;
}

// Lays the texts out by slot number, the form that EPPrioraPicture::from and
// EPPrioraConfiguration::fromSlots take. A slot the answer does not write stays an empty string,
// and slot numbers must lie below EPPrioraSlotCount.
std::array<std::string, EPPrioraSlotCount> slotArray(const EPPrioraDecoded& d)
{
    std::array<std::string, EPPrioraSlotCount> out;
    for (const auto& [slot, text] : d.Slots)
        out[static_cast<size_t>(slot)] = text;
    return out;
}

struct SlotCase
{
    const char* name;
    Bytes payload;
    Slots expected; // these slots read so (others may be written too)
};

// GoogleTest prints a parameter through this operator, so a failing case is reported by its name
// instead of a dump of the struct.
std::ostream& operator<<(std::ostream& out, const SlotCase& c)
{
    return out << c.name;
}

class EPPrioraStatusSlots : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(EPPrioraStatusSlots, AnswerGivesItsTexts)
{
    // A new EPPAnswerCheck for the one answer: the checker remembers earlier answers, as the
    // naming tests below show, and nothing may carry over from another case.
    const Slots all = slotsOf(EPPAnswerCheck().decode(AnswerPayload(GetParam().payload)));
    for (const auto& [slot, text] : GetParam().expected)
        EXPECT_EQ(all.count(slot) ? all.at(slot) : "<none>", text) << "slot " << slot;
}

// Within a byte the slots mostly follow the bits upwards. 0x81 in byte 2 sets bits 0 and 7: slot 0
// is on, slot 7 open, and those between are closed. The lifters take two bits to a slot, and the
// order of the pair differs: in byte 3 bit 2 is down for slot 10 but bit 6 is up for slot 12; in
// byte 6 bit 0 is down for slot 28 but bit 6 is up for slot 31. Bit 3 of byte 11 drives slots 61
// and 62 with opposite texts.
INSTANTIATE_TEST_SUITE_P(
    Answers, EPPrioraStatusSlots,
    ::testing::Values(
        SlotCase{"DoorsAndLock",
                 statusByte(2, 0x81),
                 {{0, kOn}, {1, kClosed}, {2, kClosed}, {6, kClosed}, {7, kOpen}}},
        SlotCase{
            "DoorsOpenLockClosed", statusByte(2, 0x7E), {{0, kOff}, {1, kOpen}, {6, kOpen}, {7, kClosed}}},
        // Bit 2 wins over bit 3 in slot 10; slots 8 and 9 have the on-text without the full stop.
        SlotCase{"PassengerDoorLifterDown",
                 statusByte(3, 0x0C),
                 {{8, kOff}, {9, kOff}, {10, kDown}, {11, kStop}, {12, kStop}}},
        // Bit 6 wins over bit 7 in slot 12.
        SlotCase{"RearRightUp", statusByte(3, 0xC0), {{10, kStop}, {11, kStop}, {12, kUp}}},
        SlotCase{"SwitchesAndRearLeftUp",
                 statusByte(3, 0x2B),
                 {{8, kOnShort}, {9, kOnShort}, {10, kUp}, {11, kUp}, {12, kStop}}},
        SlotCase{"RearRightDown", statusByte(3, 0x90), {{11, kDown}, {12, kDown}}},
        SlotCase{"Lights", statusByte(4, 0x43), {{13, kOn}, {14, kOn}, {15, kOff}, {18, kOff}, {19, kMore}}},
        SlotCase{"Illumination", statusByte(4, 0x00), {{19, kLess}}},
        SlotCase{
            "LocksAndKeyFob",
            statusByte(5, 0x5D),
            {{20, kOn}, {21, kNo}, {22, kYes}, {23, kLocked}, {24, kYes}, {25, kNo}, {26, kYes}, {27, kNo}}},
        SlotCase{"Unlocked", statusByte(5, 0x00), {{23, kUnlocked}}},
        SlotCase{"LiftersFrontLeftDownRearRightUp",
                 statusByte(6, 0x41),
                 {{28, kDown}, {29, kStop}, {30, kStop}, {31, kUp}}},
        SlotCase{"LiftersOtherWay", statusByte(6, 0xA6), {{28, kUp}, {29, kDown}, {30, kDown}, {31, kDown}}},
        SlotCase{"Mirrors",
                 statusByte(7, 0x35),
                 {{32, kYes}, {33, kNo}, {34, kYes}, {36, kYes}, {37, kYes}, {39, kNo}}},
        SlotCase{"Supplies",
                 status({0, 0, 0, 0, 0, 0, 0x81, 0xC1, 0x03}),
                 {{40, kYes},
                  {41, kNo},
                  {47, kYes},
                  {48, kYes},
                  {51, kNo},
                  {54, kYes},
                  {55, kYes},
                  {56, kYes},
                  {57, kYes}}},
        SlotCase{"SecurityLux",
                 statusByte(11, 0x08),
                 {{58, kNo}, {59, kNo}, {60, kNo}, {61, kOn}, {62, kOff}, {63, kNo}, {64, kNo}, {65, kNo}}},
        SlotCase{"SecurityAllSet",
                 statusByte(11, 0xF7),
                 {{58, kYes}, {60, kYes}, {61, kOff}, {62, kOn}, {65, kYes}}},
        // 0x64 × 0.05 + 5.2 = 10.2 V; the checksum high byte first.
        SlotCase{"Numbers",
                 status({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 75, 2, 13, 0x81, 0x64, 2, 0xA5, 0x0C}),
                 {{66, "75"},
                  {67, "2"},
                  {68, "13"},
                  {69, kYes},
                  {70, kNo},
                  {76, kYes},
                  {77, "10,2"},
                  {78, "2"},
                  {79, "A50C"}}},
        SlotCase{"LowestVoltage", statusByte(16, 0), {{77, "5,2"}, {79, "0000"}}},
        // A short answer is no data: neither its bytes nor zeros past its end are values.
        SlotCase{"Short", Bytes{0x61, 0x01, 0x01}, {{0, "---"}, {28, "---"}, {66, "---"}, {77, "---"}}}));

TEST(EPPrioraStatus, WritesEverySlotOfTheAnswerAndIsAStatus)
{
    const EPPrioraDecoded d = EPPAnswerCheck().decode(AnswerPayload(status({})));
    std::set<int> written;
    for (const auto& [slot, text] : d.Slots)
        written.insert(slot);
    std::set<int> expected;
    // Slots 52 and 53 fall where bits 4 and 5 of byte 9 would be: 0xC1 there sets bits 0, 6 and 7
    // and gives "yes" in 48, 54 and 55. Comparing whole sets catches a slot too many as well as
    // one missing.
    for (int s = 0; s < 80; ++s)
        if (s != 52 && s != 53)
            expected.insert(s);
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(d.ShowParameters);
    EXPECT_TRUE(d.Status);
    // A status brings no news of a write: the link part is filled by acknowledgements and
    // refusals, tested further down.
    EXPECT_TRUE(d.Link.empty());
}

TEST(EPPrioraIdentification, FieldsEndAtTheirFirstZero)
{
    Bytes answer{0x5A, 0x80};
    const std::string vin = "XTA21703080123456"; // 17 characters and two zero bytes
    answer.insert(answer.end(), vin.begin(), vin.end());
    // Pads the first field to 19 bytes, so the next one starts at byte 21. Without the two zeros
    // the catalogue number would be read as part of the VIN.
    answer.resize(21, 0);
    // These fields fill their places and have no zero between them, so the decoder must cut them
    // by width: 16, 8, 7 and 10 characters, starting at bytes 21, 37, 45 and 52, for 62 bytes in
    // all.
    for (const std::string field : {"21703-6512010-00", "EPP0312X", "2170301", "12.03.2008"})
        answer.insert(answer.end(), field.begin(), field.end());
    const EPPrioraDecoded d = EPPAnswerCheck().decode(AnswerPayload(answer));
    EXPECT_EQ(
        slotsOf(d),
        (Slots{{80, vin}, {81, "21703-6512010-00"}, {82, "EPP0312X"}, {83, "2170301"}, {84, "12.03.2008"}}));
    EXPECT_TRUE(d.ShowParameters);
    EXPECT_FALSE(d.Status) << "an identification never loads the editor";

    // The module's name is four characters wide, so the fifth, 'Z', is dropped. A shorter answer
    // shows the characters it holds.
    const EPPrioraDecoded module =
        EPPAnswerCheck().decode(AnswerPayload({0x5A, 0xE0, 'D', 'M', '0', '1', 'Z'}));
    EXPECT_EQ(slotsOf(module), (Slots{{85, "DM01"}}));
    const EPPrioraDecoded shortModule = EPPAnswerCheck().decode(AnswerPayload({0x5A, 0xE0, 'D'}));
    EXPECT_EQ(slotsOf(shortModule), (Slots{{85, "D"}}));
}

// An identification that stops after the catalogue number shows the fields it holds, the others empty, and
// names no unit. The status record of the Priora's layout is the window's own unit's; a shorter one is no
// data: its slots read "---" and it is incomplete.
TEST(EPPrioraNaming, ByWhatTheAnswersSay)
{
    // One checker takes all three answers in turn, so the status records are judged with the cut
    // identification already seen.
    EPPAnswerCheck check;
    Bytes cut{0x5A, 0x80};
    const std::string vin = "XTA21703080123456";
    cut.insert(cut.end(), vin.begin(), vin.end());
    cut.resize(21, 0);
    // Sixteen characters fill the field exactly, and the answer ends at byte 37, where the next
    // field would begin. The later fields are still written, as empty texts.
    const std::string part = "2170-3763010-10A";
    cut.insert(cut.end(), part.begin(), part.end());
    const EPPrioraDecoded shortened = check.decode(AnswerPayload(cut));
    EXPECT_EQ(slotsOf(shortened), (Slots{{80, vin}, {81, part}, {82, ""}, {83, ""}, {84, ""}}));
    // OtherUnit has three states: no value when the answer tells nothing, an empty string for the
    // window's own unit, and otherwise the other unit's name. This line checks for no value, the
    // one on the whole status for the empty string.
    EXPECT_FALSE(shortened.OtherUnit);
    EXPECT_FALSE(shortened.Incomplete);

    const Bytes record = status({});
    const EPPrioraDecoded whole = check.decode(AnswerPayload(record));
    EXPECT_EQ(whole.OtherUnit, "");
    EXPECT_FALSE(whole.Incomplete);
    // One byte short, 19 instead of 20, is enough to make the record no data.
    const EPPrioraDecoded cutStatus = check.decode(AnswerPayload(Bytes(record.begin(), record.end() - 1)));
    EXPECT_FALSE(cutStatus.OtherUnit);
    EXPECT_TRUE(cutStatus.Incomplete);
    EXPECT_FALSE(cutStatus.Status) << "no data loads the editor";
    // The same number of slots as a whole record, so the dashes replace all values an earlier
    // status left on the page.
    EXPECT_EQ(slotsOf(cutStatus).size(), whole.Slots.size());
    for (const auto& [slot, text] : slotsOf(cutStatus))
        EXPECT_EQ(text, "---") << slot;
}

// An identification of seven characters, the Kalina Norma's layout, says nothing yet: a refused read after
// it names the Norma; a record of the Priora's own (its door module's identification, its status) names
// the window's unit, and a refusal after that names none.
TEST(EPPrioraNaming, SevenCharactersAreToldByWhatFollows)
{
    // Two header bytes and exactly seven characters. The LongerIdentification case has eight, and
    // there the same refusal names no unit.
    const Bytes seven{0x5A, 0x80, '1', '1', '1', '8', '-', '3', '7'};
    const std::optional<std::string> own = "";
    const std::optional<std::string> norma = "Электропакет Калина НОРМА";
    struct Case
    {
        const char* name;
        std::vector<Bytes> answers;
        std::optional<std::string> last; // what the last answer says of the unit
    };
    // The refusals that name the Norma are those of the reads 0x1A, 0x21 and 0x13; that of 0x31, a
    // command, leaves the question open. Once a module or status record has settled it for the
    // Priora, a later 0x7F 0x21 says nothing, so the order of the answers decides the result.
    for (const Case& c : std::initializer_list<Case>{
             {"Alone", {seven}, std::nullopt},
             {"ModuleRefused", {seven, {0x7F, 0x1A, 0x12}}, norma},
             {"StatusRefused", {seven, {0x7F, 0x21, 0x12}}, norma},
             {"CodesRefused", {seven, {0x7F, 0x13, 0x11}}, norma},
             {"CommandRefused", {seven, {0x7F, 0x31, 0x12}}, std::nullopt},
             {"ModuleAnswered", {seven, {0x5A, 0xE0, 'D', 'M', '0', '1'}}, own},
             {"ModuleThenRefusal", {seven, {0x5A, 0xE0, 'D', 'M'}, {0x7F, 0x21, 0x12}}, std::nullopt},
             {"StatusThenRefusal", {seven, status({}), {0x7F, 0x21, 0x12}}, std::nullopt},
             {"LongerIdentification",
              {Bytes{0x5A, 0x80, 'X', 'T', 'A', '2', '1', '7', '0', '3'}, {0x7F, 0x1A, 0x12}},
              std::nullopt},
             {"RefusalAlone", {{0x7F, 0x21, 0x12}}, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        // A checker for each case, kept through its answers: the identification must still be
        // remembered when the next answer comes.
        EPPAnswerCheck check;
        EPPrioraDecoded d;
        for (const Bytes& answer : c.answers)
            d = check.decode(AnswerPayload(answer));
        // Only the result of the last answer is compared, as each decode overwrites d.
        EXPECT_EQ(d.OtherUnit, c.last);
    }
}

// The identification that may be the Norma's shows nothing until the unit is told: with the Priora's next
// record its fields are shown; a refusal shows none of it.
TEST(EPPrioraNaming, SevenCharactersAreShownOnceThePrioraIsTold)
{
    const Bytes seven{0x5A, 0x80, 'X', 'T', 'A', '2', '1', '7', '0'};
    EPPAnswerCheck priora;
    EXPECT_FALSE(priora.decode(AnswerPayload(seven)).shows());
    const EPPrioraDecoded module = priora.decode(AnswerPayload({0x5A, 0xE0, 'D', 'M', '0', '1'}));
    // The module's answer brings the held fields along with its own slot 85. The characters end
    // within the VIN field, so slots 81 to 84 are empty.
    EXPECT_EQ(slotsOf(module),
              (Slots{{80, "XTA2170"}, {81, ""}, {82, ""}, {83, ""}, {84, ""}, {85, "DM01"}}));
    EXPECT_TRUE(module.ShowParameters);
    EXPECT_EQ(slotsOf(priora.decode(AnswerPayload({0x5A, 0xE0, 'D', 'M', '0', '2'}))), (Slots{{85, "DM02"}}))
        << "shown once";

    EPPAnswerCheck norma;
    // The result is dropped on purpose: this call only puts the checker into the undecided state
    // that the refusals then meet.
    norma.decode(AnswerPayload(seven));
    EXPECT_FALSE(norma.decode(AnswerPayload({0x7F, 0x1A, 0x12})).shows());
    EXPECT_FALSE(norma.decode(AnswerPayload({0x7F, 0x21, 0x12})).shows());
}

// Answers that show nothing; the configuration routine's positive answer counts as an acknowledgement.
TEST(EPPrioraAnswers, WriteAcknowledgementsAndSilentAnswers)
{
    struct Case
    {
        Bytes payload;
        int added;
        bool reset;
    };
    // The second byte matters: 0x71 0x04 counts as an acknowledgement, 0x71 0x01 does not.
    // Likewise only the refusal of 0x3B resets the count; that of 0x31 leaves it alone.
    for (const Case& c : std::initializer_list<Case>{
             {{0x71, 0x04}, 1, false},
             {{0x7B, 0x01}, 1, false},
             {{0x7F, 0x3B, 0x22}, 0, true},
             {{0x71, 0x01}, 0, false},
             {{0x72, 0x01}, 0, false},
             {{0x7F, 0x31, 0x22}, 0, false},
             {{0x61, 0xA0, 1, 2, 3}, 0, false},
             {{0x54, 0x80, 0x00}, 0, false},
             {{0x51, 0x01}, 0, false},
             {{0x5A, 0x81, 'X'}, 0, false},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.payload));
        const EPPrioraDecoded d = EPPAnswerCheck().decode(AnswerPayload(c.payload));
        EXPECT_EQ(d.Link.WriteAckAdded, c.added);
        EXPECT_EQ(d.Link.WriteAckReset, c.reset);
        EXPECT_FALSE(d.shows());
    }
}

// Without a value in rows the answer gives no list at all, which differs from a list whose single
// row says that there are no errors.
struct CodeCase
{
    const char* name;
    Bytes payload;
    std::optional<std::vector<UnitCodeRow>> rows;
};

std::ostream& operator<<(std::ostream& out, const CodeCase& c)
{
    return out << c.name;
}

class EPPrioraCodes : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(EPPrioraCodes, AnswerGivesTheRows)
{
    const EPPrioraDecoded d = EPPAnswerCheck().decode(AnswerPayload(GetParam().payload));
    EXPECT_EQ(d.Codes, GetParam().rows);
    EXPECT_FALSE(d.ShowParameters);
}

// After 0x53 and the count come two bytes a record. 0x80 0x52 gives " B0052", its leading space
// part of the text; a code not in the table is shown as its four hex digits without one. A cut
// answer with no whole record must give no list, or it would pass for "no errors".
INSTANTIATE_TEST_SUITE_P(
    Answers, EPPrioraCodes,
    ::testing::Values(
        CodeCase{"TwoKnown",
                 {0x53, 0x02, 0x80, 0x01, 0x80, 0x52},
                 std::vector<UnitCodeRow>{
                     {" B0001", "Указатель поворотов левого борта, КЗ на землю или перегрузка цепи"},
                     {" B0052", "Пропадание напряжения бортсети"}}},
        // 0A is no pair of decimal digits.
        CodeCase{"NotBcd", {0x53, 0x01, 0x80, 0x0A}, std::vector<UnitCodeRow>{{"800A", kUnknownCode}}},
        CodeCase{"OtherRecord", {0x53, 0x01, 0x81, 0x01}, std::vector<UnitCodeRow>{{"8101", kUnknownCode}}},
        CodeCase{"NoErrors", {0x53, 0x00}, std::vector<UnitCodeRow>{{kNoErrors, ""}}},
        // Only complete records count: no invented 0000 rows.
        CodeCase{"CountBeyondRecords",
                 {0x53, 0x03, 0x80, 0x45, 0x80},
                 std::vector<UnitCodeRow>{{" B0045", "Использован неверный кодовый ключ"}}},
        CodeCase{"NoCompleteRecord", {0x53, 0x02, 0x80}, std::nullopt}));

TEST(EPPrioraTroubleCodeTable, RecordsAreTheCodeNumbersInBcd)
{
    // The entry at index i must be code i + 1, so the table has to start at 1 and run without
    // gaps.
    for (size_t i = 0; i < EPPrioraTroubleCodes.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const EPPrioraTroubleCode& c = EPPrioraTroubleCodes[i];
        // Tens go in the high four bits, units in the low: 52 gives 5 << 4 | 2 = 0x52. The shift
        // binds tighter than the bitwise or.
        EXPECT_EQ(c.Low, (number / 10) << 4 | number % 10);
        EXPECT_EQ(std::string(c.Code), " B00" + std::string(number < 10 ? "0" : "") + std::to_string(number));
    }
}

// The car picture: each window lifter shows only the arrow of its motion.
TEST(EPPrioraPicture, ArrowsFollowTheMotionOnly)
{
    using O = EPPrioraOverlay;
    struct Case
    {
        uint8_t byte6;
        std::set<O> shown;
    };
    // 0x03 sets both bits of the driver's pair, and down wins. 0xA6 sets bits 1, 2, 5 and 7: up
    // for PL, down for PP, ZL and ZP.
    for (const Case& c : std::initializer_list<Case>{
             {0x01, {O::PLdown}},
             {0x02, {O::PLup}},
             {0x00, {}},
             {0x03, {O::PLdown}},
             {0x41, {O::PLdown, O::ZPup}},
             {0xA6, {O::PLup, O::PPdown, O::ZLdown, O::ZPdown}},
         }) {
        SCOPED_TRACE(int(c.byte6));
        Bytes answer = statusByte(6, c.byte6);
        answer[2] = 0x80; // the driver's door lock open: no key
        const auto decoded = EPPAnswerCheck().decode(AnswerPayload(answer));
        // The picture is made from the slot texts, not from the answer's bytes, so a changed text
        // in the decoder can change the arrows too.
        const EPPrioraPicture p = EPPrioraPicture::from(slotArray(decoded));
        std::set<O> shown;
        // Turning the index back into an overlay needs the enumerators to run from 0 in the order
        // of Shown.
        for (size_t i = 0; i < EPPrioraOverlayCount; ++i)
            if (p.Shown[i])
                shown.insert(static_cast<O>(i));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(EPPrioraPicture, KeyLocksMirrorsAndMoves)
{
    using O = EPPrioraOverlay;
    struct Case
    {
        Bytes answer;
        std::set<O> shown;
    };
    // The values start at byte 2, so the fourth is byte 5 and the sixth byte 7. Either of bits 2
    // and 3 of byte 5 shows block. Except in the first case, the leading 0x80 keeps the key out of
    // the expected set.
    for (const Case& c : std::initializer_list<Case>{
             // Driver's door lock "закр.": the key.
             {status({0x00}), {O::key}},
             {status({0x80, 0, 0, 0x04}), {O::block}},
             {status({0x80, 0, 0, 0x08}), {O::block}},
             {status({0x80, 0, 0, 0, 0, 0x04}), {O::LGlass}},
             {status({0x80, 0, 0, 0, 0, 0x0A}), {O::RGlass}},
             {status({0x80, 0, 0, 0, 0, 0xF0}), {O::up, O::down, O::left, O::right}},
         }) {
        const auto decoded = EPPAnswerCheck().decode(AnswerPayload(c.answer));
        const EPPrioraPicture p = EPPrioraPicture::from(slotArray(decoded));
        std::set<O> shown;
        for (size_t i = 0; i < EPPrioraOverlayCount; ++i)
            if (p.Shown[i])
                shown.insert(static_cast<O>(i));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(EPPrioraConfiguration, EditorRowsFromTheStatus)
{
    using epprioratexts::kLux;
    using epprioratexts::kNorma;
    // Goes from byte 11 through the decoder's texts to the editor's rows, so it covers both steps
    // at once.
    const auto rows = [](uint8_t byte11) {
        const auto decoded = EPPAnswerCheck().decode(AnswerPayload(statusByte(11, byte11)));
        return EPPrioraConfiguration::fromSlots(slotArray(decoded));
    };
    EXPECT_EQ(rows(0x08), (EPPrioraConfiguration::Rows{kNo, kNo, kNo, kNo, kNo, kNo, kLux}));
    // Bits 0 to 2 are rows 0 to 2, bits 5 to 7 rows 3 to 5; bit 4 is no row.
    EXPECT_EQ(rows(0xB5), (EPPrioraConfiguration::Rows{kYes, kNo, kYes, kYes, kNo, kYes, kNorma}));
    EXPECT_EQ(rows(0x10), (EPPrioraConfiguration::Rows{kNo, kNo, kNo, kNo, kNo, kNo, kNorma}));
}

TEST(EPPrioraConfiguration, FlagsOfTheWrite)
{
    using epprioratexts::kLux;
    using epprioratexts::kNorma;
    using epprioratexts::kNoValue;
    struct Case
    {
        EPPrioraConfiguration::Rows rows;
        uint8_t flags;
    };
    // The write orders its bits otherwise than the status: rows 0 to 5 are bits 0 to 5, "norma" is
    // bit 6 and lux bit 7. Status 0xB5 would thus go back as 0x6D, and the byte read cannot be
    // sent unchanged. An unread row gives the same 0 bit as "no".
    for (const Case& c : std::initializer_list<Case>{
             {{kYes, kYes, kYes, kYes, kYes, kYes, kNorma}, 0x7F},
             {{kNo, kNo, kNo, kNo, kNo, kNo, kLux}, 0x80},
             {{kYes, kNo, kYes, kNo, kNo, kYes, kLux}, 0xA5},
             // Rows not read yet set no bit, neither bit 6 nor bit 7 for the variant.
             {{kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, kNoValue}, 0x00},
             {{kYes, kNoValue, kNo, kNoValue, kYes, kNo, kNoValue}, 0x11},
         }) {
        // The casts make a failure print numbers; a uint8_t would be printed as a character.
        EXPECT_EQ(int(EPPrioraConfiguration::flags(c.rows)), int(c.flags));
    }
}

} // namespace
