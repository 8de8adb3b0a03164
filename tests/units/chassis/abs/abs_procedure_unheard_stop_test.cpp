// A procedure step stopped while the unit is silent: the diagnosis ends with the step's stop unheard, and the
// routine may still run in the unit. The stop stays due as an output's release does: the window says so in
// place of the end's status, the program's releases hold it for the program's end, which names it by its
// dialog, and the unit's next start sends it first once the session is open and the unit is identified. Every
// ABS window with the procedure dialogs, each dialog, with both adapters.
#include "frame/HexText.h"
#include "frame/ReleaseTexts.h"
#include "platform/QtText.h"
#include "tests/support/AbsProcedureCases.h"
#include "tests/support/AbsSimFixture.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/AbsProcedureTexts.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

} // namespace

class AbsUnheardStop : public AbsWindow, public ::testing::WithParamInterface<AbsProcedureCase>
{
  protected:
    // What the dialog starts with its first values: circuit 1 with 4 cycles, or 50 s with a pause of 15 s.
    AbsProcedure::Step step() const
    {
        return GetParam().mode == AbsProcedure::kBleeding ? AbsProcedure::Step{AbsProcedure::kBleeding, 1, 4}
                                                          : AbsProcedure::Step{AbsProcedure::kFilling, 0, 15};
    }

    bool routineRuns() const
    {
        return sim->unitFlags(address).count(GetParam().mode == AbsProcedure::kBleeding ? "bleeding"
                                                                                        : "filling") == 1;
    }
};

TEST_P(AbsUnheardStop, StaysDueAndGoesOutFirstAtTheNextStart)
{
    const AbsProcedureCase& c = GetParam();
    const Bytes start = AbsProcedure::startRequest(c.window->code, step());
    const Bytes stop = AbsProcedure::stopRequest(c.window->code, step());
    open(c.window->code, c.window->scenario, c.adapter);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); }));
    sim->setFlag("hold", true, address);
    QPointer<AbsProcedureDialog> d = openProcedure(c.mode);
    ASSERT_TRUE(d);
    d->BitBtn3->click();
    ASSERT_TRUE(waitFor([this] { return routineRuns(); })) << whatHappened();
    ASSERT_EQ(count(start), 1u) << whatHappened();

    // The unit falls silent; Esc on the dialog, then the diagnosis is stopped: the stop goes unheard.
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return !window->unitAnswering(); })) << logText();
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !d || !d->isVisible(); }));
    stopDiagnosis();
    ASSERT_FALSE(window->diagnosisRunning());
    ASSERT_GE(count(stop), 1u) << whatHappened();
    EXPECT_EQ(panel(1).toStdString(), releasetexts::kOutputMayBeOn) << whatHappened();
    // The program's end finds it due, and where.
    const std::vector<ReleaseLedger::Due> due = releases.due();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_TRUE(due.front().Releases->isDue(address, stop));
    const char* dialog = c.mode == AbsProcedure::kBleeding ? absproceduretexts::kBleedingCaption
                                                           : absproceduretexts::kFillingCaption;
    EXPECT_EQ(due.front().Releases->leftOn(due.front().Where.Name),
              window->windowTitle().trimmed().toStdString() + ": " + dialog + " (" + hexText(stop) + ")");

    // The unit answers again; the next start: the stop first once the session is open and the unit read.
    sim->clearFaults();
    const size_t from = sentCount();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([&] { return sentFrom(stop, from); })) << whatHappened();
    const std::vector<Bytes> all = sent();
    const size_t session = find({0x10, 0x83}, from);
    ASSERT_LT(session + 2, all.size()) << whatHappened();
    EXPECT_EQ(all[session + 1], (Bytes{0x1A, 0x80})) << whatHappened();
    EXPECT_EQ(all[session + 2], stop) << whatHappened();
    stopDiagnosis();
    EXPECT_TRUE(releases.due().empty()) << "taken by the unit, and still due";
    EXPECT_NE(panel(1).toStdString(), releasetexts::kOutputMayBeOn);
}

INSTANTIATE_TEST_SUITE_P(EveryProcedureWindow, AbsUnheardStop, ::testing::ValuesIn(absProcedureCases()),
                         absProcedureCaseName);
