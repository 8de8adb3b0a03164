// The ABS bleeding and vacuum-filling dialogs against the simulated unit: the routine requests byte for
// byte, the in-order count of bled circuits, the status byte each result leaves, refusals, and every way of
// leaving a running step stopping the routine in the unit.
#include "answer/DecodeTexts.h"
#include "link/TErrorECU.h"
#include "platform/QtText.h"
#include "tests/support/AbsSimFixture.h"
#include "tests/support/CutLabels.h"
#include "tests/support/DoubleClickInterval.h"
#include "tests/support/HeldLinkBox.h"
#include "tests/support/TestTime.h"
#include "units/chassis/abs/AbsProcedureTexts.h"
#include "units/chassis/abs/AbsTexts.h"
#include "widgets/RoleChangeGuard.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace absproceduretexts;
using State = AbsProcedureDialog::State;
using Bytes = std::vector<uint8_t>;

const Bytes kBleedingResult{0x33, 0xFB, 0x02};
const Bytes kFillingResult{0x33, 0xFB, 0x01};
const Bytes kStopAbs81{0x31, 0xFB, 0x02, 0x00};
const Bytes kTesterPresent{0x3E};

Bytes bleedingStart(int circuit, int cycles)
{
    return {0x31, 0xFB, 0x02, static_cast<uint8_t>(circuit), 0xFF, 0x00, static_cast<uint8_t>(cycles)};
}

Bytes status(uint8_t s)
{
    return {0x3B, 0xBF, s};
}

// A routine still running or an output still on in the unit.
bool leftOn(const std::set<std::string>& flags)
{
    return std::any_of(flags.begin(), flags.end(), [](const std::string& f) {
        return f == "bleeding" || f == "filling" || f.rfind("out", 0) == 0;
    });
}

// The bar's value each time the shade over the dialog comes up or goes.
class ShadeWatch : public QObject
{
  public:
    ShadeWatch(QWidget* shade, const QProgressBar* bar) : bar_(bar) { shade->installEventFilter(this); }

    struct Change
    {
        bool Shaded;
        int Bar;
    };
    std::vector<Change> changes;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            changes.push_back({event->type() == QEvent::Show, bar_->value()});
        return false;
    }

  private:
    const QProgressBar* bar_;
};

class AbsProcedures : public AbsWindow
{
  protected:
    void connectTo(int code)
    {
        open(code);
        ASSERT_TRUE(startAndConnect());
        ASSERT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); }));
    }

    TProkABS* bleeding()
    {
        window->BitBtn1->click();
        return window->ProkABS;
    }

    TZapABS* filling()
    {
        window->BitBtn2->click();
        return window->ZapABS;
    }

    // An ABS 9.0 filling held running by the unit, its first valve reported on.
    void fillingWithAValveOn(TZapABS*& d)
    {
        connectTo(37);
        sim->setFlag("hold", true, 0x22);
        d = filling();
        ASSERT_TRUE(d);
        d->Edit1->setText(QStringLiteral("15"));
        d->BitBtn3->click();
        ASSERT_TRUE(waitFor([d] { return d->StringGrid4->cell(1, 0) == t(decodetexts::kOn); }));
    }

    bool ready(const AbsProcedureDialog* d)
    {
        return waitFor([d] { return d->state() == State::Ready; });
    }

    // The end of one case of a table: the dialog, the window and the unit go.
    void closeCase(AbsProcedureDialog* d)
    {
        d->reject();
        window.reset();
        sim->stop();
        warnings.clear();
    }

    bool flag(const char* name) const { return sim->unitFlags(0x22).count(name) == 1; }

    // ABS 8.1 connected with the adapter given, a bleeding or filling step started in its dialog and held
    // running by the unit.
    void runHeldStep(bool bleeding, SimMode adapter, const std::string& linkPath,
                     QPointer<AbsProcedureDialog>& d)
    {
        open(35, nullptr, adapter, linkPath);
        ASSERT_TRUE(startAndConnect());
        ASSERT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); }));
        sim->setFlag("hold", true, 0x22);
        d = bleeding ? static_cast<AbsProcedureDialog*>(this->bleeding()) : filling();
        ASSERT_TRUE(d);
        d->BitBtn3->click();
        ASSERT_TRUE(waitFor([&] { return flag(bleeding ? "bleeding" : "filling"); }));
    }

    // Waits until the unit has received this many more requests: passes that could have sent something.
    bool morePasses(size_t n)
    {
        const size_t target = sentCount() + n;
        return waitFor([&] { return sentCount() >= target; });
    }
};

} // namespace

// Circuits bled one after another, each reported done: the count of circuits bled in order after each, and
// the positive status written once only when all four went in order.
TEST_F(AbsProcedures, CircuitsBledInOrderWriteThePositiveStatusOnce)
{
    struct Case
    {
        const char* Name;
        std::vector<int> Circuits;
        std::vector<int> Stages;
        size_t Positive; // [3B BF 00]
        const char* Last;
    };
    const Case cases[] = {
        {"in order", {1, 2, 3, 4}, {1, 2, 3, 0}, 1, kBleedingDone},
        {"from the second", {2}, {0}, 0, kCircuitDone},
        {"out of order", {1, 3}, {1, 0}, 0, kCircuitDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        connectTo(35);
        TProkABS* d = bleeding();
        ASSERT_TRUE(d);
        for (size_t i = 0; i < c.Circuits.size(); ++i) {
            d->ComboBox1->setCurrentIndex(c.Circuits[i] - 1);
            const size_t from = sentCount();
            d->BitBtn3->click();
            ASSERT_EQ(d->state(), State::Running);
            ASSERT_TRUE(ready(d));
            EXPECT_EQ(window->BleedingStage.load(), c.Stages[i]) << i;
            // The routine ran from its start to its result without TesterPresent in between.
            const std::vector<Bytes> all = sent();
            const auto start =
                all.begin() + static_cast<std::ptrdiff_t>(find(bleedingStart(c.Circuits[i], 4), from));
            ASSERT_NE(start, all.end());
            const auto result = std::find(all.rbegin(), all.rend(), kBleedingResult).base();
            ASSERT_GT(result, start);
            EXPECT_EQ(std::count(start, result, kTesterPresent), 0);
        }
        ASSERT_TRUE(morePasses(4));
        EXPECT_EQ(count(status(0x00)), c.Positive);
        EXPECT_EQ(d->Label2->text(), t(c.Last));
        EXPECT_EQ(d->BitBtn3->text(), t(c.Positive ? kStart : kNext));
        EXPECT_EQ(d->ComboBox1->currentIndex(), c.Positive ? 0 : c.Circuits.back());
        EXPECT_FALSE(leftOn(sim->unitFlags(0x22)));
        closeCase(d);
    }
}

// Start, then stop: ABS 9.0 repeats the circuit and the cycles with the routine off, the others name only
// the routine; one result request follows. Its "not completed" leaves only its status byte: the dialog
// stays cancelled, with the first circuit and no circuit counted.
TEST_F(AbsProcedures, StopSendsTheStopAndOneResult)
{
    const std::pair<int, Bytes> cases[] = {
        {39, {0x31, 0xFB, 0x02, 0x03, 0x00, 0x00, 0x05}},
        {35, kStopAbs81},
    };
    for (const auto& [code, stop] : cases) {
        SCOPED_TRACE(code);
        connectTo(code);
        sim->setFlag("hold", true, 0x22);
        TProkABS* d = bleeding();
        ASSERT_TRUE(d);
        d->ComboBox1->setCurrentIndex(2);
        d->ComboBox2->setCurrentIndex(2);
        d->BitBtn3->click();
        ASSERT_TRUE(waitFor([this] { return flag("bleeding"); }));
        ASSERT_TRUE(waitForCount(kBleedingResult, 1));
        d->BitBtn3->click();
        EXPECT_EQ(d->state(), State::Stopping);
        ASSERT_TRUE(ready(d));
        const std::vector<Bytes> all = sent();
        const size_t start = find(bleedingStart(3, 5));
        const size_t at = find(stop, start);
        ASSERT_LT(at + 1, all.size());
        EXPECT_EQ(all[at + 1], kBleedingResult);
        EXPECT_EQ(count(stop), 1u);
        ASSERT_TRUE(waitForCount(status(0xAA), 1));
        ASSERT_TRUE(morePasses(4));
        EXPECT_EQ(count(status(0xAA)), 1u);
        EXPECT_EQ(d->Label2->text(), t(kBleedingCancelled));
        EXPECT_EQ(d->BitBtn3->text(), t(kStart));
        EXPECT_EQ(d->ComboBox1->currentIndex(), 0);
        EXPECT_TRUE(d->ComboBox1->isEnabled());
        EXPECT_EQ(window->BleedingStage.load(), 0);
        EXPECT_FALSE(leftOn(sim->unitFlags(0x22)));
        closeCase(d);
    }
}

// Filling with "80" s and a pause of 15 s: the total time as the unit takes it, the outlet valves in the
// dialog only while it runs, the bar moving, and the positive status once.
TEST_F(AbsProcedures, FillingRequestAndResult)
{
    const std::pair<int, Bytes> cases[] = {
        {35, {0x31, 0xFB, 0x01, 0xFF, 0x50, 0xFF, 0x0F}},
        {36, {0x31, 0xFB, 0x01, 0xFF, 0x50, 0xFF, 0x0F}},
        {37, {0x31, 0xFB, 0x01, 0xFF, 0x50, 0xFF, 0x0F}},
        {39, {0x31, 0xFB, 0x01, 0xFF, 0x32, 0xFF, 0x0F}},
    };
    for (const auto& [code, start] : cases) {
        SCOPED_TRACE(code);
        connectTo(code);
        sim->setFlag("hold", true, 0x22);
        TZapABS* d = filling();
        ASSERT_TRUE(d);
        d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(QStringLiteral("80")));
        d->Edit1->setText(QStringLiteral("15"));
        const QString windowValve = window->StringGrid4->cell(1, 1);
        d->BitBtn3->click();
        ASSERT_TRUE(waitFor([d] { return d->StringGrid4->cell(1, 0) == t(decodetexts::kOn); }));
        EXPECT_EQ(d->StringGrid4->cell(1, 3), t(decodetexts::kOn));
        ASSERT_TRUE(waitFor([d] { return d->ProgressBar1->value() > 0; }));
        EXPECT_EQ(d->Label2->text(), t(kFillingRuns));
        EXPECT_EQ(d->Label3->text(), QString());
        sim->setFlag("hold", false, 0x22);
        ASSERT_TRUE(ready(d));
        EXPECT_EQ(count(start), 1u);
        const size_t at = find(start);
        const std::vector<Bytes> all = sent();
        ASSERT_LT(at + 2, all.size());
        EXPECT_EQ(all[at + 1], kFillingResult);
        EXPECT_EQ(all[at + 2], (Bytes{0x21, 0x04}));
        EXPECT_EQ(window->StringGrid4->cell(1, 1), windowValve);
        EXPECT_EQ(d->progressStep(), 0);
        EXPECT_EQ(d->Label2->text(), t(kFillingDone));
        EXPECT_EQ(d->Label3->text(), t(kRepeat));
        ASSERT_TRUE(morePasses(4));
        EXPECT_EQ(count(status(0x00)), 1u);
        closeCase(d);
    }
}

// A cancelled filling let the valves go: the states reported while it ran are not left on show.
TEST_F(AbsProcedures, CancelledFillingShowsNoValveOn)
{
    TZapABS* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(fillingWithAValveOn(d));
    d->BitBtn3->click();
    ASSERT_TRUE(ready(d));
    ASSERT_TRUE(waitFor([d] { return d->Label2->text() == t(kFillingCancelled); }));
    for (int r = 0; r < d->StringGrid4->rowCount(); ++r)
        EXPECT_NE(d->StringGrid4->cell(1, r), t(decodetexts::kOn)) << r;
    closeCase(d);
}

// The unit stops answering during a filling (the ELM327 says "NO DATA" before the link is given up): the
// valves' states are greyed as not current and the bar stands still; with the answers back both are live.
TEST_F(AbsProcedures, FillingShowsNothingAsLiveWhileTheUnitIsSilent)
{
    open(37, nullptr, SimMode::Elm327);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->BitBtn2->isEnabled(); }));
    sim->setFlag("hold", true, 0x22);
    TZapABS* d = filling();
    ASSERT_TRUE(d);
    d->BitBtn3->click();
    ASSERT_TRUE(waitFor([d] { return d->StringGrid4->cell(1, 0) == t(decodetexts::kOn); }));
    auto* shade = d->findChild<QWidget*>(QStringLiteral("NotCurrentShade"));
    ASSERT_TRUE(shade);
    EXPECT_FALSE(shade->isVisible());

    // What the dialog showed as it took in the silence and the answers' return, however late it takes them
    // in. The silence lasts fewer passes than make the link lost.
    ShadeWatch shown(shade, d->ProgressBar1);
    const size_t before = sentCount();
    sim->control("fault noanswer count 4");
    ASSERT_TRUE(waitFor([&] { return shown.changes.size() >= 2; })) << whatHappened();
    EXPECT_TRUE(shown.changes[0].Shaded);
    EXPECT_FALSE(shown.changes[1].Shaded);
    EXPECT_EQ(shown.changes[1].Bar, shown.changes[0].Bar) << "the bar moved while the unit was silent";
    EXPECT_GE(sentCount(), before + 4);
    EXPECT_EQ(linkLosses(), 0u) << whatHappened();

    ASSERT_TRUE(waitFor([&] {
        return window->unitAnswering() && d->ProgressBar1->value() != shown.changes[0].Bar;
    })) << whatHappened();
    EXPECT_FALSE(shade->isVisible());
    closeCase(d);
}

// A filling started again in the same dialog moves its bar again.
TEST_F(AbsProcedures, ASecondFillingMovesItsBarAgain)
{
    TZapABS* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(fillingWithAValveOn(d));
    ASSERT_TRUE(waitFor([d] { return d->ProgressBar1->value() > 0; }));
    d->BitBtn3->click();
    ASSERT_TRUE(ready(d));
    const int stoppedAt = d->ProgressBar1->value();
    ASSERT_TRUE(waitFor([d] { return d->BitBtn3->isEnabled(); }));
    d->BitBtn3->click();
    ASSERT_TRUE(waitFor([d] { return d->Label2->text() == t(kFillingRuns); }));
    EXPECT_TRUE(waitFor([&] { return d->ProgressBar1->value() != stoppedAt; }));
    EXPECT_GT(d->progressStep(), 0);
    closeCase(d);
}

// A filling the unit refused at its result, or one that ran to its end, let the valves go too: the states
// reported while it ran are not left on show for the next step.
TEST_F(AbsProcedures, RefusedOrFinishedFillingShowsNoValveOn)
{
    for (const char* ending : {"refuseresult", ""}) {
        SCOPED_TRACE(ending);
        TZapABS* d = nullptr;
        ASSERT_NO_FATAL_FAILURE(fillingWithAValveOn(d));
        if (*ending)
            sim->setFlag(ending, true, 0x22);
        sim->setFlag("hold", false, 0x22);
        ASSERT_TRUE(ready(d));
        for (int r = 0; r < d->StringGrid4->rowCount(); ++r)
            EXPECT_NE(d->StringGrid4->cell(1, r), t(decodetexts::kOn)) << r;
        closeCase(d);
    }
}

// A pause out of 0..150 (or none) is refused in the dialog: nothing goes to the unit.
TEST_F(AbsProcedures, PauseOutOfRangeSendsNothing)
{
    connectTo(35);
    TZapABS* d = filling();
    ASSERT_TRUE(d);
    for (const char* pause : {"151", ""}) {
        SCOPED_TRACE(pause);
        warnings.clear();
        d->Edit1->setText(QString::fromUtf8(pause));
        d->BitBtn3->click();
        EXPECT_EQ(warnings, QStringList{t(kPauseOutOfRange)});
        EXPECT_EQ(d->state(), State::Ready);
        EXPECT_EQ(d->BitBtn3->text(), t(kStart));
        EXPECT_TRUE(d->Edit1->isEnabled());
        EXPECT_EQ(window->CommandCode.load(), 0);
    }
    ASSERT_TRUE(waitForCount(kTesterPresent, count(kTesterPresent) + 3));
    const std::vector<Bytes> all = sent();
    EXPECT_FALSE(std::any_of(all.begin(), all.end(),
                             [](const Bytes& b) { return b.size() > 2 && b[0] == 0x31 && b[2] == 0x01; }));
}

// Results the unit reports as not completed (04) or failed (08) are failures: the status byte once, the
// failure text, and the bleeding circuit kept for another try. A status byte the unit does not take is
// reported.
TEST_F(AbsProcedures, IncompleteAndFailedResults)
{
    struct Case
    {
        bool Bleeding;
        const char* Flag;
        uint8_t Status;
        const char* Text;
        bool StatusRefused;
    };
    const Case cases[] = {
        {true, "incomplete", 0xAA, kCircuitIncomplete, false},
        {true, "failed", 0xEE, kCircuitFailed, false},
        {false, "incomplete", 0xAA, kFillingIncomplete, false},
        {false, "failed", 0xEE, kFillingFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Bleeding ? "bleeding " : "filling ") + c.Flag);
        connectTo(35);
        sim->setFlag(c.Flag, true, 0x22);
        if (c.StatusRefused)
            sim->setFlag("refusestatus", true, 0x22);
        AbsProcedureDialog* d = c.Bleeding ? static_cast<AbsProcedureDialog*>(bleeding()) : filling();
        ASSERT_TRUE(d);
        if (c.Bleeding)
            window->ProkABS->ComboBox1->setCurrentIndex(1);
        d->BitBtn3->click();
        ASSERT_TRUE(ready(d));
        EXPECT_EQ(d->Label2->text(), t(c.Text));
        EXPECT_EQ(d->BitBtn3->text(), t(kStart));
        if (c.Bleeding) {
            EXPECT_EQ(window->ProkABS->ComboBox1->currentIndex(), 1);
            EXPECT_EQ(d->Label3->text(), t(kBleedingInstruction));
        }
        ASSERT_TRUE(morePasses(4));
        EXPECT_EQ(count(status(c.Status)), 1u);
        EXPECT_EQ(warnings.contains(t(abstexts::kWriteFailed)), c.StatusRefused);
        closeCase(d);
    }
}

// The unit refusing the start or the result ends the step with its reason; the result is not asked again.
TEST_F(AbsProcedures, RefusedRoutineEndsTheStep)
{
    struct Case
    {
        bool Bleeding;
        const char* Flag;
        const char* Text;
    };
    const Case cases[] = {
        {true, "refusestart", kCircuitFailed},
        {true, "refuseresult", kCircuitFailed},
        {false, "refusestart", kFillingRefused},
        {false, "refuseresult", kFillingRefused},
    };
    const QString reason = QString::fromUtf8(std::string(TErrorECU::NegativeResponseText(0x22)).c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Bleeding ? "bleeding " : "filling ") + c.Flag);
        connectTo(35);
        sim->setFlag(c.Flag, true, 0x22);
        AbsProcedureDialog* d = c.Bleeding ? static_cast<AbsProcedureDialog*>(bleeding()) : filling();
        ASSERT_TRUE(d);
        d->BitBtn3->click();
        ASSERT_TRUE(ready(d));
        EXPECT_EQ(d->Label2->text(), t(c.Text));
        EXPECT_EQ(d->Label3->text(), reason);
        EXPECT_EQ(d->BitBtn3->text(), t(kStart));
        EXPECT_EQ(window->RoutineActive.load(), 0);
        const Bytes result = c.Bleeding ? kBleedingResult : kFillingResult;
        const size_t results = count(result);
        ASSERT_TRUE(waitForCount(kTesterPresent, count(kTesterPresent) + 3));
        EXPECT_EQ(count(result), results);
        closeCase(d);
    }
}

// A refused result request leaves the routine running in the unit: it is stopped, and the step ends with
// the unit's reason.
TEST_F(AbsProcedures, RefusedResultStopsTheRoutine)
{
    struct Case
    {
        bool Bleeding;
        Bytes Stop;
        const char* Text;
    };
    const Case cases[] = {
        {true, kStopAbs81, kCircuitFailed},
        {false, {0x31, 0xFB, 0x01, 0x00}, kFillingRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bleeding ? "bleeding" : "filling");
        connectTo(35);
        sim->setFlag("refuseresult", true, 0x22);
        AbsProcedureDialog* d = c.Bleeding ? static_cast<AbsProcedureDialog*>(bleeding()) : filling();
        ASSERT_TRUE(d);
        d->BitBtn3->click();
        ASSERT_TRUE(ready(d));
        EXPECT_EQ(d->Label2->text(), t(c.Text));
        EXPECT_TRUE(waitFor([&] { return sentThen(c.Bleeding ? kBleedingResult : kFillingResult, c.Stop); }));
        EXPECT_TRUE(waitFor([this] { return !leftOn(sim->unitFlags(0x22)); }));
        closeCase(d);
    }
}

// "Response pending" is no refusal: the step goes on, and the result is asked for until the unit gives it.
TEST_F(AbsProcedures, ResponsePendingWaitsForTheRealResult)
{
    connectTo(35);
    sim->control("fault pending=4 count 1 when 33 FB 02");
    TProkABS* d = bleeding();
    ASSERT_TRUE(d);
    d->BitBtn3->click();
    ASSERT_TRUE(waitForCount(kBleedingResult, 1));
    ASSERT_TRUE(waitFor([d] { return d->BitBtn3->text() == t(kNext); }));
    EXPECT_EQ(d->Label2->text(), t(kCircuitDone));
    EXPECT_GE(count(kBleedingResult), 2u);
    EXPECT_EQ(count(kStopAbs81), 0u);
}

// A link lost during a step: once the unit answers again, its session is open again and its identification
// has named it, the step's routine is stopped there, and the dialog shows the step cancelled.
TEST_F(AbsProcedures, StepCutByALostLinkIsStoppedInTheReopenedSession)
{
    const Bytes session{0x10, 0x83};
    connectTo(35);
    sim->setFlag("hold", true, 0x22);
    TProkABS* d = bleeding();
    ASSERT_TRUE(d);
    d->BitBtn3->click();
    ASSERT_TRUE(waitFor([this] { return flag("bleeding"); }));
    ASSERT_TRUE(waitForCount(kBleedingResult, 1));
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitForCount({0x82}, 1));
    sim->clearFaults();
    ASSERT_TRUE(waitForCount(session, 2));
    ASSERT_TRUE(waitFor([&] { return sentThen(session, kStopAbs81, find(session, 1)); }));
    EXPECT_TRUE(sentThen({0x1A, 0x80}, kStopAbs81, find(session, 1))) << "stopped before it was named";
    EXPECT_TRUE(waitFor([&] { return sentThen(kStopAbs81, kBleedingResult, find(session, 1)); }));
    ASSERT_TRUE(ready(d));
    EXPECT_EQ(d->Label2->text(), t(kBleedingCancelled));
    EXPECT_FALSE(leftOn(sim->unitFlags(0x22)));
}

// A start clicked as the link was being found lost, not gone out yet: the dialog takes no more clicks
// while the link is away, and the start is dropped, never sent by itself once the unit answers again.
TEST_F(AbsProcedures, StartAskedAsTheLinkIsLostNeverGoesOutLater)
{
    connectTo(35);
    TProkABS* d = bleeding();
    ASSERT_TRUE(d);
    ASSERT_TRUE(waitForCount(kTesterPresent, 1));
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([&] { return !d->BitBtn3->isEnabled() && !window->unitConnected(); }));
    // The click that landed before the button went grey.
    window->CommandCode = AbsProcedure::startWord({AbsProcedure::kBleeding, 1, 4});
    ASSERT_TRUE(waitForCount({0x82}, 1));
    sim->clearFaults();
    ASSERT_TRUE(waitFor([&] { return d->BitBtn3->isEnabled(); }));
    const size_t back = sent().size();
    ASSERT_TRUE(waitFor([&] { return sent().size() >= back + 3; }));
    EXPECT_EQ(count(bleedingStart(1, 4)), 0u);
    EXPECT_EQ(d->state(), State::Ready);
}

// Switching to a procedure releases every output that is on before anything else.
TEST_F(AbsProcedures, OutputsAreReleasedBeforeAProcedure)
{
    connectTo(39);
    chooseOutput(2);
    window->Button4->click();
    ASSERT_TRUE(waitFor([this] { return flag("out22"); }));
    TProkABS* d = bleeding();
    ASSERT_TRUE(d);
    ASSERT_TRUE(waitFor([this] { return !leftOn(sim->unitFlags(0x22)); }));
    d->BitBtn3->click();
    ASSERT_TRUE(ready(d));
    const std::vector<Bytes> all = sent();
    const auto release = std::find_if(all.begin(), all.end(), [](const Bytes& b) {
        return b.size() == 22 && b[4] == 0x00 && b[7] == 0x22;
    });
    ASSERT_NE(release, all.end());
    EXPECT_LT(release - all.begin(), static_cast<std::ptrdiff_t>(find(bleedingStart(1, 4))));
}

// The filling dialog's pause takes digits and Backspace; Esc closes a dialog with no step running, and the
// window's polling comes back with the outputs' release and the filling status.
TEST_F(AbsProcedures, PauseKeysAndClosing)
{
    connectTo(35);
    TZapABS* d = filling();
    ASSERT_TRUE(d);
    EXPECT_EQ(window->ProcedureMode.load(), 2);
    d->Edit1->clear();
    d->Edit1->setFocus();
    QTest::keyClicks(d->Edit1, QStringLiteral("1a2-"));
    QTest::keyClick(d->Edit1, Qt::Key_Backspace);
    QTest::keyClicks(d->Edit1, QStringLiteral("5"));
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("15"));
    ASSERT_TRUE(waitForCount(kTesterPresent, 1)); // the procedure's passes have begun
    const size_t from = sentCount();
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return window->ZapABS.isNull(); }));
    EXPECT_EQ(window->ProcedureMode.load(), 0);
    ASSERT_TRUE(waitForCount({0x21, 0x04}, count({0x21, 0x04}) + 1));
    EXPECT_LT(find({0x31, 0xFB, 0xFF}, from), find({0x21, 0x04}, from));
}

// While a dialog is open only its procedure's requests go out: the window's read-outs behind it are not
// current from its opening until a pass has read them again after it closed.
TEST_F(AbsProcedures, TheWindowsReadOutsAreNotCurrentWhileADialogIsOpen)
{
    connectTo(37);
    ASSERT_TRUE(window->readoutsCurrent());
    TZapABS* d = filling();
    ASSERT_TRUE(d);
    EXPECT_FALSE(window->readoutsCurrent());
    ASSERT_TRUE(waitForCount(kTesterPresent, 3));
    EXPECT_FALSE(window->readoutsCurrent());

    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return window->ZapABS.isNull(); }));
    const size_t closedAt = sentCount();
    EXPECT_FALSE(window->readoutsCurrent());
    ASSERT_TRUE(waitFor([this] { return window->readoutsCurrent(); })) << logText();
    EXPECT_LT(find({0x21, 0x03}, closedAt), sentCount()) << "current again before the values were read";
}

// The filling dialog shows its four outlet valves' rows whole, without scrolling, above its bar, on every
// screen the windows are scaled for (the dialog itself keeps its size).
TEST_F(AbsProcedures, FillingDialogShowsEveryValveRow)
{
    open(35);
    for (const int screen : {800, 1024, 1280}) {
        SCOPED_TRACE(screen);
        ScreenScale::setScreenWidth(float(screen));
        TZapABS d(*window, window.get());
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.showValves({decodetexts::kOn, decodetexts::kOff, decodetexts::kOn, decodetexts::kOff});
        const StringGrid* grid = d.StringGrid4;
        ASSERT_EQ(grid->rowCount(), 4);
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_GE(grid->rowViewportPosition(r), 0) << r;
            EXPECT_LE(grid->rowViewportPosition(r) + grid->rowHeight(r), grid->viewport()->height()) << r;
        }
        EXPECT_LE(grid->geometry().bottom(), d.ProgressBar1->geometry().top());
        EXPECT_EQ(cutGridCells(&d).join(u'\n').toStdString(), "");
    }
}

// The valve rows keep their design size with the dialog, their texts too: the grid looks the same on every
// screen the windows are scaled for.
TEST_F(AbsProcedures, FillingDialogDrawsItsValveRowsAlikeOnEveryScreen)
{
    open(35);
    // The screen stays what it is while the dialog is drawn.
    const auto valvesOn = [this](int screen) {
        ScreenScale::setScreenWidth(float(screen));
        TZapABS d(*window, window.get());
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.showValves({decodetexts::kOn, decodetexts::kOff, decodetexts::kOn, decodetexts::kOff});
        const QImage drawn = d.StringGrid4->grab().toImage();
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
        return drawn;
    };
    const QImage designed = valvesOn(ScreenScale::DesignWidth);
    for (const int screen : {800, 1280}) {
        SCOPED_TRACE(screen);
        EXPECT_TRUE(valvesOn(screen) == designed);
    }
}

// Every text a dialog's state and instruction lines show fits them whole.
TEST_F(AbsProcedures, DialogTextsFitTheirLines)
{
    open(35);
    struct Case
    {
        std::unique_ptr<AbsProcedureDialog> Dialog;
        std::vector<const char*> States;
        std::vector<const char*> Instructions;
    };
    Case cases[] = {
        {std::make_unique<TProkABS>(*window, window.get()),
         {kProcedure, kBleedingCircuit[2], kCircuitDone, kBleedingDone, kBleedingCancelled,
          kCircuitIncomplete},
         {kBleedingInstruction, kPressPedal, kPressNext, kRepeat}},
        {std::make_unique<TZapABS>(*window, window.get()),
         {kProcedure, kFillingRuns, kFillingDone, kFillingIncomplete, kFillingRefused, kFillingCancelled},
         {kFillingInstruction, kRepeat}},
    };
    for (const Case& c : cases) {
        const auto& d = c.Dialog;
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        for (const char* text : c.States) {
            d->Label2->setText(t(text));
            EXPECT_EQ(cutLabels(d.get()).join(u'\n').toStdString(), "");
        }
        for (const char* text : c.Instructions) {
            d->Label3->setText(t(text));
            EXPECT_EQ(cutLabels(d.get()).join(u'\n').toStdString(), "");
        }
        d->reject();
    }
}

// Every way of leaving a running bleeding step stops the routine in the unit and asks for its result once;
// a dialog closes only once the polling thread has stopped the step.
namespace {

enum class Leave { Stop, Close, Esc, DiagnosisStop, LinkLoss, WindowClose };

class AbsLeaving : public AbsProcedures, public ::testing::WithParamInterface<Leave>
{
};

std::string leaveName(const ::testing::TestParamInfo<Leave>& info)
{
    constexpr std::array<const char*, 6> names = {"Stop",          "Close",    "Esc",
                                                  "DiagnosisStop", "LinkLoss", "WindowClose"};
    return names[static_cast<size_t>(info.param)];
}

} // namespace

TEST_P(AbsLeaving, StopsTheRoutineAndAsksItsResultOnce)
{
    connectTo(35);
    sim->setFlag("hold", true, 0x22);
    QPointer<TProkABS> d = bleeding();
    ASSERT_TRUE(d);
    d->BitBtn3->click();
    ASSERT_TRUE(waitFor([this] { return flag("bleeding"); }));
    ASSERT_TRUE(waitForCount(kBleedingResult, 1));
    const size_t from = sentCount();

    switch (GetParam()) {
    case Leave::Stop:
        d->BitBtn3->click();
        break;
    case Leave::Close:
        d->close();
        break;
    case Leave::Esc:
        QTest::keyClick(d, Qt::Key_Escape);
        break;
    case Leave::DiagnosisStop:
        window->SpeedButton2Click();
        break;
    case Leave::LinkLoss:
        sim->control("fault noanswer always");
        break;
    case Leave::WindowClose:
        window.reset();
        break;
    }
    if (GetParam() == Leave::Close || GetParam() == Leave::Esc) {
        EXPECT_TRUE(d->isVisible());
    }
    if (GetParam() == Leave::LinkLoss) {
        ASSERT_TRUE(waitFor([this] { return !window->BitBtn1->isEnabled(); }));
        // Told before the unit is back: the step shows no longer running while the link is away.
        EXPECT_TRUE(waitFor([&] { return d->Label2->text() == t(kBleedingCancelled); }));
        EXPECT_EQ(d->state(), State::Ready);
        EXPECT_FALSE(d->BitBtn3->isEnabled());
        ASSERT_TRUE(waitForCount({0x82}, 1));
        sim->clearFaults();
    }
    ASSERT_TRUE(waitFor([this, from] { return sentThen(kStopAbs81, kBleedingResult, from); }));
    ASSERT_TRUE(waitFor([this] { return !leftOn(sim->unitFlags(0x22)); }));

    const std::vector<Bytes> all = sent();
    const size_t stop = find(kStopAbs81, from);
    ASSERT_LT(stop + 1, all.size());
    EXPECT_EQ(all[stop + 1], kBleedingResult);
    EXPECT_EQ(count(kStopAbs81), 1u);
    switch (GetParam()) {
    case Leave::Stop:
        ASSERT_TRUE(ready(d));
        EXPECT_EQ(d->Label2->text(), t(kBleedingCancelled));
        break;
    case Leave::Close:
    case Leave::Esc:
        ASSERT_TRUE(waitFor([&] { return d.isNull(); }));
        break;
    case Leave::DiagnosisStop:
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        EXPECT_EQ(d->Label2->text(), t(kBleedingCancelled));
        EXPECT_FALSE(d->BitBtn3->isEnabled());
        [[fallthrough]];
    case Leave::WindowClose:
        EXPECT_EQ(sent().back(), (Bytes{0x82}));
        EXPECT_EQ(sent().at(sent().size() - 2), (Bytes{0x20}));
        break;
    case Leave::LinkLoss:
        EXPECT_LT(stop, find({0x82}, from));
        ASSERT_TRUE(waitFor([&] { return d->Label2->text() == t(kBleedingCancelled); }));
        EXPECT_EQ(d->state(), State::Ready);
        EXPECT_TRUE(waitFor([this] { return window->BitBtn1->isEnabled(); }));
        EXPECT_TRUE(waitForCount({0x10, 0x83}, 2));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, AbsLeaving,
                         ::testing::Values(Leave::Stop, Leave::Close, Leave::Esc, Leave::DiagnosisStop,
                                           Leave::LinkLoss, Leave::WindowClose),
                         leaveName);

namespace {

// A step with an adapter, and the way the user leaves it.
struct StepCase
{
    bool Bleeding;
    SimMode Adapter;
    Leave Way;
};

std::string stepCaseName(const StepCase& c)
{
    return std::string(c.Bleeding ? "bleeding " : "filling ") +
           (c.Adapter == SimMode::KLine ? "K-Line " : "ELM327 ") + leaveName({c.Way, 0});
}

} // namespace

// The adapter pulled out during a step, its link box answered: "Стоп", Esc and the close box end the step
// and the dialog at once, though the thread cannot confirm the stop, and nothing keeps the user from the
// window. Once the adapter is back, the stop goes out first in the session opened again, once the
// identification has named the unit, and the dialog can start again. Both procedures and every way of
// leaving, with each adapter.
TEST_F(AbsProcedures, PulledAdapterNeverLocksTheDialog)
{
    const StepCase cases[] = {
        {true, SimMode::KLine, Leave::Stop},  {false, SimMode::KLine, Leave::Esc},
        {true, SimMode::KLine, Leave::Close}, {false, SimMode::Elm327, Leave::Stop},
        {true, SimMode::Elm327, Leave::Esc},  {false, SimMode::Elm327, Leave::Close},
    };
    const std::string path = folder.filePath(QStringLiteral("ttyADAPTER")).toStdString();
    for (const StepCase& c : cases) {
        SCOPED_TRACE(stepCaseName(c));
        QPointer<AbsProcedureDialog> d;
        ASSERT_NO_FATAL_FAILURE(runHeldStep(c.Bleeding, c.Adapter, path, d));
        const Bytes result = c.Bleeding ? kBleedingResult : kFillingResult;
        ASSERT_TRUE(waitForCount(result, 1));
        const int boxes = linkBoxes;
        sim->control("fault close");
        ASSERT_TRUE(waitFor([&] { return linkBoxes > boxes; }));

        switch (c.Way) {
        case Leave::Stop:
            d->BitBtn3->click();
            ASSERT_TRUE(waitFor(
                [&] { return d->Label2->text() == t(c.Bleeding ? kBleedingCancelled : kFillingCancelled); },
                testtime::kLongMs));
            EXPECT_EQ(d->BitBtn3->text(), t(kStart));
            break;
        case Leave::Esc:
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        default:
            d->close();
            break;
        }
        if (c.Way != Leave::Stop) {
            ASSERT_TRUE(waitFor([&] { return !d || !d->isVisible(); }, testtime::kLongMs));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
        EXPECT_TRUE(window->diagnosisRunning());

        sim->stop();
        std::string error;
        ASSERT_TRUE(sim->start(&error)) << error;
        const Bytes session{0x10, 0x83};
        const Bytes stop{0x31, 0xFB, static_cast<uint8_t>(c.Bleeding ? 0x02 : 0x01), 0x00};
        ASSERT_TRUE(waitFor([&] { return sentThen(stop, result, find(session)); })) << logText();
        const std::vector<Bytes> all = sent();
        const size_t opened = find(session);
        ASSERT_LT(opened + 3, all.size());
        EXPECT_EQ(all[opened + 1], (Bytes{0x1A, 0x80}));
        EXPECT_EQ(all[opened + 2], stop);
        EXPECT_EQ(all[opened + 3], result);
        if (d) {
            EXPECT_TRUE(waitFor([&] { return d->BitBtn3->isEnabled(); }));
            EXPECT_EQ(d->state(), State::Ready);
            d->reject();
        }
        window.reset();
        sim->stop();
    }
}

// The adapter pulled out during a step, its link box left open: the thread takes the loss only once the box
// is closed, yet the dialog says at once, under the box, that the step was cancelled, and asks no pedal
// work any more. Both procedures with each adapter.
TEST_F(AbsProcedures, StepCutByAPulledAdapterIsCancelledUnderTheOpenLinkBox)
{
    const std::string path = folder.filePath(QStringLiteral("ttyADAPTER")).toStdString();
    for (const bool bleeding : {true, false})
        for (const SimMode adapter : {SimMode::KLine, SimMode::Elm327}) {
            SCOPED_TRACE(stepCaseName({bleeding, adapter, Leave::LinkLoss}));
            HeldLinkBox box;
            QPointer<AbsProcedureDialog> d;
            ASSERT_NO_FATAL_FAILURE(runHeldStep(bleeding, adapter, path, d));
            ASSERT_TRUE(waitForCount(bleeding ? kBleedingResult : kFillingResult, 1));
            ASSERT_NE(d->Label2->text(), t(bleeding ? kBleedingCancelled : kFillingCancelled));
            sim->control("fault close");
            ASSERT_TRUE(waitFor([] { return HeldLinkBox::open(); }));

            const QString cancelled = t(bleeding ? kBleedingCancelled : kFillingCancelled);
            EXPECT_TRUE(waitFor([&] { return d->Label2->text() == cancelled; }, testtime::kLongMs))
                << d->Label2->text().toStdString() << " / " << d->Label3->text().toStdString();
            EXPECT_NE(d->Label3->text(), t(kPressPedal));
            EXPECT_EQ(d->BitBtn3->text(), t(kStart));
            EXPECT_TRUE(HeldLinkBox::open()) << "said only once the box was closed";

            box.close();
            d->reject();
            window.reset();
            sim->stop();
        }
}

// The unit falls silent during a step: once it has missed its answers (with the ELM327 before its link is
// given up), "Стоп" and Esc end the step in the dialog at once instead of waiting for a stop the unit does
// not hear. The stop goes out again until the unit answers it, also after the dialog has closed.
TEST_F(AbsProcedures, SilentUnitNeverHoldsTheDialog)
{
    const StepCase cases[] = {
        {true, SimMode::KLine, Leave::Stop},
        {false, SimMode::KLine, Leave::Esc},
        {false, SimMode::Elm327, Leave::Stop},
        {true, SimMode::Elm327, Leave::Esc},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(stepCaseName(c));
        QPointer<AbsProcedureDialog> d;
        ASSERT_NO_FATAL_FAILURE(runHeldStep(c.Bleeding, c.Adapter, {}, d));
        sim->control("fault noanswer always");
        ASSERT_TRUE(waitFor([&] { return !window->unitAnswering(); })) << logText();

        if (c.Way == Leave::Stop) {
            d->BitBtn3->click();
            EXPECT_EQ(d->Label2->text(), t(c.Bleeding ? kBleedingCancelled : kFillingCancelled));
        } else {
            QTest::keyClick(d, Qt::Key_Escape);
            EXPECT_TRUE(!d || !d->isVisible());
        }

        const Bytes stop{0x31, 0xFB, static_cast<uint8_t>(c.Bleeding ? 0x02 : 0x01), 0x00};
        ASSERT_TRUE(waitForCount(stop, 1)) << logText();
        const size_t silentFrom = find(stop) + 1;
        sim->clearFaults();
        ASSERT_TRUE(waitFor([&] { return sentFrom(stop, silentFrom); }))
            << "the stop went out only into the silence";
        ASSERT_TRUE(morePasses(3));
        const size_t stops = count(stop);
        ASSERT_TRUE(morePasses(3));
        EXPECT_EQ(count(stop), stops) << "heard, and still sent again";
        EXPECT_FALSE(leftOn(sim->unitFlags(0x22)));
        if (d) {
            EXPECT_TRUE(waitFor([&] { return d->state() == State::Ready && d->BitBtn3->isEnabled(); }));
            d->reject();
        }
        window.reset();
        sim->stop();
    }
}

// A double or triple click on "Далее" or "Старт" is one click: the step starts and runs; it is not stopped at
// once (which would also take the bleeding back to its first circuit) by a click landing on the "Стоп" the
// button has just become. The clicks come at once; the window takes each within the hold, which is sized, as
// the suite's other bounds are, for a build that runs the program slower.
TEST_F(AbsProcedures, QuickClicksAreOneClick)
{
    const DoubleClickInterval interval(
        testtime::scaled(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    struct Case
    {
        bool bleedingNext;
        bool triple;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(c.bleedingNext ? "bleeding, Далее" : "filling, Старт");
        SCOPED_TRACE(c.triple ? "triple click" : "double click");
        connectTo(35);
        AbsProcedureDialog* d = c.bleedingNext ? static_cast<AbsProcedureDialog*>(bleeding()) : filling();
        ASSERT_TRUE(d);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        if (c.bleedingNext) {
            d->BitBtn3->click();
            ASSERT_TRUE(waitFor([d] { return d->BitBtn3->text() == t(kNext); }));
        }
        // "Далее" has just taken the place of "Стоп": the user's clicks are for it once it takes clicks.
        QSignalSpy holdEnded(d->buttonRole(), &RoleChangeGuard::holdEnded);
        if (d->buttonRole()->holding()) {
            ASSERT_TRUE(holdEnded.wait(testtime::kLongMs));
        }
        sim->setFlag("hold", true, 0x22);
        const Bytes result = c.bleedingNext ? kBleedingResult : kFillingResult;
        const size_t results = count(result);
        const QPoint at = d->BitBtn3->geometry().center();
        QTest::mouseDClick(d->windowHandle(), Qt::LeftButton, {}, at);
        if (c.triple)
            QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(d->state(), State::Running);
        ASSERT_TRUE(waitForCount(result, results + 2));
        EXPECT_EQ(d->state(), State::Running);
        EXPECT_EQ(d->BitBtn3->text(), t(kStop));
        EXPECT_TRUE(flag(c.bleedingNext ? "bleeding" : "filling"));
        const std::vector<Bytes> all = sent();
        EXPECT_FALSE(std::any_of(all.begin(), all.end(), [](const Bytes& b) {
            return b.size() == 4 && b[0] == 0x31 && b[1] == 0xFB && b[3] == 0x00;
        }));
        if (c.bleedingNext) {
            EXPECT_EQ(count(bleedingStart(2, 4)), 1u);
            EXPECT_TRUE(waitFor([d] { return d->Label2->text() == t(kBleedingCircuit[1]); }))
                << d->Label2->text().toStdString();
        }
        closeCase(d);
    }
}

// A triple click on "Далее" at the user's pace, 250 ms between its clicks: the series lasts half a second,
// yet each click follows the one before within the system's double-click interval. It is one click: the next
// circuit's bleeding starts and runs.
TEST_F(AbsProcedures, TripleClickAtTheUsersPaceIsOneClick)
{
    const DoubleClickInterval interval(testtime::scaled(1000));
    connectTo(35);
    TProkABS* d = bleeding();
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    d->BitBtn3->click();
    ASSERT_TRUE(waitFor([d] { return d->BitBtn3->text() == t(kNext); }));
    QSignalSpy holdEnded(d->buttonRole(), &RoleChangeGuard::holdEnded);
    if (d->buttonRole()->holding()) {
        ASSERT_TRUE(holdEnded.wait(testtime::kLongMs));
    }
    sim->setFlag("hold", true, 0x22);
    const size_t results = count(kBleedingResult);
    const QPoint at = d->BitBtn3->geometry().center();
    // The waits are the user's, between his clicks.
    for (int click = 0; click < 3; ++click) {
        if (click > 0)
            QTest::qWait(250);
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(d->state(), State::Running);
    ASSERT_TRUE(waitForCount(kBleedingResult, results + 2));
    EXPECT_EQ(d->state(), State::Running);
    EXPECT_EQ(d->BitBtn3->text(), t(kStop));
    EXPECT_TRUE(flag("bleeding"));
    EXPECT_EQ(count(bleedingStart(2, 4)), 1u);
    EXPECT_EQ(count(kStopAbs81), 0u) << "a click of the series stopped the step";
    closeCase(d);
}
