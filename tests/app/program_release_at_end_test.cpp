// The program ended with an output's release still due (the unit went silent, the diagnosis was stopped), as
// a process of its own against the simulator: at its end the release goes out once more, over the port and
// adapter it was due over, with either adapter, on the port chosen or on the one a port search found, and
// only to the unit it is due to; what the unit still did not take is said, in a box when the program is
// closed from its window, in the unit's log when a signal ends it, by the window's caption and the item of
// its actuator list.
#include "app/Program.h"
#include "catalogue/CatalogueHooks.h"
#include "catalogue/EngineProfileJanuary.h"
#include "catalogue/EngineUnitNames.h"
#include "engine/TECU.h"
#include "frame/HexText.h"
#include "frame/ReleaseTexts.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "platform/QtText.h"
#include "sim/Fault.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kChildVariable = "QUILLMAR_TEST_RELEASING_PROGRAM";
constexpr const char* kAdapterVariable = "QUILLMAR_TEST_RELEASING_ADAPTER"; // "elm" or "kline"
constexpr const char* kPortVariable = "QUILLMAR_TEST_RELEASING_PORT";       // the port item, 0 for AUTO
constexpr uint8_t kEngine = 0x10;
constexpr int kJanuary51E2 = 8;
const Bytes kInjectorOn{0x30, 0x01, 0x06, 0x01};
const Bytes kInjectorOff{0x30, 0x01, 0x00};
constexpr int kStepMs = testtime::scaled(60000);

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
    const bool kLine = qEnvironmentVariable(kAdapterVariable) != QLatin1String("elm");
    const int port = qEnvironmentVariableIntValue(kPortVariable);
    Program program;
    Live().AutoStart = false;
    Live().KLineAdapter = kLine;
    Live().KLinePortIndex = port;
    Live().ElmPortIndex = port;
    Live().RequestInterval = 100;
    COMPortFunc.GuardMs = 1000;
    Hub().Options.AdapterKind = kLine ? akKLine : akElm327;
    Hub().UnitType = kJanuary51E2;
    Catalogue().setUpUnit();
    ECU->SpeedButton1Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->unitConnected(); }, testtime::scaled(20000)));
    ECU->ui.ComboBox1->setCurrentIndex(0);
    ECU->ui.Button1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileThere(inFolder(folder, kSilentFile)); }, kStepMs));
    ECU->SpeedButton2Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !ECU->diagnosisRunning(); }, kStepMs));
    // The other adapter chosen since, on another port: the release still goes where it was due.
    Live().KLineAdapter = !kLine;
    (kLine ? Live().ElmPortIndex : Live().KLinePortIndex) = 2;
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

// Where the diagnosis ran: the adapter, and the port chosen (0: AUTO, found by a search).
struct EndPlace
{
    SimMode Mode;
    int Port;
};

class ProgramReleaseAtEnd : public ::testing::TestWithParam<EndPlace>
{
  protected:
    ProgramFolder folder;
    std::unique_ptr<Simulator> sim;
    QProcess program;
    size_t stoppedAt = 0;      // the requests the unit had received when the diagnosis had stopped
    size_t commandsAtStop = 0; // the ELM327 commands the simulator had received then
    std::string logAtStop;     // the unit's log then

    std::string log() const { return folder.read(QStringLiteral("LOG/ecu.log")); }

    // What the end says of the unit: the January window's caption, then the first item of its actuator
    // list, which the child switched on, with its hand-back in brackets.
    std::string injectorLeftOn() const
    {
        EngineProfileState profile;
        EngineData data;
        januaryprofile::apply(kJanuary51E2, folder.path(), profile, data);
        const std::string& actuators = profile.ActuatorListText;
        const QString caption = QString::fromUtf8(std::string(engineUnitNames(kJanuary51E2)->Caption));
        return caption.trimmed().toStdString() + ": " + actuators.substr(0, actuators.find('\n')) + " (" +
               hexText(kInjectorOff) + ")";
    }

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
        options.mode = GetParam().Mode;
        sim = simlink::running(options, "january51.txt", /*fromFile=*/true);
        ASSERT_TRUE(sim);
        // A search finds the simulator alone, on COM1.
        folder.mapOthersAbsent();
        ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));
        const bool elm = GetParam().Mode == SimMode::Elm327;
        childprogram::start(program, "ReleasingProgram.LeavesAReleaseDueUntilItEnds", folder.path(),
                            {{QString::fromLatin1(kChildVariable), QStringLiteral("1")},
                             {QString::fromLatin1(kAdapterVariable), QLatin1String(elm ? "elm" : "kline")},
                             {QString::fromLatin1(kPortVariable), QString::number(GetParam().Port)}});
        ASSERT_TRUE(program.waitForStarted(testtime::kLongMs));
        ASSERT_NO_FATAL_FAILURE(awaitOrKill([&] { return switchedOn(sim->requests()); }, "no switch-on"));
        FaultDef silence;
        silence.count = -1;
        sim->setFault(silence);
        touch(inFolder(folder.path(), kSilentFile));
        ASSERT_NO_FATAL_FAILURE(
            awaitOrKill([&] { return fileThere(inFolder(folder.path(), kStoppedFile)); }, "never stopped"));
        stoppedAt = sim->requests().size();
        commandsAtStop = sim->commands().size();
        logAtStop = log();
    }

    // Another unit behind the adapter, on the same device, in place of the one there.
    void replaceUnit(const char* scenario)
    {
        SimOptions options;
        options.mode = GetParam().Mode;
        options.linkPath = sim->devicePath();
        sim->stop();
        sim = simlink::running(options, scenario, /*fromFile=*/true);
        ASSERT_TRUE(sim);
        stoppedAt = 0;
        commandsAtStop = 0;
    }

    bool asked(const Bytes& payload) const
    {
        const std::vector<SimRequest> all = sim->requests();
        return std::any_of(all.begin(), all.end(), [&](const SimRequest& r) { return r.payload == payload; });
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

    // The engine was woken again after the stop (it may have stayed silent): the K-Line adapter's wake-up
    // requests, or the ELM327's header set to it and its wake-up command.
    bool wokenAfterTheStop() const
    {
        const std::vector<SimRequest> all = sim->requests();
        for (size_t i = stoppedAt; i < all.size(); ++i)
            if (all[i].unit == kEngine)
                return true;
        const std::vector<std::string> commands = sim->commands();
        const auto header =
            std::find(commands.begin() + static_cast<long>(commandsAtStop), commands.end(), "ATSH8110F1");
        return std::find(header, commands.end(), "ATFI") != commands.end();
    }

    // The last request the engine received after the stop: StopCommunication, when the end closed the
    // session it opened.
    std::optional<Bytes> lastAfterTheStop() const
    {
        const std::vector<SimRequest> all = sim->requests();
        for (size_t i = all.size(); i > stoppedAt; --i)
            if (all[i - 1].unit == kEngine)
                return all[i - 1].payload;
        return std::nullopt;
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

TEST_P(ProgramReleaseAtEnd, TheUnitHeardAgainTakesTheReleaseAndNothingIsSaid)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(leaveTheReleaseDue());
    sim->clearFaults();
    touch(inFolder(folder.path(), kCloseFile));
    ASSERT_NO_FATAL_FAILURE(awaitTheEnd());
    const std::optional<SimRequest> release = releaseAfterTheStop();
    ASSERT_TRUE(release.has_value()) << "the release was not sent at the end";
    EXPECT_TRUE(release->answered);
    // The unit is left as it was found: the session the end opened for the release is closed.
    EXPECT_EQ(lastAfterTheStop(), Bytes{0x82});
    EXPECT_TRUE(childprogram::boxShown(folder.path()).isEmpty());
    EXPECT_EQ(log().find(releasetexts::kOutputMayBeOn, logAtStop.size()), std::string::npos);
    sim->stop();
}

TEST_P(ProgramReleaseAtEnd, ClosedFromItsWindowWithTheUnitSilentABoxSaysTheOutputMayBeOn)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(leaveTheReleaseDue());
    touch(inFolder(folder.path(), kCloseFile));
    const QString caption = t(releasetexts::kReleaseRefusedCaption);
    ASSERT_NO_FATAL_FAILURE(
        awaitOrKill([&] { return childprogram::boxShown(folder.path()) == caption; }, "no box came up"));
    EXPECT_EQ(childprogram::boxText(folder.path()).toStdString(),
              std::string(releasetexts::kOutputMayBeOn) + "\n" + injectorLeftOn());
    // Seen at once: nothing on top of it (the window's short message of the try is gone), and it has the
    // focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return childprogram::boxActive(folder.path()); }, kStepMs))
        << "the box is not the active window";
    EXPECT_EQ(childprogram::boxCoveredBy(folder.path()).toStdString(), "");
    // The unit was woken for the release (it stayed silent).
    EXPECT_TRUE(wokenAfterTheStop()) << "the unit was not woken at the end; logged since the stop:\n"
                                     << log().substr(logAtStop.size());
    program.kill();
    program.waitForFinished(10000);
    sim->stop();
}

// A Mikas 11 put behind the adapter after the stop is identified and gets nothing of the January's release;
// the box says that the output may still be on.
TEST_P(ProgramReleaseAtEnd, AnotherEngineUnitBehindTheAdapterGetsNoRelease)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(leaveTheReleaseDue());
    ASSERT_NO_FATAL_FAILURE(replaceUnit("mikas11.txt"));
    touch(inFolder(folder.path(), kCloseFile));
    const QString caption = t(releasetexts::kReleaseRefusedCaption);
    ASSERT_NO_FATAL_FAILURE(
        awaitOrKill([&] { return childprogram::boxShown(folder.path()) == caption; }, "no box came up"));
    EXPECT_FALSE(releaseAfterTheStop().has_value()) << "the release went to another unit";
    EXPECT_TRUE(asked({0x1A, 0x80})) << "the unit behind the adapter was not identified";
    EXPECT_EQ(lastAfterTheStop(), Bytes{0x82}) << "the session opened for the identification was left open";
    program.kill();
    program.waitForFinished(10000);
    sim->stop();
}

TEST_P(ProgramReleaseAtEnd, EndedBySignalWithTheUnitSilentTheLogSaysTheOutputMayBeOn)
{
    SKIP_UNDER_TSAN();
    ASSERT_NO_FATAL_FAILURE(leaveTheReleaseDue());
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_NO_FATAL_FAILURE(awaitTheEnd());
    const std::string after = log();
    EXPECT_TRUE(wokenAfterTheStop()) << "the unit was not woken at the end; logged since the stop:\n"
                                     << after.substr(logAtStop.size());
    ASSERT_GT(after.size(), logAtStop.size()) << "nothing was logged at the end";
    EXPECT_NE(after.find(std::string(releasetexts::kOutputMayBeOn) + "\n" + injectorLeftOn() + "\n",
                         logAtStop.size()),
              std::string::npos)
        << after.substr(logAtStop.size());
    EXPECT_TRUE(childprogram::boxShown(folder.path()).isEmpty());
    sim->stop();
}

INSTANTIATE_TEST_SUITE_P(Places, ProgramReleaseAtEnd,
                         ::testing::Values(EndPlace{SimMode::KLine, 1}, EndPlace{SimMode::Elm327, 1},
                                           EndPlace{SimMode::KLine, 0}, EndPlace{SimMode::Elm327, 0}),
                         [](const ::testing::TestParamInfo<EndPlace>& info) {
                             return std::string(info.param.Mode == SimMode::KLine ? "KLine" : "Elm327") +
                                    (info.param.Port == 0 ? "FoundBySearch" : "OnCom1");
                         });
