// A release still due when the unit is started again, and the user stops while its identification is read:
// some of its records answered, the rest not yet asked. The rest is read all the same, as closing requests,
// and the release goes out to the unit it is due to, then the session is closed; nothing says that the output
// may still be on. Every output of the windows whose identification is several records, with each adapter.
#include "frame/ReleaseTexts.h"
#include "platform/QtText.h"
#include "tests/support/HeldAtRequest.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

template <class Window> std::unique_ptr<UnitWindow> heldWindow(RequestGate*& gate)
{
    auto window = std::make_unique<HeldAtRequest<Window>>();
    gate = &window->requests;
    return window;
}

// A window whose identification is several records: the stop lands while one record is unanswered, before
// the next one is asked.
struct IdentificationStop
{
    const char* window; // its entry in the list of unit windows
    std::function<std::unique_ptr<UnitWindow>(RequestGate*&)> make;
    uint8_t heldTarget;
    Bytes held;
    uint8_t target; // the next record
    Bytes before;
};

const std::vector<IdentificationStop>& identificationStops()
{
    static const std::vector<IdentificationStop> stops = {
        // At the last key record, before the manufacturer's.
        {"Aps6", heldWindow<TAPS6>, 0xC0, {0x21, 0x55}, 0xC0, {0x21, 0x70}},
        // At the immobilizer's copy of the second black key, before the door module's.
        {"Aps61", heldWindow<TAPS61>, 0xC0, {0x21, 0x72}, 0xA1, {0x21, 0x72}},
    };
    return stops;
}

struct StopCase
{
    const IdentificationStop* stop;
    const UnitOutput* output;
    SimMode mode;
};

std::string caseName(const StopCase& c)
{
    return std::string(c.output->name) + (c.mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << caseName(c);
}

std::vector<StopCase> cases()
{
    std::vector<StopCase> out;
    for (const IdentificationStop& stop : identificationStops())
        for (const UnitOutput& output : unitWindow(stop.window).outputs)
            for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                out.push_back({&stop, &output, mode});
    return out;
}

} // namespace

class StoppedInTheIdentification : public UnitSimFixture<UnitWindow>,
                                   public ::testing::WithParamInterface<StopCase>
{
  protected:
    RequestGate* gate = nullptr;

    void TearDown() override
    {
        if (gate)
            gate->release();
        UnitSimFixture<UnitWindow>::TearDown();
    }

    const UnitOutput& output() const { return *GetParam().output; }

    std::vector<SimRequest> since(size_t from) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    static auto position(const std::vector<SimRequest>& requests, uint8_t unit, const Bytes& payload)
    {
        return std::find_if(requests.begin(), requests.end(), [&](const SimRequest& r) {
            return r.unit == unit && r.payload.size() >= payload.size() &&
                   std::equal(payload.begin(), payload.end(), r.payload.begin());
        });
    }

    qsizetype toldMayBeOn() const { return warnings.count(t(releasetexts::kOutputMayBeOn)); }

    // The output switched on, the unit silent at the stop: its release went out unheard and is still due.
    void leftDue()
    {
        const StopCase& c = GetParam();
        startSim(c.mode, shippedScenario(unitWindow(c.stop->window).scenario));
        window = c.stop->make(gate);
        window->setReleaseLedger(releases);
        window->resize(1024, 700);
        window->chooseLogFile = [] { return QString(); };
        window->show();
        ASSERT_TRUE(startAndConnect());
        output().switchOn(*window);
        ASSERT_TRUE(waitFor([this] {
            const std::vector<SimRequest> all = sim->requests();
            return position(all, output().address, output().on) != all.end();
        })) << whatHappened();
        sim->control("fault noanswer always");
        window->SpeedButton2Click();
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << whatHappened();
        ASSERT_EQ(panel(1), t(releasetexts::kOutputMayBeOn)) << whatHappened();
        sim->control("fault clear");
    }
};

TEST_P(StoppedInTheIdentification, TheRestIsReadAndTheReleaseGoesOutToTheUnit)
{
    ASSERT_NO_FATAL_FAILURE(leftDue());
    const qsizetype told = toldMayBeOn();

    // Started again, held at the record before; the user stops there.
    gate->hold(GetParam().stop->heldTarget, GetParam().stop->held);
    const size_t from = sim->requests().size();
    window->SpeedButton1Click();
    // The window's queue runs meanwhile: the thread shows its steps through it before it gets there.
    ASSERT_TRUE(waitFor([this] { return gate->holding(); })) << whatHappened();
    window->SpeedButton2Click();
    gate->release();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << whatHappened();

    const std::vector<SimRequest> started = since(from);
    const auto rest = position(started, GetParam().stop->target, GetParam().stop->before);
    ASSERT_TRUE(rest != started.end()) << "the rest of the identification was not read\n" << whatHappened();
    const auto off = position(started, output().address, output().off);
    ASSERT_TRUE(off != started.end()) << "the release due did not go out\n" << whatHappened();
    EXPECT_LT(rest - started.begin(), off - started.begin());
    EXPECT_TRUE(off->answered);
    EXPECT_EQ(started.back().payload, Bytes{0x82}) << "the session was left open\n" << whatHappened();
    // Between the wake-up and the closing, each request once: nothing of the passes went out after the stop.
    std::set<std::pair<int, Bytes>> seen;
    for (const SimRequest& r : started) {
        if (r.payload != Bytes{0x81} && r.payload != Bytes{0x82}) {
            EXPECT_TRUE(seen.insert({r.unit, r.payload}).second) << "sent twice\n" << whatHappened();
        }
    }
    EXPECT_NE(panel(1), t(releasetexts::kOutputMayBeOn));
    EXPECT_EQ(toldMayBeOn(), told) << warnings.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, StoppedInTheIdentification, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return caseName(info.param); });
