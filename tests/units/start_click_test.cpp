// A click given while the start still reads the window's own unit is not lost: it goes out to the unit with
// the first pass, once the answers have told it, and nothing says it was not sent. The answer to the start's
// first read is held back until the click is in, so that the click comes before any answer told the unit.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct StartClickCase
{
    const PlainClick* click;
    SimMode mode;
};

void PrintTo(const StartClickCase& c, std::ostream* os)
{
    *os << c.click->name << (c.mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

std::vector<StartClickCase> cases()
{
    std::vector<StartClickCase> out;
    for (const PlainClick& c : plainClicks())
        if (!c.ready) // one that waits for something the passes read is never taken during the start
            for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                if (mode == SimMode::KLine || c.elm)
                    out.push_back({&c, mode});
    return out;
}

class StartClick : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<StartClickCase>
{
  protected:
    const PlainClick& click() const { return *GetParam().click; }

    bool sent() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(), [this](const SimRequest& r) {
            return r.unit == click().address && r.payload.size() >= click().request.size() &&
                   std::equal(click().request.begin(), click().request.end(), r.payload.begin());
        });
    }
};

} // namespace

TEST_P(StartClick, GoesOutToTheWindowsOwnUnit)
{
    const UnitWindowEntry& entry = unitWindow(click().window);
    ASSERT_NO_FATAL_FAILURE(startSim(GetParam().mode, shippedScenario(entry.scenario)));
    ASSERT_EQ(sim->control("fault hold count 1 unless 81, 82"), "ok: hold");
    showWindow(entry.make());
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return sim->stats().held > 0; })) << whatHappened();
    ASSERT_TRUE(waitFor([this] { return window->unitAskable(); })) << whatHappened();
    click().prepare(*window);
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(click().control));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isEnabled());
    if (click().key)
        QTest::keyClick(window.get(), Qt::Key(click().key));
    else
        QTest::mouseClick(control, Qt::LeftButton);
    ASSERT_EQ(sim->control("release"), "ok");
    ASSERT_TRUE(waitFor([this] { return sent(); })) << whatHappened();
    EXPECT_FALSE(warnings.contains(t(frametexts::kRequestNotSent))) << warnings.join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfClick, StartClick, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<StartClickCase>& info) {
                             return std::string(info.param.click->name) +
                                    (info.param.mode == SimMode::KLine ? "_KLine" : "_Elm327");
                         });
