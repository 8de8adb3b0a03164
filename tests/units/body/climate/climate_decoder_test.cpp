// The climate units' answers decoded by the unit code: the status record of each variant and the
// actuator states.
#include "answer/DecodeTexts.h"
#include "platform/Cp1251.h"
#include "units/body/climate/ClimateCalibration.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/ClimateTroubleCodes.h"
#include "units/body/climate/ClimateVariants.h"
#include "units/body/climate/SAUOAnswerCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

using decodetexts::kNo;
using decodetexts::kOff;
using decodetexts::kOn;
using decodetexts::kYes;

// A status record [61 01] of n payload bytes: zeros with the bytes given.
AnswerPayload status(size_t n, std::map<size_t, uint8_t> bytes)
{
    std::vector<uint8_t> p(n, 0);
    p[0] = 0x61;
    p[1] = 0x01;
    for (const auto& [at, value] : bytes)
        p[at] = value;
    return AnswerPayload(p);
}

std::optional<std::string> cell(const std::vector<ClimateCell>& cells, int index)
{
    for (const ClimateCell& c : cells)
        if (c.Index == index)
            return c.Text;
    return std::nullopt;
}

struct StatusCase
{
    const char* name;
    int code;
    AnswerPayload payload;
    bool readout; // a read-out, not a grid row
    int index;
    std::optional<std::string> text; // nullopt: the cell keeps its text
};

} // namespace

TEST(ClimateDecoder, StatusRecordOfEachVariant)
{
    const std::vector<StatusCase> cases = {
        {"20 motor", 20, status(11, {{2, 0x35}}), false, 0, kYes},
        {"20 +MMR", 20, status(11, {{2, 0x35}}), false, 1, kNo},
        {"20 -MMR", 20, status(11, {{2, 0x35}}), false, 2, kYes},
        {"20 fan relay", 20, status(11, {{2, 0x35}}), false, 3, kNo},
        {"20 set-point", 20, status(11, {{2, 0x35}}), false, 4, "18"},
        {"20 set-point off the dial", 20, status(11, {{2, 0xA0}}), false, 4, std::nullopt},
        {"20 set-point min", 20, status(11, {{2, 0x10}}), false, 4, "min"},
        {"20 direction", 20, status(11, {{3, 0x40}}), false, 10, "+MMP"},
        {"20 conditioner", 20, status(11, {{10, 0x01}}), false, 11, kOn},
        {"20 fan switch automatic", 20, status(11, {{10, 0x30}}), false, 14, "\u0410"},
        {"20 fan switch 3", 20, status(11, {{10, 0x80}}), false, 14, "3"},
        {"20 fan switch 0", 20, status(11, {{10, 0x0F}}), false, 14, "0"},
        {"20 resistance", 20, status(11, {{4, 0x32}, {5, 0x01}}), true, 0, "128"},
        {"20 temperature", 20, status(11, {{4, 0x32}, {5, 0x01}}), true, 1, "130,7"},
        {"20 halves of 7 bits", 20, status(11, {{6, 0xFF}, {7, 0x81}}), true, 2, "255"},
        {"20 evaporator", 20, status(11, {{8, 0xFF}, {9, 0xFF}}), true, 3, "6553,5"},
        {"21 flap position", 21, status(14, {{10, 0xE0}}), false, 14, "7"},
        {"21 distribution", 21, status(14, {{11, 5}}), false, 15, "Ветр. ст."},
        {"21 distribution unknown", 21, status(14, {{11, 2}}), false, 15, climatetexts::kNoValue},
        {"21 motor position", 21, status(14, {{12, 0x2C}, {13, 0x01}}), false, 16, "300"},
        {"21 evaporator", 21, status(14, {{8, 0x2C}, {9, 0x01}}), true, 2, "30,0"},
        {"22 sensor voltage", 22, status(36, {{31, 0x2C}, {32, 0x01}}), false, 25, "3,0"},
        {"22 shaft", 22, status(36, {{33, 0x5B}}), false, 26, "45"},
        {"22 supply", 22, status(36, {{16, 138}}), true, 0, "13,8"},
        {"22 water", 22, status(36, {{21, 0x52}, {22, 0x03}}), true, 3, "85,0"},
        {"23 flap unknown", 23, status(40, {{11, 7}}), false, 9, climatetexts::kNoValue},
        {"23 flap", 23, status(40, {{11, 3}}), false, 9, "Стекло/Пол"},
        {"23 temperature dial", 23, status(40, {{14, 12}}), false, 10, "max"},
        {"23 temperature dial unknown", 23, status(40, {{14, 13}}), false, 10, climatetexts::kNoValue},
        {"23 fan dial unknown", 23, status(40, {{15, 0x0E}}), false, 11, climatetexts::kNoValue},
        {"23 fan dial", 23, status(40, {{15, 0x09}}), false, 11, "Auto"},
        {"23 recirculation voltage", 23, status(40, {{38, 0x2C}, {39, 0x01}}), false, 21, "3,0"},
    };
    for (const StatusCase& c : cases) {
        const ClimateDecoded d = SAUOAnswerCheck::decode(c.payload, c.code);
        ASSERT_TRUE(d.Status) << c.name;
        EXPECT_EQ(cell(c.readout ? d.Status->Readouts : d.Status->Rows, c.index), c.text) << c.name;
    }
}

// The four variants answer at one address with status records of their own lengths (9, 12, 34 and 38 data
// bytes): another variant's record names it and is not read; one shorter than the window's own is no data
// and names none (its read-outs read "---"); a longer one of no variant's length is the window's own.
TEST(ClimateDecoder, AnotherVariantsStatusRecordShowsNothing)
{
    struct Case
    {
        int code;
        size_t length;
        std::optional<std::string> named; // empty: the window's own record, read; none: no data
    };
    const std::vector<Case> cases = {
        {20, 40, "Климат VIS, Halla (Приора)"},
        {20, 14, "Отопитель (Приора)"},
        {23, 11, "Отопитель/Климат (2110, Калина)"},
        {23, 36, "Климат Panasonic (Приора)"},
        {22, 5, std::nullopt},
        {21, 14, ""},
        {20, 12, ""},
    };
    for (const Case& c : cases) {
        const ClimateDecoded d = SAUOAnswerCheck::decode(status(c.length, {}), c.code);
        EXPECT_EQ(d.OtherUnit, c.named) << c.code << " " << c.length;
        EXPECT_EQ(d.Status.has_value(), !c.named || c.named->empty()) << c.code << " " << c.length;
    }
}

// A status record cut short of the variant's layout holds no data: every row and read-out of the variant
// reads
// "---", and it is incomplete; the whole record is neither.
TEST(ClimateDecoder, ShortStatusShowsNoValue)
{
    struct Case
    {
        int code;
        size_t whole;
        size_t cutTo;
    };
    const std::vector<Case> cases = {{20, 11, 10}, {21, 14, 8}, {22, 36, 35}, {23, 40, 2}};
    for (const Case& c : cases) {
        const ClimateVariant& variant = *climateVariant(c.code);
        const ClimateDecoded whole = SAUOAnswerCheck::decode(status(c.whole, {{4, 0x32}, {5, 0x01}}), c.code);
        ASSERT_TRUE(whole.Status) << c.code;
        EXPECT_FALSE(whole.Incomplete) << c.code;
        EXPECT_NE(cell(whole.Status->Readouts, 0), climatetexts::kNoValue) << c.code;
        const ClimateDecoded cut = SAUOAnswerCheck::decode(status(c.cutTo, {}), c.code);
        ASSERT_TRUE(cut.Status) << c.code;
        EXPECT_TRUE(cut.Incomplete) << c.code;
        EXPECT_FALSE(cut.OtherUnit) << c.code;
        ASSERT_EQ(cut.Status->Rows.size(), variant.Rows.size()) << c.code;
        ASSERT_EQ(cut.Status->Readouts.size(), variant.Readouts.size()) << c.code;
        for (size_t i = 0; i < variant.Rows.size(); ++i)
            EXPECT_EQ(cell(cut.Status->Rows, static_cast<int>(i)), climatetexts::kNoValue)
                << c.code << " " << i;
        for (size_t i = 0; i < variant.Readouts.size(); ++i)
            EXPECT_EQ(cell(cut.Status->Readouts, static_cast<int>(i)), climatetexts::kNoValue)
                << c.code << " " << i;
    }
}

// The climate unit's other records cut short of their layouts hold no data: what the whole record fills reads
// "---" (the actuator's state, the calibration's entries), the steps get no start, and the answer is
// incomplete; the whole record is not.
TEST(ClimateDecoder, ShortRecordShowsNoValue)
{
    struct Case
    {
        const char* name;
        int code;
        std::vector<uint8_t> whole;
        size_t cutTo;
    };
    const std::vector<Case> cases = {
        {"ActuatorState", 20, {0x70, 0x01, 0x01, 0x01}, 3},
        {"ActuatorStateBeforeItsParameter", 23, {0x70, 0x0A, 0x01, 0x03}, 2},
        {"ActuatorValue", 22, {0x70, 0x10, 0x01, 0x7B}, 3},
        {"Calibration", 20, {0x61, 0x05, 0x64, 0x10, 0xFE}, 4},
        {"CalibrationPanasonic", 22, {0x61, 0x05, 0x05, 0x0A, 0xFF}, 2},
    };
    for (const Case& c : cases) {
        const ClimateDecoded whole = SAUOAnswerCheck::decode(AnswerPayload(c.whole), c.code);
        const ClimateDecoded cut = SAUOAnswerCheck::decode(
            AnswerPayload(std::vector<uint8_t>(c.whole.begin(), c.whole.begin() + c.cutTo)), c.code);
        ASSERT_TRUE(whole.shows()) << c.name;
        EXPECT_FALSE(whole.Incomplete) << c.name;
        EXPECT_TRUE(cut.Incomplete) << c.name;
        EXPECT_FALSE(cut.OtherUnit) << c.name;
        EXPECT_EQ(cut.ActuatorState.has_value(), whole.ActuatorState.has_value()) << c.name;
        if (cut.ActuatorState) {
            EXPECT_EQ(*cut.ActuatorState, climatetexts::kNoValue) << c.name;
        }
        EXPECT_FALSE(cut.ActuatorValue) << c.name;
        ASSERT_EQ(cut.Calibration.has_value(), whole.Calibration.has_value()) << c.name;
        if (cut.Calibration) {
            for (const std::string& entry : *cut.Calibration)
                EXPECT_EQ(entry, climatetexts::kNoValue) << c.name;
        }
    }
    // The echoes of an adjustment and of a release are whole.
    for (const AnswerPayload& echo : {AnswerPayload{0x70, 0x10, 0x06, 0x7B}, AnswerPayload{0x70, 0x10, 0x00}})
        EXPECT_FALSE(SAUOAnswerCheck::decode(echo, 22).Incomplete);
}

// Each variant writes its own rows and read-outs, and a code that is no climate unit writes nothing.
TEST(ClimateDecoder, EveryRowOfTheVariantIsWritten)
{
    struct Case
    {
        int code;
        size_t rows;
        size_t readouts;
        size_t length; // of its status record
    };
    for (const Case c :
         {Case{20, 15, 4, 11}, Case{21, 17, 3, 14}, Case{22, 29, 4, 36}, Case{23, 22, 3, 40}}) {
        const ClimateDecoded d = SAUOAnswerCheck::decode(status(c.length, {}), c.code);
        ASSERT_TRUE(d.Status) << c.code;
        EXPECT_EQ(climateVariant(c.code)->Rows.size(), c.rows);
        // The set-point row of codes 20 and 21 keeps its text for a dial at 0.
        const size_t kept = c.code <= 21 ? 1 : 0;
        EXPECT_EQ(d.Status->Rows.size(), c.rows - kept) << c.code;
        EXPECT_EQ(d.Status->Readouts.size(), c.readouts) << c.code;
    }
    EXPECT_FALSE(SAUOAnswerCheck::decode(status(40, {{2, 0xFF}}), 24).shows());
    EXPECT_FALSE(SAUOAnswerCheck::decode(AnswerPayload{0x61, 0x05, 1, 2, 3}, 20).Status);
}

// After the degree sign code 20's read-outs have a Latin C, the others a Cyrillic one.
TEST(ClimateDecoder, DegreeSignsAsTheUnitsShowThem)
{
    const auto endsWith = [](const char* text, const std::string& end) {
        return std::string(text).ends_with(end);
    };
    EXPECT_TRUE(endsWith(climateVariant(20)->Readouts[1].Name, "\u00B0C"));
    EXPECT_TRUE(endsWith(climateVariant(20)->Readouts[3].Name, "\u00B0C"));
    EXPECT_TRUE(endsWith(climateVariant(21)->Readouts[2].Name, "\u00B0\u0421"));
    EXPECT_TRUE(endsWith(climateVariant(22)->Readouts[1].Name, "\u00B0\u0421"));
    EXPECT_TRUE(endsWith(climateVariant(22)->Calibration[0].Caption, "\u00B0C"));
}

TEST(ClimateDecoder, ActuatorStates)
{
    struct Case
    {
        int code;
        AnswerPayload payload;
        std::optional<std::string> text;
        std::optional<int> value;
    };
    const std::vector<Case> cases = {
        {23, {0x70, 0x0A, 0x01, 0x03}, "2", std::nullopt},
        {23, {0x70, 0x0A, 0x01, 0x00}, "Off", std::nullopt},
        {23, {0x70, 0x0A, 0x01, 0x06}, climatetexts::kNoValue, std::nullopt},
        {22, {0x70, 0x10, 0x01, 0x7B}, "12,3", 0x7B},
        {22, {0x70, 0x11, 0x01, 0xFF}, "127", 0xFF},
        {22, {0x70, 0x12, 0x01, 0x32}, "50", 0x32},
        {20, {0x70, 0x01, 0x01, 0x00}, kOff, std::nullopt},
        {20, {0x70, 0x04, 0x01, 0x02}, kOn, std::nullopt},
        {20, {0x70, 0x02, 0x01, 0x03}, climatetexts::kAirMixPlus, std::nullopt},
        {20, {0x70, 0x02, 0x01, 0x02}, climatetexts::kAirMixMinus, std::nullopt},
        {21, {0x70, 0x05, 0x01, 0x02}, climatetexts::kDistributionMinus, std::nullopt},
        {21, {0x70, 0x05, 0x01, 0x00}, climatetexts::kNoValue, std::nullopt},
        // The echo of an adjustment or a release, and an actuator the window has not, change nothing.
        {22, {0x70, 0x10, 0x06, 0x7B}, std::nullopt, std::nullopt},
        {22, {0x70, 0x10, 0x00}, std::nullopt, std::nullopt},
        {22, {0x70, 0x07, 0x01, 0x01}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ClimateDecoded d = SAUOAnswerCheck::decode(c.payload, c.code);
        EXPECT_EQ(d.ActuatorState, c.text) << int(c.payload[1]) << " " << int(c.payload[3]);
        EXPECT_EQ(d.ActuatorValue, c.value) << int(c.payload[1]);
    }
}

namespace {

std::vector<uint8_t> bytes(std::initializer_list<uint8_t> head, const std::string& text = {})
{
    std::vector<uint8_t> b(head);
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

std::map<int, std::string> passportOf(const std::vector<uint8_t>& payload)
{
    std::map<int, std::string> rows;
    for (const ClimateCell& c : SAUOAnswerCheck::decode(AnswerPayload(payload), 20).Passport)
        rows[c.Index] = c.Text;
    return rows;
}

const ClimateTroubleCode& known(uint8_t high, uint8_t low)
{
    for (const ClimateTroubleCode& c : ClimateTroubleCodes)
        if (c.High == high && c.Low == low)
            return c;
    throw std::out_of_range("code");
}

} // namespace

TEST(ClimateDecoder, Passport)
{
    const std::string type = "2170-8128020";
    const std::map<int, std::string> written =
        passportOf(bytes({0x5A, 0x80, 0x21, 0x40, 0x00, 0, 0, 0, 0, 0}, type + '\0'));
    ASSERT_EQ(written.size(), 7u);
    EXPECT_EQ(written.at(0), "\u0427\u0435\u0431\u043E\u043A\u0441\u0430\u0440\u044B");
    EXPECT_EQ(written.at(1), "\u041A\u0430\u043B\u0443\u0433\u0430");
    EXPECT_EQ(written.at(2), type);
    // Type B5 is a known unit; the date is two hex texts and a dot; the serial number stops at ten.
    const std::map<int, std::string> b5 =
        passportOf(bytes({0x5A, 0x80, 0x02, 0x02, 0xB5, 0x12, 0x06, 0x07, 0xAB, 0xCD}, "12345678901234"));
    EXPECT_EQ(b5.at(0), "\u0423\u0444\u0430");
    EXPECT_EQ(b5.at(2), "11186-8121020");
    EXPECT_EQ(b5.at(3), "12.06");
    EXPECT_EQ(b5.at(4), "7");
    EXPECT_EQ(b5.at(5), "ABCD");
    EXPECT_EQ(b5.at(6), "1234567890");
    // An unknown maker is named so; an unknown type leaves its row.
    const std::map<int, std::string> other = passportOf(bytes({0x5A, 0x80, 0x77, 0x77, 0x99}));
    EXPECT_EQ(other.at(0), climatetexts::kUnknownMaker);
    EXPECT_EQ(other.count(2), 0u);
    EXPECT_EQ(other.at(6), "");
    // A type-00 part number in Windows-1251 shows as the same text.
    const std::string cyrillic = Cp1251::fromUtf8("\u0410\u0411");
    EXPECT_EQ(passportOf(bytes({0x5A, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}, cyrillic)).at(2), "\u0410\u0411");
}

// Only the Panasonic unit writes out a part number of its own: the other variants' windows name it, and the
// Panasonic window names another unit by the part number its passport gives, else by the bytes after 5A 80.
// Nothing of a passport that names another unit is shown.
TEST(ClimateDecoder, PassportOfAnotherVariantNamesIt)
{
    const std::vector<uint8_t> panasonic =
        bytes({0x5A, 0x80, 0x11, 0x22, 0x00, 1, 2, 3, 4, 5}, "21720-8121020-010");
    const std::vector<uint8_t> halla =
        bytes({0x5A, 0x80, 0x02, 0x21, 0x00, 1, 2, 3, 4, 5}, "21703-8128020-010");
    const std::vector<uint8_t> typed =
        bytes({0x5A, 0x80, 0x02, 0x40, 0x65, 9, 5, 3, 0x12, 0x34}, "0007654321");
    const std::vector<uint8_t> unknown = bytes({0x5A, 0x80, 0x02, 0x40, 0x99});
    struct Case
    {
        int code;
        const std::vector<uint8_t>& payload;
        // empty: the window's own unit, shown; none: the passport cannot tell, shown until the status
        // record tells the unit
        std::optional<std::string> named;
    };
    const std::vector<Case> cases = {
        {20, panasonic, "Климат Panasonic (Приора)"},
        {21, panasonic, "Климат Panasonic (Приора)"},
        {23, panasonic, "Климат Panasonic (Приора)"},
        {22, panasonic, ""},
        {23, halla, std::nullopt},
        {20, typed, std::nullopt},
        {21, typed, std::nullopt},
        {22, typed, "2110-8121020"},
        {22, halla, "21703-8128020-010"},
        {22, unknown, "02 40 99"},
    };
    for (const Case& c : cases) {
        const ClimateDecoded d = SAUOAnswerCheck::decode(AnswerPayload(c.payload), c.code);
        const std::string named = c.named.value_or("(none)");
        EXPECT_EQ(d.OtherUnit, c.named) << c.code << " " << named;
        EXPECT_EQ(d.Passport.empty(), c.named && !c.named->empty()) << c.code << " " << named;
    }
}

TEST(ClimateDecoder, TroubleCodes)
{
    using Rows = std::vector<UnitCodeRow>;
    const auto rows = [](std::initializer_list<uint8_t> b) {
        return SAUOAnswerCheck::decode(AnswerPayload(b), 22).Codes;
    };
    EXPECT_EQ(rows({0x58, 0x00}), (Rows{{climatetexts::kNoErrors, ""}}));
    const ClimateTroubleCode& b1325 = known(0x93, 0x25);
    EXPECT_STREQ(b1325.Code, " B1325");
    EXPECT_EQ(rows({0x58, 0x02, 0x93, 0x25, 0x00, 0x99, 0x99, 0x00}),
              (Rows{{b1325.Code, b1325.Text}, {"9999", climatetexts::kUnknownCode}}));
    EXPECT_EQ(rows({0x58, 0x01, 0x93, 0x37, 0xE0}), (Rows{{" B1337", known(0x93, 0x37).Text}}));
    EXPECT_EQ(rows({0x58, 0x01, 0x93, 0x27, 0xE0}), (Rows{{" B1327", known(0x93, 0x27).Text}}));
    // A count past the records received gives no invented rows; with no complete record the grid keeps
    // what it shows.
    EXPECT_EQ(rows({0x58, 0x05, 0x94, 0x13, 0x00, 0x98}), (Rows{{" B1413", known(0x94, 0x13).Text}}));
    EXPECT_EQ(rows({0x58, 0x02, 0x94}), std::nullopt);
    EXPECT_EQ(ClimateTroubleCodes.size(), 58u);
    EXPECT_STREQ(ClimateTroubleCodes.back().Code, " B1861");
}

// The calibration as the unit holds it, signed, with the inverse of the write's scaling; the write's
// acknowledgement is counted.
TEST(ClimateDecoder, CalibrationAnswers)
{
    using Texts = std::array<std::string, 3>;
    const AnswerPayload record{0x61, 0x05, 0x64, 0x10, 0xFE};
    EXPECT_EQ(SAUOAnswerCheck::decode(record, 20).Calibration, (Texts{"100", "128", "-2"}));
    EXPECT_EQ(SAUOAnswerCheck::decode(record, 21).Calibration, (Texts{"100", "128", "-2"}));
    EXPECT_EQ(SAUOAnswerCheck::decode(AnswerPayload{0x61, 0x05, 0x05, 0x0A, 0xFF}, 22).Calibration,
              (Texts{"2,0", "0,210", "-1"}));
    EXPECT_EQ(SAUOAnswerCheck::decode(AnswerPayload{0x61, 0x05, 0xFB, 0xF2, 0x05}, 22).Calibration,
              (Texts{"-2,0", "-0,294", "5"}));
    EXPECT_FALSE(SAUOAnswerCheck::decode(record, 23).shows());
    EXPECT_EQ(SAUOAnswerCheck::decode(AnswerPayload{0x7B, 0x05}, 20).Link.WriteAckAdded, 1);
    EXPECT_EQ(SAUOAnswerCheck::decode(AnswerPayload{0x7F, 0x3B, 0x22}, 20).Link.WriteAckAdded, 0);
}

// Entries are checked in input order against their ranges (bounds included) and scaled to the unit's
// bytes; whole products of the decimal entry stay whole.
TEST(ClimateCalibrationEntry, ChecksAndScales)
{
    struct Case
    {
        int code;
        std::array<std::string, 3> texts;
        std::optional<std::array<uint8_t, 3>> bytes;
        int refused;
    };
    using B = std::array<uint8_t, 3>;
    const std::vector<Case> cases = {
        {20, {"10", "-16", "3"}, B{0x0A, 0xFE, 0x03}, -1},
        {21, {"125", "256", "-5"}, B{0x7D, 0x20, 0xFB}, -1},
        {20, {"-125", "-256", "5"}, B{0x83, 0xE0, 0x05}, -1},
        {20, {"125,5", "0", "0"}, std::nullopt, 0},
        {20, {"1", "abc", "0"}, std::nullopt, 1},
        {20, {"1", "2", ""}, std::nullopt, 2},
        {20, {"1", "2", "5,5"}, std::nullopt, 2},
        {20, {"10", "-17", "3"}, B{0x0A, 0xFE, 0x03}, -1},
        {22, {"2", "0,21", "-1"}, B{0x05, 0x0A, 0xFF}, -1},
        {22, {"1.2", "0,294", "0"}, B{0x03, 0x0E, 0x00}, -1},
        {22, {"-0,5", "-0,1", "0"}, B{0xFF, 0xFC, 0x00}, -1},
        {22, {"0", "0,3", "0"}, std::nullopt, 1},
        {22, {"2,01", "0", "0"}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const ClimateCalibration::Entry e = ClimateCalibration::check(*climateVariant(c.code), c.texts);
        EXPECT_EQ(e.Bytes, c.bytes) << c.code << " " << c.texts[0] << " " << c.texts[1] << " " << c.texts[2];
        EXPECT_EQ(e.Refused, c.refused) << c.texts[0] << " " << c.texts[1] << " " << c.texts[2];
    }
    EXPECT_FALSE(ClimateCalibration::check(*climateVariant(23), {"0", "0", "0"}).Bytes);
}
