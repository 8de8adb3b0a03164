// The procedure dialogs and another ABS behind the adapter. A step started in its dialog while the window's
// start still reads the unit: with the window's own unit it goes out once the answers have told it; with
// another ABS it never goes out, the user is told it was not sent, and the dialog shows the step cancelled.
// The answer to the start's first read is held back until the step's start is clicked. And a step cut by a
// lost link whose unit comes back as another ABS: nothing of the routine reaches that one.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/AbsProcedureCases.h"
#include "tests/support/AbsSimFixture.h"
#include "tests/support/TestTime.h"
#include "units/chassis/abs/AbsProcedure.h"

#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class AbsProcedureUnit : public AbsWindow, public ::testing::WithParamInterface<AbsProcedureCase>
{
  protected:
    size_t routineStarts() const
    {
        const uint8_t option = AbsProcedure::optionOf(GetParam().mode);
        const std::vector<Bytes> all = sent();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [option](const Bytes& b) {
            return b.size() > 3 && b[0] == 0x31 && b[1] == 0xFB && b[2] == option;
        }));
    }

    // Any request of the dialog's routine: a start, a stop, a result.
    size_t routineRequests() const
    {
        const uint8_t option = AbsProcedure::optionOf(GetParam().mode);
        const std::vector<Bytes> all = sent();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [option](const Bytes& b) {
            return b.size() >= 3 && (b[0] == 0x31 || b[0] == 0x33) && b[1] == 0xFB && b[2] == option;
        }));
    }

    const ForeignUnit& otherUnit() const
    {
        const ForeignUnit& other = GetParam().window->foreignUnits.at(0);
        EXPECT_TRUE(GetParam().adapter == SimMode::Elm327 || other.kLine) << "it answers only an ELM327";
        return other;
    }

    AbsProcedureDialog* startClickedDuringTheStart(const std::string& scenarioText)
    {
        openWith(GetParam().window->code, scenarioText, GetParam().adapter);
        EXPECT_EQ(sim->control("fault hold count 1 unless 81, 82"), "ok: hold");
        window->SpeedButton1Click();
        EXPECT_TRUE(waitFor([this] { return sim->stats().held > 0; })) << whatHappened();
        EXPECT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); })) << whatHappened();
        AbsProcedureDialog* d = openProcedure(GetParam().mode);
        if (!d)
            return nullptr;
        EXPECT_TRUE(d->BitBtn3->isEnabled()) << "the start takes no click";
        d->BitBtn3->click();
        return d;
    }
};

} // namespace

TEST_P(AbsProcedureUnit, StartClickedDuringTheStartGoesOutToItsOwnUnit)
{
    AbsProcedureDialog* d = startClickedDuringTheStart(shippedScenario(GetParam().window->scenario));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->state(), AbsProcedureDialog::State::Running) << "the start was not taken";
    ASSERT_EQ(sim->control("release"), "ok");
    EXPECT_TRUE(waitFor([this] { return routineStarts() > 0; })) << whatHappened();
    EXPECT_FALSE(warnings.contains(t(frametexts::kRequestNotSent))) << warnings.join(u'|').toStdString();
}

TEST_P(AbsProcedureUnit, StartClickedDuringTheStartNeverReachesAnotherUnit)
{
    const ForeignUnit& other = otherUnit();
    AbsProcedureDialog* d = startClickedDuringTheStart(otherUnitAlone(other, shippedScenario));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->state(), AbsProcedureDialog::State::Running) << "the start was not taken";
    const QString said = t(frametexts::kOtherUnit) + QString::fromUtf8(other.named);
    ASSERT_EQ(sim->control("release"), "ok");
    ASSERT_TRUE(waitFor([&] { return panel(1) == said; })) << whatHappened();
    EXPECT_TRUE(waitFor([d] { return d->state() == AbsProcedureDialog::State::Ready; })) << whatHappened();
    EXPECT_EQ(warnings.count(t(frametexts::kRequestNotSent)), 1) << warnings.join(u'|').toStdString();
    // Several more requests: the start never went out, nor any other request of the routine.
    const size_t requests = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= requests + 6; }));
    EXPECT_EQ(routineStarts(), 0u) << whatHappened();
    EXPECT_FALSE(d->BitBtn3->isEnabled()) << "a step can be started for the other unit";
}

// A step runs in the window's own unit when the link is lost; another ABS answers once it comes back. The
// stop still due is the first unit's: the other one gets no request of the routine, before or after the
// identification named it, and the stop stays due to the first one.
TEST_P(AbsProcedureUnit, AStepCutByALostLinkIsStoppedInNoOtherUnit)
{
    const std::string path = simlink::ownPath({}).linkPath;
    openWith(GetParam().window->code, shippedScenario(GetParam().window->scenario), GetParam().adapter, path);
    ASSERT_TRUE(startAndConnect()) << whatHappened();
    ASSERT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); }));
    sim->setFlag("hold", true, address);
    AbsProcedureDialog* d = openProcedure(GetParam().mode);
    ASSERT_TRUE(d);
    d->BitBtn3->click();
    ASSERT_TRUE(waitFor([this] { return routineStarts() > 0; })) << whatHappened();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return restoring() && !window->unitConnected(); }, testtime::scaled(20000)))
        << whatHappened();
    ASSERT_EQ(releases.due().size(), 1u) << "the step's stop is not due";

    sim->stop();
    const ForeignUnit& other = otherUnit();
    ASSERT_NO_FATAL_FAILURE(startSim(GetParam().adapter, otherUnitAlone(other, shippedScenario), path));
    const QString said = t(frametexts::kOtherUnit) + QString::fromUtf8(other.named);
    ASSERT_TRUE(waitFor([&] { return panel(1) == said; }, testtime::scaled(20000))) << whatHappened();
    const size_t requests = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= requests + 6; }));
    EXPECT_EQ(routineRequests(), 0u) << whatHappened();
    ASSERT_EQ(releases.due().size(), 1u);
    EXPECT_TRUE(releases.due().front().Releases->holdsOthers());
}

INSTANTIATE_TEST_SUITE_P(EveryProcedureWindow, AbsProcedureUnit, ::testing::ValuesIn(absProcedureCases()),
                         absProcedureCaseName);
