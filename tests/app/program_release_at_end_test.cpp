// The program ended with an output's release still due (the unit went silent, the diagnosis was stopped), as
// a process of its own against the simulator: at its end the release goes out once more, over the port and
// adapter it was due over; what the unit still did not take is said, in a box when the program is closed
// from its window, in the unit's log when a signal ends it.
#include "app/Program.h"
#include "catalogue/CatalogueHooks.h"
#include "engine/TECU.h"
#include "frame/ReleaseTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "sim/Fault.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/SimLink.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kChildVariable = "QUILLMAR_TEST_RELEASING_PROGRAM";
constexpr uint8_t kEngine = 0x10;
const Bytes kInjectorOn{0x30, 0x01, 0x06, 0x01};
const Bytes kInjectorOff{0x30, 0x01, 0x00};
constexpr int kStepMs = 60000;

// The steps between the test and its child, as files in the program folder.
constexpr const char* kSilentFile = "/unit-silent"; // the test made the unit silent
constexpr const char* kStoppedFile = "/stopped";    // the child stopped its diagnosis
constexpr const char* kCloseFile = "/close";        // the child is to close its main window

QString inFolder(const std::string& folder, const char* name)
{
    return QString::fromStdString(folder) + QLatin1String(name);
}

bool fileThere(const QString& path)
{
    return QFile::exists(path);
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// The program of the child process: the January injector switched on, the diagnosis stopped once the unit is
// silent, then the event loop until the program ends, its main window closed when the test asks. Skipped
// unless started by the tests below.
TEST(ReleasingProgram, LeavesAReleaseDueUntilItEnds)
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "runs only as the child of ProgramReleaseAtEnd";
    const std::string folder = qEnvironmentVariable("QUILLMAR_HOME").toStdString();
    Program program;
    Live().AutoStart = false;
    Live().KLineAdapter = true;
    Live().KLinePortIndex = 1;
    Live().RequestInterval = 100;
    COMPortFunc.GuardMs = 1000;
    Hub().Options.AdapterKind = akKLine;
    Hub().UnitType = 8;
    Catalogue().setUpUnit();
    ECU->SpeedButton1Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->unitConnected(); }, 20000));
    ECU->ui.ComboBox1->setCurrentIndex(0);
    ECU->ui.Button1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileThere(inFolder(folder, kSilentFile)); }, kStepMs));
    ECU->SpeedButton2Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !ECU->diagnosisRunning(); }, kStepMs));
    // Another adapter chosen since: the release still goes where it was due.
    Live().KLineAdapter = false;
    Live().ElmPortIndex = 2;
    touch(inFolder(folder, kStoppedFile));
    QTimer closeWhenAsked;
    QObject::connect(&closeWhenAsked, &QTimer::timeout, [&] {
        if (fileThere(inFolder(folder, kCloseFile))) {
            closeWhenAsked.stop();
            program.mainForm().close();
        }
    });
    closeWhenAsked.start(20);
    childprogram::BoxWatch boxWatch;
    QApplication::exec();
}

class ProgramReleaseAtEnd : public ::testing::Test
{
  protected:
    ProgramFolder folder;
    std::unique_ptr<Simulator> sim;
    QProcess program;
    size_t stoppedAt = 0;  // the requests the unit had received when the diagnosis had stopped
    std::string logAtStop; // the unit's log then

    std::string log() const { return folder.read(QStringLiteral("LOG/ecu.log")); }

    static bool switchedOn(const std::vector<SimRequest>& all)
    {
        for (const SimRequest& request : all)
            if (request.unit == kEngine && request.payload == kInjectorOn && request.answered)
                return true;
        return false;
    }

    // The injector on, the unit silent, the diagnosis stopped: its release is still due.
    void leaveTheReleaseDue()
    {
        ASSERT_TRUE(folder.valid());
        SimOptions options;
        options.mode = SimMode::KLine;
        sim = simlink::running(options, "january51.txt", /*fromFile=*/true);
        ASSERT_TRUE(sim);
        ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));
        childprogram::start(program, "ReleasingProgram.LeavesAReleaseDueUntilItEnds", folder.path(),
                            {{QString::fromLatin1(kChildVariable), QStringLiteral("1")}});
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_NO_FATAL_FAILURE(awaitOrKill([&] { return switchedOn(sim->requests()); }, "no switch-on"));
        FaultDef silence;
        silence.count = -1;
        sim->setFault(silence);
        touch(inFolder(folder.path(), kSilentFile));
        ASSERT_NO_FATAL_FAILURE(
            awaitOrKill([&] { return fileThere(inFolder(folder.path(), kStoppedFile)); }, "never stopped"));
        stoppedAt = sim->requests().size();
        logAtStop = log();
    }

    template <typename Condition> void awaitOrKill(Condition condition, const char* what)
    {
        const bool met = QTest::qWaitFor(condition, kStepMs);
        if (!met)
            program.kill();
        ASSERT_TRUE(met) << what;
    }

    void awaitTheEnd()
    {
        const bool exited = program.waitForFinished(kStepMs);
        if (!exited)
            program.kill();
        ASSERT_TRUE(exited) << "the program did not end; box: "
                            << childprogram::boxShown(folder.path()).toStdString();
        EXPECT_EQ(program.exitCode(), 0);
    }

    // The release went out after the stop (and the unit answered it, or not).
    std::optional<SimRequest> releaseAfterTheStop() const
    {
        const std::vector<SimRequest> all = sim->requests();
        for (size_t i = stoppedAt; i < all.size(); ++i)
            if (all[i].unit == kEngine && all[i].payload == kInjectorOff)
                return all[i];
        return std::nullopt;
    }
};

TEST_F(ProgramReleaseAtEnd, TheUnitHeardAgainTakesTheReleaseAndNothingIsSaid)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(leaveTheReleaseDue());
    sim->clearFaults();
    touch(inFolder(folder.path(), kCloseFile));
    ASSERT_NO_FATAL_FAILURE(awaitTheEnd());
    const std::optional<SimRequest> release = releaseAfterTheStop();
    ASSERT_TRUE(release.has_value()) << "the release was not sent at the end";
    EXPECT_TRUE(release->answered);
    EXPECT_TRUE(childprogram::boxShown(folder.path()).isEmpty());
    EXPECT_EQ(log().find(releasetexts::kOutputMayBeOn, logAtStop.size()), std::string::npos);
    sim->stop();
}

TEST_F(ProgramReleaseAtEnd, ClosedFromItsWindowWithTheUnitSilentABoxSaysTheOutputMayBeOn)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(leaveTheReleaseDue());
    touch(inFolder(folder.path(), kCloseFile));
    const QString caption = t(releasetexts::kReleaseRefusedCaption);
    ASSERT_NO_FATAL_FAILURE(
        awaitOrKill([&] { return childprogram::boxShown(folder.path()) == caption; }, "no box came up"));
    // The unit was woken for the release (it stayed silent).
    const std::vector<SimRequest> all = sim->requests();
    EXPECT_GT(all.size(), stoppedAt) << "nothing was tried at the end";
    program.kill();
    program.waitForFinished(10000);
    sim->stop();
}

TEST_F(ProgramReleaseAtEnd, EndedBySignalWithTheUnitSilentTheLogSaysTheOutputMayBeOn)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(leaveTheReleaseDue());
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_NO_FATAL_FAILURE(awaitTheEnd());
    const std::string after = log();
    ASSERT_GT(after.size(), logAtStop.size()) << "nothing was logged at the end";
    EXPECT_NE(after.find(releasetexts::kOutputMayBeOn, logAtStop.size()), std::string::npos)
        << after.substr(logAtStop.size());
    EXPECT_TRUE(childprogram::boxShown(folder.path()).isEmpty());
    sim->stop();
}
