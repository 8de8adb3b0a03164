// A motion that ends by itself in the unit (a door lock motor's run) leaves nothing to undo: whatever way the
// diagnosis ends, the motion the other way (unlocking) never goes out unasked, neither at the stop, nor into
// a silent unit, nor at the next start, and nothing is said of an output that may still be on. Every such
// motion of every unit window, against its simulated unit, with each adapter that drives it.
#include "frame/ReleaseTexts.h"
#include "platform/QtText.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// One unit window's motion, with the window (prepared for its unit, not shown).
struct MotionCase : UnitMotion
{
    const char* scenario;
    std::function<std::unique_ptr<UnitWindow>()> make;
};

const std::vector<MotionCase>& motionCases()
{
    static const std::vector<MotionCase> cases = [] {
        std::vector<MotionCase> out;
        for (const UnitWindowEntry* unit : talkingUnitWindows())
            for (const UnitMotion& motion : unit->motions)
                out.push_back({motion, unit->scenario, unit->make});
        return out;
    }();
    return cases;
}

struct Row
{
    size_t motion;
    SimMode mode;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << motionCases()[row.motion].name << (row.mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

std::vector<Row> rows()
{
    std::vector<Row> out;
    for (size_t m = 0; m < motionCases().size(); ++m) {
        out.push_back({m, SimMode::KLine});
        if (motionCases()[m].elm)
            out.push_back({m, SimMode::Elm327});
    }
    return out;
}

// Polling is under way once a request past the wake-up repeats.
bool pollingIn(const std::vector<SimRequest>& requests)
{
    std::set<std::pair<int, Bytes>> seen;
    for (const SimRequest& r : requests)
        if (r.payload != Bytes{0x81} && r.payload != Bytes{0x82} && !seen.insert({r.unit, r.payload}).second)
            return true;
    return false;
}

} // namespace

class SelfEndingMotions : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<Row>
{
  protected:
    const MotionCase& motion() const { return motionCases()[GetParam().motion]; }

    // The window started and connected, the motion set going and taken by the unit.
    void motionSent()
    {
        startSim(GetParam().mode, shippedScenario(motion().scenario));
        showWindow(motion().make());
        ASSERT_TRUE(startAndConnect());
        motion().start(*window);
        ASSERT_TRUE(waitFor([this] { return count(motion().request) > 0; })) << logText();
    }

    size_t count(const Bytes& body) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const SimRequest& r) {
            return r.unit == motion().address && r.payload == body;
        }));
    }

    void escape()
    {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    }

    void expectNothingToldOn() const
    {
        EXPECT_NE(panel(1), t(releasetexts::kOutputMayBeOn));
        EXPECT_FALSE(warnings.contains(t(releasetexts::kOutputMayBeOn))) << warnings.join(u'|').toStdString();
    }
};

TEST_P(SelfEndingMotions, NothingTheOtherWayAtTheStop)
{
    ASSERT_NO_FATAL_FAILURE(motionSent());
    ASSERT_NO_FATAL_FAILURE(escape());
    EXPECT_EQ(count(motion().opposite), 0u) << logText();
    expectNothingToldOn();
}

TEST_P(SelfEndingMotions, NothingTheOtherWayInAnOutageNorAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(motionSent());
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return !window->unitConnected(); })) << logText();
    ASSERT_NO_FATAL_FAILURE(escape());
    EXPECT_EQ(count(motion().opposite), 0u) << "into the outage or at the stop\n" << logText();

    sim->clearFaults();
    const size_t startFrom = sim->requests().size();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([&] {
        const std::vector<SimRequest> all = sim->requests();
        return pollingIn({all.begin() + static_cast<std::ptrdiff_t>(startFrom), all.end()});
    })) << logText();
    stopDiagnosis();
    EXPECT_EQ(count(motion().opposite), 0u) << "at the next start\n" << logText();
    expectNothingToldOn();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, SelfEndingMotions, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });
