// The program ended from outside by SIGTERM, SIGHUP or SIGINT, as a process of its own against the simulator:
// the diagnosis running in it ends as closing its window does (the output it switched on is switched off,
// then the session is closed), and the program exits by itself.
#include "app/Program.h"
#include "catalogue/CatalogueHooks.h"
#include "engine/TECU.h"
#include "frame/FrameTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"
#include "units/body/priora_electropackage/TEPPriora.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kChildVariable = "QUILLMAR_TEST_SIGNALLED_PROGRAM";
// Set: once the output is on, the window's "Сохранить лог" opens its file dialog, which nobody answers.
constexpr const char* kLogDialogVariable = "QUILLMAR_TEST_SIGNALLED_LOG_DIALOG";

// A diagnosis with an output on: the unit, its scenario, how the running program switches the output on,
// and what the unit receives for it.
struct Diagnosis
{
    const char* name;
    int unitType;
    const char* scenario;
    std::function<DiagnosisWindow*()> window;
    std::function<void()> switchOn; // once the unit is connected
    uint8_t address;
    Bytes on;
    Bytes off;
};

const std::vector<Diagnosis>& diagnoses()
{
    static const std::vector<Diagnosis> all = {
        {"PrioraSiren",
         ucEpPriora,
         "priora_ep.txt",
         [] { return EPPriora; },
         [] {
             EPPriora->ui.PageControl->setCurrentIndex(1);
             EPPriora->ComboBox6->setCurrentIndex(9);
             EPPriora->Button14->click();
         },
         0x41,
         {0x31, 0x02, 0x02, 0x20},
         {0x32, 0x02}},
        {"JanuaryInjector",
         8,
         "january51.txt",
         [] { return ECU; },
         [] {
             ECU->ui.ComboBox1->setCurrentIndex(0);
             ECU->ui.Button1->click();
         },
         0x10,
         {0x30, 0x01, 0x06, 0x01},
         {0x30, 0x01, 0x00}},
    };
    return all;
}

using Case = childprogram::SignalCase<Diagnosis>;

} // namespace

// The program of the child process: its diagnosis started with the output on, then the event loop until the
// program ends. Skipped unless started by the test below.
TEST(SignalledProgram, RunsItsDiagnosisUntilItEnds)
{
    const Diagnosis* diagnosis = childprogram::itemToRun(diagnoses(), kChildVariable);
    if (!diagnosis)
        GTEST_SKIP() << "runs only as the child of ProgramSignals";
    Program program;
    Live().AutoStart = false;
    Live().KLineAdapter = true;
    Live().KLinePortIndex = 1;
    Live().RequestInterval = 100;
    Hub().Options.AdapterKind = akKLine;
    Hub().UnitType = diagnosis->unitType;
    Catalogue().setUpUnit();
    DiagnosisWindow* window = diagnosis->window();
    ASSERT_NE(window, nullptr);
    window->SpeedButton1Click();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->unitAskable(); }, testtime::scaled(20000)));
    diagnosis->switchOn();
    if (qEnvironmentVariableIsSet(kLogDialogVariable))
        QTimer::singleShot(0, window, [window] { window->SpeedButton3Click(); });
    // Tells the test once a box is on show (the link's box when the adapter is pulled, the file dialog).
    childprogram::BoxWatch boxWatch;
    QApplication::exec();
}

class ProgramSignals : public ::testing::TestWithParam<Case>
{
  protected:
    ProgramFolder folder;
    std::unique_ptr<Simulator> sim;
    QProcess program;

    const Diagnosis& diagnosis() const { return *GetParam().item; }

    // The position of the switch-on the unit answered, when there is one.
    std::optional<size_t> switchedOn(const std::vector<SimRequest>& all) const
    {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].unit == diagnosis().address && all[i].payload == diagnosis().on && all[i].answered)
                return i;
        return std::nullopt;
    }

    // The program started as a process of its own, its diagnosis polling with the output on.
    void startWithTheOutputOn(std::vector<std::pair<QString, QString>> variables = {})
    {
        ASSERT_TRUE(folder.valid());
        SimOptions options;
        options.mode = SimMode::KLine;
        sim = simlink::running(options, diagnosis().scenario, /*fromFile=*/true);
        ASSERT_TRUE(sim);
        ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));

        variables.push_back(childprogram::runs(kChildVariable, diagnosis()));
        childprogram::start(program, "SignalledProgram.RunsItsDiagnosisUntilItEnds", folder.path(),
                            variables);
        ASSERT_TRUE(program.waitForStarted(testtime::kLongMs));
        ASSERT_TRUE(childprogram::awaitOrKill(
            program, [&] { return switchedOn(sim->requests()).has_value(); }, testtime::scaled(30000)))
            << "the output was never switched on";
        // A polling request after the switch-on: the program is back in its event loop.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::vector<SimRequest> all = sim->requests();
                return all.size() > *switchedOn(all) + 1;
            },
            testtime::kLongMs));
    }

    // The output switched off after it was switched on, then the session closed.
    void expectTheOutputOffThenTheSessionClosed() const
    {
        const std::vector<SimRequest> all = sim->requests();
        const size_t from = *switchedOn(all);
        std::optional<size_t> off;
        for (size_t i = from + 1; i < all.size() && !off; ++i)
            if (all[i].unit == diagnosis().address && all[i].payload == diagnosis().off)
                off = i;
        ASSERT_TRUE(off.has_value()) << "the output was left on";
        EXPECT_EQ(all.back().payload, Bytes{0x82}) << "the session was not closed";
        EXPECT_LT(*off, all.size() - 1);
    }
};

TEST_P(ProgramSignals, EndTheDiagnosisAsItsWindowsCloseThenTheProgram)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(startWithTheOutputOn());
    ASSERT_NO_FATAL_FAILURE(childprogram::signalAndAwaitTheEnd(program, GetParam().signal));
    expectTheOutputOffThenTheSessionClosed();
    sim->stop();
}

// A dialog of the unit window waits for an answer: the signal closes it as its close box would, then ends the
// diagnosis and the program.
TEST_P(ProgramSignals, EndAlsoWhileADialogOfTheUnitWindowIsOpen)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(startWithTheOutputOn({{QString::fromLatin1(kLogDialogVariable), "1"}}));
    const QString title = QString::fromUtf8(frametexts::kSaveLogTitle);
    ASSERT_TRUE(childprogram::awaitOrKill(
        program, [&] { return childprogram::boxShown(folder.path()) == title; }, testtime::scaled(20000)))
        << "the file dialog did not come up";
    ASSERT_NO_FATAL_FAILURE(childprogram::signalAndAwaitTheEnd(program, GetParam().signal));
    expectTheOutputOffThenTheSessionClosed();
    sim->stop();
}

// The adapter pulled out: the link's box is on show, and nobody answers it. The signal still ends the
// diagnosis and the program.
TEST_P(ProgramSignals, EndAlsoWhileTheLinkBoxWaitsForAnAnswer)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(startWithTheOutputOn());
    sim->stop();
    ASSERT_TRUE(childprogram::awaitOrKill(
        program, [&] { return !childprogram::boxShown(folder.path()).isEmpty(); }, testtime::scaled(20000)))
        << "no box came up";
    ASSERT_NO_FATAL_FAILURE(childprogram::signalAndAwaitTheEnd(program, GetParam().signal));
}

INSTANTIATE_TEST_SUITE_P(UnitAndEngine, ProgramSignals,
                         ::testing::Values(Case{&diagnoses()[0], SIGTERM, "SIGTERM"},
                                           Case{&diagnoses()[1], SIGTERM, "SIGTERM"},
                                           Case{&diagnoses()[0], SIGHUP, "SIGHUP"},
                                           Case{&diagnoses()[1], SIGINT, "SIGINT"}),
                         childprogram::caseName<Diagnosis>);
