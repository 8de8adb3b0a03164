// The unit falls silent and is woken again while the window's thread takes no event (a modal box, a long
// paint): the polling thread reads the unit again as the start read it, sends what is due to it and goes on
// with its passes without waiting for the window, which hears of it all once it takes its events again.
// Every unit window the program talks to, and every output it leaves on, with either adapter.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/LossGap.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QProgressBar>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RestoreCase
{
    const UnitWindowEntry* window;
    SimMode mode;
};

std::string caseName(const RestoreCase& c)
{
    return std::string(c.window->name) + (c.mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

void PrintTo(const RestoreCase& c, std::ostream* os)
{
    *os << caseName(c);
}

using Asked = std::pair<int, std::vector<uint8_t>>; // the unit's address, the payload

// The wake-up, StopCommunication and TesterPresent belong to the link, not to what reads the unit.
bool readsTheUnit(const SimRequest& r)
{
    const bool linkOnly =
        r.payload.size() == 1 && (r.payload[0] == 0x81 || r.payload[0] == 0x82 || r.payload[0] == 0x3E);
    return !r.payload.empty() && !linkOnly;
}

// What the unit was asked after its wake-up up to the first request asked again: the start requests and the
// first pass.
std::set<Asked> firstAsked(const std::vector<SimRequest>& all)
{
    std::set<Asked> asked;
    for (const SimRequest& r : all)
        if (readsTheUnit(r) && !asked.insert({r.unit, r.payload}).second)
            break;
    return asked;
}

bool answered(const std::vector<SimRequest>& requests, const Asked& asked)
{
    return std::any_of(requests.begin(), requests.end(), [&](const SimRequest& r) {
        return r.answered && r.unit == asked.first && r.payload == asked.second;
    });
}

std::set<Asked> answered(const std::vector<SimRequest>& requests)
{
    std::set<Asked> out;
    for (const SimRequest& r : requests)
        if (r.answered)
            out.insert({r.unit, r.payload});
    return out;
}

} // namespace

class UnitRestoreUnheardBase : public UnitSimFixture<UnitWindow>
{
  protected:
    void open(const UnitWindowEntry& entry, SimMode mode)
    {
        startSim(mode, shippedScenario(entry.scenario));
        showWindow(entry.make());
    }

    // Polling is under way once some request was asked twice.
    bool polling() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return firstAsked(all).size() <
               static_cast<size_t>(std::count_if(all.begin(), all.end(), readsTheUnit));
    }
};

class UnitRestoreUnheard : public UnitRestoreUnheardBase, public ::testing::WithParamInterface<RestoreCase>
{
};

TEST_P(UnitRestoreUnheard, TheUnitIsReadAgainWhileTheWindowTakesNoEvent)
{
    ASSERT_NO_FATAL_FAILURE(open(*GetParam().window, GetParam().mode));
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->unitAskable() && polling(); })) << whatHappened();
    const std::set<Asked> atStart = firstAsked(sim->requests());

    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return restoring(); }, testtime::scaled(20000))) << whatHappened();

    // From here until the unit has been read again the window's thread takes no event.
    const size_t from = sim->requests().size();
    sim->clearFaults();
    EXPECT_TRUE(lossgap::seenWithoutEvents(*sim, from,
                                           [&](const std::vector<SimRequest>& since) {
                                               const std::set<Asked> again = answered(since);
                                               return std::includes(again.begin(), again.end(),
                                                                    atStart.begin(), atStart.end());
                                           }))
        << "not read again as at the start\n"
        << whatHappened();

    // The window hears of it all once it takes its events again.
    EXPECT_TRUE(
        waitFor([this] { return window->unitConnected() && panel(1) == t(frametexts::kDataReceived); },
                testtime::scaled(20000)))
        << whatHappened();
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitRestoreUnheard, ::testing::ValuesIn([] {
                             std::vector<RestoreCase> cases;
                             for (const UnitWindowEntry* w : talkingUnitWindows())
                                 for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                                     cases.push_back({w, mode});
                             return cases;
                         }()),
                         [](const auto& info) { return caseName(info.param); });

// An output left on when the unit fell silent: once the unit answers again its release goes out, while the
// window's thread still takes no event.
namespace {

struct OutputCase
{
    const UnitWindowEntry* window;
    const UnitOutput* output;
    SimMode mode;
};

std::string outputCaseName(const OutputCase& c)
{
    return std::string(c.output->name) + (c.mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

void PrintTo(const OutputCase& c, std::ostream* os)
{
    *os << outputCaseName(c);
}

std::vector<OutputCase> outputCases()
{
    std::vector<OutputCase> out;
    for (const UnitWindowEntry* w : talkingUnitWindows())
        for (const UnitOutput& output : w->outputs)
            for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                if (output.linkChecked && (mode == SimMode::KLine || output.elm))
                    out.push_back({w, &output, mode});
    return out;
}

} // namespace

class UnitRestoreUnheardRelease : public UnitRestoreUnheardBase,
                                  public ::testing::WithParamInterface<OutputCase>
{
};

TEST_P(UnitRestoreUnheardRelease, GoesOutWhileTheWindowTakesNoEvent)
{
    const OutputCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(*c.window, c.mode));
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->unitAskable(); })) << whatHappened();
    c.output->switchOn(*window);
    const Asked on{c.output->address, c.output->on};
    ASSERT_TRUE(waitFor([&] { return answered(sim->requests(), on); })) << whatHappened();

    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return restoring(); }, testtime::scaled(20000))) << whatHappened();

    const size_t from = sim->requests().size();
    sim->clearFaults();
    const Asked off{c.output->address, c.output->off};
    EXPECT_TRUE(lossgap::seenWithoutEvents(
        *sim, from, [&](const std::vector<SimRequest>& since) { return answered(since, off); }))
        << "the release did not go out\n"
        << whatHappened();
}

INSTANTIATE_TEST_SUITE_P(EveryOutput, UnitRestoreUnheardRelease, ::testing::ValuesIn(outputCases()),
                         [](const auto& info) { return outputCaseName(info.param); });
