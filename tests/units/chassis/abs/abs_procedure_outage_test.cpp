// A procedure start never waits out a lost link: one the user gave in a procedure dialog just before the link
// was taken for lost, which the polling thread had not sent yet, is refused at once ("Команда не отправлена
// в блок") and never goes out, also when a TesterPresent brings the link back without a new wake-up. Every
// ABS window with the procedure dialogs, each dialog, with both adapters.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/AbsProcedureCases.h"
#include "tests/support/AbsSimFixture.h"
#include "tests/support/LossGap.h"
#include "units/chassis/abs/AbsProcedure.h"

#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

} // namespace

class AbsProcedureOutage : public AbsWindow, public ::testing::WithParamInterface<AbsProcedureCase>
{
  protected:
    // The live page's last read of a pass: its failure makes the link check take the link for lost.
    Bytes lastRead() const
    {
        return GetParam().window->code == ucAbs90 ? Bytes{0x21, 0xC0} : Bytes{0x21, 0x04};
    }

    // Any request of the dialog's routine: the start, and the stop and result that follow one.
    size_t routineRequests() const
    {
        const uint8_t option = AbsProcedure::optionOf(GetParam().mode);
        const std::vector<Bytes> all = sent();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [option](const Bytes& b) {
            return b.size() >= 3 && (b[0] == 0x31 || b[0] == 0x33) && b[1] == 0xFB && b[2] == option;
        }));
    }

    qsizetype toldNotSent() const { return warnings.count(t(frametexts::kRequestNotSent)); }

    size_t wakeUps() const
    {
        const std::vector<SimRequest> all = sim->requests();
        return static_cast<size_t>(std::count_if(
            all.begin(), all.end(), [](const SimRequest& r) { return r.payload == Bytes{0x81}; }));
    }
};

TEST_P(AbsProcedureOutage, StartGivenJustBeforeTheLossIsRefusedAtOnce)
{
    held = true;
    open(GetParam().window->code, GetParam().window->scenario, GetParam().adapter);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); }));
    // A pass begins, the window's page read at its top (held there): a start given now waits for the pass
    // after it. This pass's last read goes unanswered, the TesterPresent of the link check is answered: the
    // link is back at once, without a new wake-up. With the ELM327 a single "NO DATA" is no loss yet, a reply
    // that never comes is.
    const size_t from = sentCount();
    const size_t woken = wakeUps();
    gate->hold(address, {0x21, 0x02});
    ASSERT_TRUE(waitFor([&] { return gate->holding(); }));
    std::string fault = GetParam().adapter == SimMode::KLine ? "fault noanswer" : "fault noecho";
    fault += " count 1 when";
    for (uint8_t b : lastRead())
        fault += " " + byteText(b);
    sim->control(fault);
    AbsProcedureDialog* d = openProcedure(GetParam().mode);
    ASSERT_TRUE(d);
    d->BitBtn3->click();
    ASSERT_EQ(d->state(), AbsProcedureDialog::State::Running) << "the start was not taken";
    gate->release();

    ASSERT_TRUE(waitFor([&] { return sentFrom(lastRead(), from); })) << logText();
    ASSERT_TRUE(waitFor([&] { return toldNotSent() == 1 || routineRequests() > 0; })) << logText();
    EXPECT_EQ(toldNotSent(), 1) << warnings.join(u'|').toStdString();
    EXPECT_TRUE(waitFor([d] { return d->state() == AbsProcedureDialog::State::Ready; }));
    EXPECT_EQ(linkLosses(), 1u) << whatHappened();
    EXPECT_EQ(wakeUps(), woken) << "the link came back by a new wake-up\n" << logText();
    // The restored link's procedure passes: TesterPresent after TesterPresent, and no start among them.
    ASSERT_TRUE(waitFor([&] {
        const std::vector<Bytes> all = sent();
        return std::count(all.begin() + static_cast<std::ptrdiff_t>(find(lastRead(), from)), all.end(),
                          Bytes{0x3E}) >= 4;
    })) << logText();
    EXPECT_EQ(routineRequests(), 0u) << "the start went out once the link was back\n" << logText();
    d->reject();
    stopDiagnosis();
    EXPECT_EQ(routineRequests(), 0u) << logText();
    EXPECT_EQ(toldNotSent(), 1) << warnings.join(u'|').toStdString();
}

// One pass of the dialog goes unanswered, and the user gives the start once the polling thread has taken the
// loss (its log says so) and its TesterPresent has brought the link back, before the window has heard of the
// loss: the GUI thread takes no event until a procedure pass has run on the restored link, so the dialog
// still shows the link up. The start is refused at once all the same, said not sent once, and never goes out.
TEST_P(AbsProcedureOutage, StartGivenBeforeTheWindowHeardOfTheLossIsRefusedAtOnce)
{
    open(GetParam().window->code, GetParam().window->scenario, GetParam().adapter);
    ASSERT_TRUE(startAndConnect()) << logText();
    ASSERT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); }));
    AbsProcedureDialog* d = openProcedure(GetParam().mode);
    ASSERT_TRUE(d);
    ASSERT_TRUE(waitForCount({0x3E}, 2)) << logText(); // the dialog's passes run

    // With the ELM327 a single "NO DATA" is no loss yet, a reply that never comes is.
    const size_t losses = linkLosses();
    sim->control(GetParam().adapter == SimMode::KLine ? "fault noanswer count 1 when 3E"
                                                      : "fault noecho count 1 when 3E");
    const bool lossTaken = lossgap::seenWithoutEvents(*sim, sim->requests().size(), [&](const auto& since) {
        return linkLosses() > losses && lossgap::testerPresentAsked(since);
    });
    ASSERT_TRUE(lossTaken) << logText();
    ASSERT_TRUE(window->unitConnected() && d->BitBtn3->isEnabled()) << "not in the gap";
    const size_t from = sim->requests().size();
    d->BitBtn3->click();
    ASSERT_TRUE(lossgap::seenWithoutEvents(*sim, from, lossgap::passRunSinceRestored)) << logText();
    EXPECT_EQ(routineRequests(), 0u) << "the start went out once the link was back\n" << logText();
    EXPECT_EQ(toldNotSent(), 1) << warnings.join(u'|').toStdString();

    ASSERT_TRUE(waitFor([&] { return window->unitConnected() && window->unitAnswering(); })) << logText();
    EXPECT_EQ(d->state(), AbsProcedureDialog::State::Ready);
    d->reject();
    stopDiagnosis();
    EXPECT_EQ(routineRequests(), 0u) << logText();
    EXPECT_EQ(toldNotSent(), 1) << warnings.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryProcedureWindow, AbsProcedureOutage, ::testing::ValuesIn(absProcedureCases()),
                         absProcedureCaseName);
