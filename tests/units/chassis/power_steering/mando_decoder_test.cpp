// The Mando power-steering unit's answers decoded: the status record's values, the identification texts
// and the trouble codes.
#include "units/chassis/power_steering/EMUR2AnswerCheck.h"
#include "units/chassis/power_steering/EMURTexts.h"
#include "units/chassis/power_steering/MandoTroubleCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Emur2Decoded decode(const Bytes& bytes)
{
    return EMUR2AnswerCheck::decode(AnswerPayload(bytes));
}

struct StatusCase
{
    size_t Byte; // payload byte set
    uint8_t Value;
    size_t Text; // value text it gives
    const char* Shown;
};

// Every byte 128 but the one under test, so that each row shows its own field.
constexpr StatusCase kStatus[] = {
    {3, 128, 1, "0,0"},   {3, 0, 1, "-35,8"},  {3, 255, 1, "35,5"}, {6, 250, 4, "5000"},
    {2, 120, 0, "14,16"}, {4, 200, 2, "60,0"}, {5, 133, 3, "133"},  {7, 1, 5, "0,3"},
};

TEST(MandoDecoder, StatusRecordValues)
{
    for (const StatusCase& c : kStatus) {
        Bytes record = {0x61, 0xC2, 128, 128, 128, 128, 128, 128};
        record[c.Byte] = c.Value;
        const Emur2Decoded d = decode(record);
        ASSERT_TRUE(d.Status.has_value());
        EXPECT_EQ((*d.Status)[c.Text], c.Shown) << "byte " << c.Byte << " = " << int(c.Value);
        EXPECT_TRUE(d.shows());
    }
}

// A short record decodes its missing bytes as 0: it never reads past what came.
TEST(MandoDecoder, ShortStatusRecordReadsZeros)
{
    const Emur2Decoded d = decode({0x61, 0xC2, 120});
    ASSERT_TRUE(d.Status.has_value());
    EXPECT_EQ((*d.Status)[0], "14,16");
    EXPECT_EQ((*d.Status)[1], "-35,8");
    EXPECT_EQ((*d.Status)[4], "0");
}

TEST(MandoDecoder, IdentificationTextsEndAtTheirFirstZeroByte)
{
    Bytes id80 = {0x61, 0x80};
    for (char c : std::string("56300-1R000-0004"))
        id80.push_back(static_cast<uint8_t>(c));
    id80.push_back(0);
    for (char c : std::string("MD\0O563EPS01V04", 15))
        id80.push_back(static_cast<uint8_t>(c));
    const Emur2Decoded d = decode(id80);
    ASSERT_EQ(d.Identification.size(), 3u);
    EXPECT_EQ(d.Identification[0], (std::pair<int, std::string>{2, "56300-1R000-0004"}));
    EXPECT_EQ(d.Identification[1], (std::pair<int, std::string>{4, "MD"}));
    EXPECT_EQ(d.Identification[2], (std::pair<int, std::string>{6, "EPS01V04"}));

    const Emur2Decoded rom = decode({0x61, 0x90, 'R', 'O', 'M'});
    ASSERT_EQ(rom.Identification.size(), 1u);
    EXPECT_EQ(rom.Identification[0], (std::pair<int, std::string>{8, "ROM"}));
}

struct CodesCase
{
    const char* Name;
    Bytes Answer;
    std::vector<UnitCodeRow> Rows; // empty: no change of the grid
};

const CodesCase kCodes[] = {
    {"Known", {0x53, 0x01, 0x56, 0x21, 0x00}, {{" C1621", "Отказ в цепи сигнала скорости автомобиля"}}},
    {"Unknown", {0x53, 0x01, 0x56, 0x44, 0x07}, {{"5644", emurtexts::kUnknownCode}}},
    {"NoErrors", {0x53, 0x00}, {{emurtexts::kNoErrors, ""}}},
    // Five announced, two complete records came: two rows, none made up.
    {"CountClamped",
     {0x53, 0x05, 0x56, 0x55, 0x00, 0x56, 0x22, 0x00, 0x56},
     {{" C1655", MandoTroubleCodes[13].Text}, {" C1622", MandoTroubleCodes[1].Text}}},
    {"NoCompleteRecord", {0x53, 0x02, 0x56}, {}},
};

class MandoCodes : public ::testing::TestWithParam<CodesCase>
{
};

TEST_P(MandoCodes, GridRows)
{
    const Emur2Decoded d = decode(GetParam().Answer);
    if (GetParam().Rows.empty()) {
        EXPECT_FALSE(d.Codes.has_value());
        EXPECT_FALSE(d.shows());
        return;
    }
    ASSERT_TRUE(d.Codes.has_value());
    EXPECT_EQ(*d.Codes, GetParam().Rows);
}

INSTANTIATE_TEST_SUITE_P(Answers, MandoCodes, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param.Name); });

// Negative answers, answers of other services and the frame's own answers show nothing.
TEST(MandoDecoder, OtherAnswersShowNothing)
{
    for (const Bytes& b : {Bytes{0x7F, 0x21, 0x12}, Bytes{0x54, 0xFF, 0x00}, Bytes{0x51, 0x01},
                           Bytes{0x61, 0x01, 1, 2}, Bytes{0xC1, 0xEF, 0x8F}, Bytes{0x7E}})
        EXPECT_FALSE(decode(b).shows()) << int(b[0]);
}

} // namespace
