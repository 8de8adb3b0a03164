/*
 * Feeds answers starting with 0x70 to the dispatcher and checks the label text, the raw actuator
 * value and the label refresh step that come out. Page 0 works on Label3 and ActuatorValue, page 1
 * on Label4 and ActuatorValueG, and an answer for one pair must leave the other alone. The table
 * covers number formats by unit, while the tests after it cover pages without an actuator, the
 * hand-back answer and units whose answers are not decoded.
 */
#include "DecodeFixture.h"

#include "answer/DecodeTexts.h"
#include "decode/EngineTexts.h"

#include <string>

namespace {

using namespace decodetexts;

struct ActuatorCase
{
    std::vector<uint8_t> answer;
    int unit;
    int page;
    std::string label; // expected text of the page's label
    // Stays at -7 both for refused answers and for on/off answers, which change the label alone.
    int value;         // expected value of the page's actuator (starts at -7)
};

class ActuatorTest : public DecodeFixture, public ::testing::WithParamInterface<ActuatorCase>
{
};

TEST_P(ActuatorTest, WritesThePagesLabelAndValue)
{
    const ActuatorCase& c = GetParam();
    // No row of the table decodes to -7, so an untouched value can be told from a decoded 0, which
    // the short answer in the last row gives.
    data.ActuatorValue = data.ActuatorValueG = -7;
    ctx.UnitCode = c.unit;
    ctx.Page = c.page;
    DecodeEffects fx;
    dispatch.dispatch(AnswerPayload(c.answer), ctx, data, fx);
    const std::string& label = c.page == 0 ? data.Label3 : data.Label4;
    const std::string& other = c.page == 0 ? data.Label4 : data.Label3;
    const int value = c.page == 0 ? data.ActuatorValue : data.ActuatorValueG;
    const int otherValue = c.page == 0 ? data.ActuatorValueG : data.ActuatorValue;
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(other, "---");
    EXPECT_EQ(otherValue, -7);
    // The refresh step has to appear exactly when a label was written; a refused answer must not
    // ask for one.
    EXPECT_EQ(fx.has(StepActuatorLabels), c.label != "---");
}

// Being a std::string, it can be joined to a plain literal such as "800" in the rows below.
const std::string kRpmText = kRpm;

// The label is scaled but the value stays the raw unsigned number. Percent from one byte is n *
// 100 / 256, so 0x80 gives 50,0 and 0xFF gives 99,6 rather than 100. Two bytes are read high byte
// first: 0x1E 0x05 is 30 * 256 + 5 = 7685. One-byte speeds count tens, so 0x50 = 80 shows 800,
// while 0x03 0x20 is 800 as it stands. Crank degrees are signed tenths: 0xFF 0xF6 shows -1,0
// although the value is 65526. The unit picks the width, so the same identifier appears with both.
INSTANTIATE_TEST_SUITE_P(
    ActuatorAnswers, ActuatorTest,
    ::testing::Values(
        ActuatorCase{{0x70, 0x05, 0x01, 0xFF}, 7, 0, kSwitchedOn, -7},
        ActuatorCase{{0x70, 0x01, 0x06, 0x01}, 10, 1, kSwitchedOn, -7},
        ActuatorCase{{0x70, 0x10, 0x01, 0x00}, 29, 0, kSwitchedOff, -7},
        ActuatorCase{{0x70, 0x05, 0x01, 0x02}, 7, 0, "---", -7},
        ActuatorCase{{0x70, 0x11, 0x01, 0xFF}, 7, 0, "---", -7},
        ActuatorCase{{0x70, 0x05, 0x07, 0xFF}, 7, 0, "---", -7},
        ActuatorCase{{0x70, 0x41, 0x07, 0x1E}, 10, 1, std::string("30") + kSteps, 30},
        ActuatorCase{{0x70, 0x41, 0x07, 0x1E, 0x05}, 29, 1, std::string("7685") + kSteps, 7685},
        ActuatorCase{{0x70, 0x70, 0x01, 0xFF}, 5, 0, std::string("255") + kSteps, 255},
        ActuatorCase{{0x70, 0x43, 0x07, 0x80}, 10, 0, std::string("50,0") + kPercent, 128},
        ActuatorCase{{0x70, 0x43, 0x01, 0xFF}, 10, 1, std::string("99,6") + kPercent, 255},
        ActuatorCase{{0x70, 0x43, 0x01, 0x01, 0x02}, 44, 0, std::string("258") + kPercent, 258},
        ActuatorCase{{0x70, 0x43, 0x01, 0x01, 0x02}, 44, 1, std::string("258") + kMilliseconds, 258},
        ActuatorCase{{0x70, 0x42, 0x07, 1, 2, 3, 0x50}, 10, 0, "800" + kRpmText, 0x50},
        ActuatorCase{{0x70, 0x42, 0x07, 1, 2, 3, 0x50}, 29, 1, "800" + kRpmText, 0x50},
        ActuatorCase{{0x70, 0x42, 0x01, 0x50}, 10, 0, "800" + kRpmText, 0x50},
        ActuatorCase{{0x70, 0x42, 0x01, 0x03, 0x20}, 43, 0, "800" + kRpmText, 800},
        ActuatorCase{{0x70, 0x42, 0x01, 0x03, 0x20}, 43, 1, std::string("800") + kRpmWide, 800},
        ActuatorCase{{0x70, 0x31, 0x06, 1, 2, 3, 0x5A}, 31, 0, "900" + kRpmText, 0x5A},
        ActuatorCase{{0x70, 0x31, 0x01, 0x5A}, 29, 1, "900" + kRpmText, 0x5A},
        ActuatorCase{{0x70, 0x61, 0x01, 0x80}, 14, 0, "-0,500", 128},
        ActuatorCase{{0x70, 0x63, 0x08, 0x40}, 14, 1, "0,250", 0x40},
        ActuatorCase{{0x70, 0x61, 0x08, 0x12, 0x34}, 29, 0, "4660", 0x1234},
        ActuatorCase{{0x70, 0xC0, 0x07, 0x40}, 28, 0, std::string("25,0") + kPercent, 0x40},
        ActuatorCase{{0x70, 0xC0, 0x01, 0x00, 0x64}, 44, 1, std::string("100") + kPercent, 100},
        ActuatorCase{{0x70, 0x44, 0x01, 0xFF, 0xF6}, 43, 0, std::string("-1,0") + kCrankDegrees, 65526},
        ActuatorCase{{0x70, 0x44, 0x07, 0x01, 0x2C}, 29, 1, std::string("30,0") + kCrankDegrees, 300},
        ActuatorCase{{0x70, 0x44, 0x01, 0xFF, 0xF6}, 10, 0, "---", -7},
        // A short answer reads zeros, never past what was received.
        ActuatorCase{{0x70, 0x42, 0x07}, 10, 0, "0" + kRpmText, 0}));

// Sends the bytes that switch the label on page 0 in the first row of the table, so the page alone
// makes the difference.
TEST_F(DecodeFixture, ActuatorAnswerOnOtherPagesChangesNothing)
{
    for (int page : {2, 3, 4, 5}) {
        DecodeEffects fx = run({0x70, 0x05, 0x01, 0xFF}, 7, page);
        EXPECT_EQ(data.Label3, "---") << page;
        EXPECT_EQ(data.Label4, "---") << page;
        EXPECT_FALSE(fx.has(StepActuatorLabels));
    }
}

// An answered hand-back gives the actuator to the unit again: the label of the page that chose it says so,
// whichever page shows, and its value stays.
TEST_F(DecodeFixture, AnsweredHandBackShowsTheActuatorInTheUnitsHands)
{
    struct Case
    {
        uint8_t id;
        int page;
        const char* label3;
        const char* label4;
    };
    // The label follows the identifier and not the page: 0x0A matches SelectedActuatorG and writes
    // Label4 even on page 0. 0x05 matches neither selection, so both labels stay.
    const Case cases[] = {
        {0x09, 0, enginetexts::kHandBack, "---"},
        {0x0A, 0, "---", enginetexts::kHandBack},
        {0x0A, 1, "---", enginetexts::kHandBack},
        {0x09, 2, enginetexts::kHandBack, "---"},
        {0x05, 0, "---", "---"},
    };
    for (const Case& c : cases) {
        // Without a fresh start, the label written by the previous case would still be there and
        // spoil the "---" checks.
        data = EngineData{};
        data.ActuatorValue = data.ActuatorValueG = -7;
        ctx.SelectedActuator = 0x09;
        ctx.SelectedActuatorG = 0x0A;
        const DecodeEffects fx = run({0x70, c.id, 0x00}, 8, c.page);
        EXPECT_EQ(data.Label3, c.label3) << int(c.id) << " page " << c.page;
        EXPECT_EQ(data.Label4, c.label4) << int(c.id) << " page " << c.page;
        EXPECT_EQ(fx.has(StepActuatorLabels),
                  std::string(c.label3) != "---" || std::string(c.label4) != "---");
        EXPECT_EQ(data.ActuatorValue, -7);
        EXPECT_EQ(data.ActuatorValueG, -7);
    }
}

// The same bytes decode to a label for unit 7, so the unit code alone must stop them here.
TEST_F(DecodeFixture, ActuatorAnswerOfTheCanUnitIsNotDecoded)
{
    run({0x70, 0x05, 0x01, 0xFF}, ucItelmaM74Can, 0);
    EXPECT_EQ(data.Label3, "---");
    run({0x70, 0x05, 0x01, 0xFF}, ucAbs81, 0);
    EXPECT_EQ(data.Label3, "---");
}

} // namespace
