/*
 * Plays a simulated unit's scripted answers straight into the program's decoder. The first rule of
 * the first unit that accepts the request 21 01 supplies the answer. That answer is rendered at
 * five moments, dispatched under unit code 8 and judged by the texts left in the value slots.
 */
#include "decode/EngineDispatch.h"
#include "platform/NumberText.h"
#include "sim/Scenario.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// The simulator's January 5.1 E2 unit answers its live-data request with a record this program decodes
// into plausible, moving values.
TEST(JanuaryScenario, LiveRecordDecodesIntoMovingValues)
{
    std::vector<UnitDef> units;
    std::string error;
    ASSERT_TRUE(Scenario::load(std::string(QM_SOURCE_DIR) + "/sim/scenarios/january51.txt", units, error))
        << error;
    ASSERT_FALSE(units.empty());
    const std::vector<uint8_t> request{0x21, 0x01};
    const Rule* live = nullptr;
    for (const Rule& r : units.front().rules)
        if (!live && r.matches(request))
            live = &r;
    ASSERT_NE(live, nullptr);

    // The fixed seed gives the renderer the same random numbers on each run.
    std::mt19937 rng(7);
    std::set<std::string> speeds;
    for (double t : {0.0, 1.5, 3.0, 4.5, 6.0}) {
        const std::vector<uint8_t> bytes = Scenario::render(live->answers.front(), request, t, rng);
        EngineData data;
        DecodeContext ctx;
        ctx.UnitCode = 8;
        DecodeEffects fx;
        engineDispatch().dispatch(AnswerPayload(bytes), ctx, data, fx);
        EXPECT_TRUE(fx.has(StepShowParameters));

        const double rpm = NumberText::read(data.ValueText[3]);
        EXPECT_GE(rpm, 800);
        EXPECT_LE(rpm, 3000);
        const double coolant = NumberText::read(data.ValueText[0]);
        EXPECT_GE(coolant, 60);
        EXPECT_LE(coolant, 95);
        const double afr = NumberText::read(data.ValueText[1]);
        EXPECT_GT(afr, 13.5);
        EXPECT_LT(afr, 16.0);
        EXPECT_EQ(data.ValueText[21], "да"); // idling flag
        EXPECT_EQ(data.ValueText[35], "AB12");
        // The set keeps distinct texts, so a frozen speed would pass the range checks above but
        // fail the final count of three.
        speeds.insert(data.ValueText[3]);
    }
    EXPECT_GE(speeds.size(), 3u);
}

} // namespace
