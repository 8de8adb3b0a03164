// What the frame makes of a link that fails under a unit window: an answer cut short or from another
// address is no answer, a closed port is looked for again on its path, and a new start shows nothing of
// the previous one.
#include "TestUnit.h"

#include "frame/FrameTexts.h"
#include "link/PortSearch.h"
#include "platform/QtText.h"
#include "platform/SerialPort.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kMarker = QStringLiteral("seen before");

} // namespace

class UnitFrameLink : public UnitSimFixture<TestUnit>
{
  protected:
    size_t reads() const { return countTo(TestUnit::Address, {0x21, 0x01}); }

    bool waitForReads(size_t more)
    {
        const size_t from = reads();
        return waitFor([&] { return reads() >= from + more; });
    }

    bool logHas(const char* text) const { return logText().find(text) != std::string::npos; }
    void expectOpenFailureSaid(const std::string& device, const std::string& why, std::vector<int> ports);
};

class UnitFrameLinkAdapters : public UnitFrameLink, public ::testing::WithParamInterface<SimMode>
{
};

// The unit's answers come cut in the middle: nothing of them is shown, and the exchange counts as one
// without an answer (the unit still answers TesterPresent whole).
TEST_F(UnitFrameLink, CutAnswerIsNoAnswer)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 1) == QStringLiteral("42"); }));
    sim->control("fault truncate=5 always unit 5A when 21 01");
    ASSERT_TRUE(waitForReads(2));
    window->StringGrid2->setCell(1, 0, kMarker);
    window->StringGrid2->setCell(1, 1, kMarker);
    ASSERT_TRUE(waitForReads(3)) << logText();
    EXPECT_EQ(window->StringGrid2->cell(1, 0), kMarker);
    EXPECT_EQ(window->StringGrid2->cell(1, 1), kMarker);
    EXPECT_TRUE(logHas(frametexts::kLogLinkLost)) << logText();
    EXPECT_TRUE(logHas(frametexts::kLogNoAnswer));
    EXPECT_NE(panel(1), t(frametexts::kDataReceived));
}

// Answers from another address than the one asked: the link is lost, not "data received" beside frozen
// values; it is restored once the unit itself answers again.
TEST_F(UnitFrameLink, AnswersFromAnotherAddressAreALostLink)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    sim->control("fault source=33 always unit 5A");
    ASSERT_TRUE(waitFor([this] {
        return panel(1) == t(frametexts::kLinkLostRestoring) && window->ProgressBar->isVisible();
    })) << logText();
    sim->clearFaults();
    ASSERT_TRUE(waitFor([this] { return logHas(frametexts::kLogLinkRestored); })) << logText();
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }));
    EXPECT_TRUE(waitForReads(2));
}

// A unit whose own check looks at whole passes: one silent module is no loss, a silent unit is.
TEST_F(UnitFrameLink, SilentPassIsALostLink)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().lostOnSilentPass = true;
    window->show();
    ASSERT_TRUE(startAndConnect());
    sim->control("fault noanswer always unit 5A");
    ASSERT_TRUE(waitFor([this] { return window->ProgressBar->isVisible(); })) << logText();
    sim->clearFaults();
    ASSERT_TRUE(waitFor([this] { return logHas(frametexts::kLogLinkRestored); })) << logText();
    EXPECT_TRUE(waitForReads(2));
}

// The port closes under the diagnosis (the adapter pulled out) and comes back on the same path: the
// link is restored without a click, with one message.
TEST_P(UnitFrameLinkAdapters, ClosedPortIsFoundAgainOnItsPath)
{
    SimOptions options;
    options.mode = GetParam();
    const std::string path = folder.filePath(QStringLiteral("ttyADAPTER")).toStdString();
    options.linkPath = path;
    sim = simlink::running(options, TestUnitScenario);
    ASSERT_TRUE(sim);
    ASSERT_TRUE(folder.mapPort(1, path));
    useAdapter(GetParam() == SimMode::KLine);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    sim->control("fault close");
    ASSERT_TRUE(waitFor([this] { return sim->closed(); }));
    ASSERT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kLinkLostRestoring); })) << logText();
    sim->stop();
    std::string error;
    ASSERT_TRUE(sim->start(&error)) << error;
    ASSERT_TRUE(waitFor([this] { return logHas(frametexts::kLogLinkRestored); })) << logText();
    EXPECT_TRUE(waitFor([this] { return reads() >= 2 && panel(1) == t(frametexts::kDataReceived); }));
    EXPECT_EQ(linkBoxes.load(), 1);
}

// A unit that answers the tester-present but not its data request (the answer cut short on the K-Line, the
// ELM327's "NO DATA"): the tester-present brings the link back once; from then on each failing pass wakes
// the unit again, less and less often, and nothing says that data was received or shows the values as
// current.
TEST_P(UnitFrameLinkAdapters, TesterPresentAloneRestoresNothing)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 1) == QStringLiteral("42"); }));
    sim->control(GetParam() == SimMode::KLine ? "fault truncate=5 always unit 5A when 21 01"
                                              : "fault noanswer always unit 5A when 21 01");
    ASSERT_TRUE(waitFor([this] {
        return !window->readoutsCurrent() && panel(1) != t(frametexts::kDataReceived);
    })) << logText();
    QSignalSpy shownCurrent(window.get(), &DiagnosisWindow::readoutsCurrentChanged);
    const size_t testerPresents = countTo(TestUnit::Address, {0x3E});
    QStringList said;
    ASSERT_TRUE(waitFor(
        [&] {
            if (said.isEmpty() || said.back() != panel(1))
                said << panel(1);
            return linkLosses() >= 4;
        },
        testtime::scaled(20000)))
        << logText();
    EXPECT_FALSE(said.contains(t(frametexts::kDataReceived)))
        << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shownCurrent.isEmpty());
    EXPECT_LE(countTo(TestUnit::Address, {0x3E}), testerPresents + 3);
    sim->clearFaults();
    EXPECT_TRUE(waitFor([this] {
        return panel(1) == t(frametexts::kDataReceived) && window->readoutsCurrent();
    })) << panel(1).toStdString();
}

// A link restored: the read-outs are shown as current again before the window says that data came, never
// after it, so that nobody sees "data received" beside shaded values.
TEST_P(UnitFrameLinkAdapters, ReadoutsAreCurrentBeforeDataIsSaidToCome)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    QStringList saidWhenCurrent;
    QObject watch;
    QObject::connect(window.get(), &DiagnosisWindow::readoutsCurrentChanged, &watch, [&](bool current) {
        if (current)
            saidWhenCurrent << panel(1);
    });
    sim->control("fault noanswer always unit 5A");
    ASSERT_TRUE(waitFor([this] { return !window->readoutsCurrent(); })) << logText();
    sim->clearFaults();
    ASSERT_TRUE(waitFor([this] {
        return panel(1) == t(frametexts::kDataReceived) && window->readoutsCurrent();
    })) << logText();
    ASSERT_EQ(saidWhenCurrent.size(), 1);
    EXPECT_NE(saidWhenCurrent.front().toStdString(), frametexts::kDataReceived);
}

INSTANTIATE_TEST_SUITE_P(Adapters, UnitFrameLinkAdapters, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) {
                             return std::string(info.param == SimMode::KLine ? "KLine" : "Elm327");
                         });

// The reason an earlier start failed is not shown beside the next diagnosis, nor after it.
TEST_F(UnitFrameLink, StartClearsTheEarlierFailureReason)
{
    startSim(SimMode::KLine, TestUnitScenario);
    Live().ConnectAttempts = 1;
    makeWindow().show();
    sim->control("fault noanswer always unit 5A");
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    ASSERT_FALSE(panel(2).isEmpty());
    sim->clearFaults();
    ASSERT_TRUE(startAndConnect());
    EXPECT_TRUE(panel(2).isEmpty()) << panel(2).toStdString();
    stopDiagnosis();
    EXPECT_TRUE(panel(2).isEmpty()) << panel(2).toStdString();
}

// Trouble codes of an earlier diagnosis are gone as soon as a new one starts, before anything is read.
TEST_F(UnitFrameLink, StartClearsTheEarlierCodes)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    window->ui.PageControl->setCurrentIndex(1);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return !window->StringGrid1->cell(0, 0).isEmpty(); }));
    stopDiagnosis();
    sim->control("fault noanswer always unit 5A");
    Live().ConnectAttempts = 1;
    window->SpeedButton1Click();
    EXPECT_TRUE(window->StringGrid1->cell(0, 0).isEmpty());
    EXPECT_EQ(window->StringGrid1->rowCount(), 1);
    stopDiagnosis();
}

// With port AUTO the search found no adapter of the chosen kind: the log and the status say so, not that
// a port could not be opened.
TEST_F(UnitFrameLink, AdapterNotFoundIsSaidAndLogged)
{
    startSim(SimMode::Elm327, TestUnitScenario);
    useAdapter(true); // the wrong kind for this adapter
    Live().KLinePortIndex = 0;
    EngineServices().searchPort = [](std::stop_token) { return false; };
    makeWindow().show();
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    const std::string notFound = "Не удалось найти адаптер";
    EXPECT_NE(logText().find(notFound), std::string::npos) << logText();
    EXPECT_EQ(panel(0).trimmed().toStdString(), notFound);
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
}

// A unit that answers its wake-up but none of the requests after it (each answer cut short, or sent from
// another address): every wake-up comes after the K-Line has been idle, and the wake-ups come further and
// further apart while the unit keeps failing.
TEST_F(UnitFrameLink, UnitFailingAfterEachWakeUpIsWokenLessAndLessOften)
{
    using namespace std::chrono;
    for (const char* fault : {"truncate", "source=33"}) {
        SCOPED_TRACE(fault);
        startSim(SimMode::KLine, TestUnitScenario);
        makeWindow().show();
        ASSERT_TRUE(startAndConnect());
        const size_t from = sim->requests().size();
        sim->control(std::string("fault ") + fault + " always unit 5A unless 81");
        const auto wakeUpsSince = [&] {
            std::vector<size_t> at;
            const std::vector<SimRequest> all = sim->requests();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].unit == TestUnit::Address && all[i].payload == Bytes{0x81})
                    at.push_back(i);
            return at;
        };
        ASSERT_TRUE(waitFor([&] { return wakeUpsSince().size() >= 4; }, testtime::scaled(30000)))
            << logText();
        const std::vector<SimRequest> all = sim->requests();
        const std::vector<size_t> wakeUps = wakeUpsSince();
        const auto gap = [&](size_t a, size_t b) {
            return duration_cast<milliseconds>(all[b].time - all[a].time);
        };
        for (const size_t w : wakeUps) // the idle line and the wake-up pattern before the frame
            EXPECT_GE(gap(w - 1, w), milliseconds(350)) << w;
        EXPECT_GT(gap(wakeUps[2], wakeUps[3]), gap(wakeUps[0], wakeUps[1]));
        EXPECT_GE(gap(wakeUps[2], wakeUps[3]), milliseconds(1000));
        EXPECT_GE(gap(wakeUps[0], wakeUps[3]), milliseconds(1750));
        stopDiagnosis();
        window.reset();
        sim->stop();
    }
}

namespace {

// A device the system refuses this user, or none when the test cannot make one (root may open any file;
// the kernel's read-only settings refuse even root where they are not mounted read-only).
std::string deniedDevice(const std::string& folder)
{
    if (::geteuid() != 0) {
        const std::string path = folder + "/denied";
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0);
        if (fd < 0)
            return {};
        ::close(fd);
        return path;
    }
    const char* path = "/proc/sys/kernel/version";
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    return errno == EACCES || errno == EPERM ? path : std::string();
}

} // namespace

// The adapter's port cannot be opened: the window says why and names the port, with port AUTO as with the
// port chosen where the search met the refusal, and neither that no adapter was found nor only that the port
// could not be opened.
void UnitFrameLink::expectOpenFailureSaid(const std::string& device, const std::string& why,
                                          std::vector<int> ports)
{
    ASSERT_TRUE(folder.mapPort(1, device));
    for (const int port : ports) {
        SCOPED_TRACE(port == 0 ? "AUTO" : "COM1");
        Live().KLinePortIndex = port;
        window->SpeedButton1Click();
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        EXPECT_EQ(panel(0).trimmed().toStdString(), why);
        EXPECT_EQ(panel(2).toStdString(), why + ": " + device);
        EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
        const std::string log = logText();
        EXPECT_NE(log.find(why + ": " + device), std::string::npos) << log;
        EXPECT_EQ(log.find("Не удалось найти адаптер"), std::string::npos) << log;
    }
    EXPECT_EQ(sim->stats().frames, 0u);
}

TEST_F(UnitFrameLink, PortThatCannotBeOpenedIsSaidWithWhy)
{
    startSim(SimMode::KLine, TestUnitScenario);
    folder.mapOthersAbsent();
    EngineServices().searchPort = [](std::stop_token stop) { return PortSearch::searchSilently(stop); };
    makeWindow().show();
    {
        SCOPED_TRACE("held by another program");
        SerialPort otherProgram;
        ASSERT_TRUE(otherProgram.open(sim->devicePath(), 10400));
        expectOpenFailureSaid(sim->devicePath(), "Порт занят другой программой", {0, 1});
    }
    SCOPED_TRACE("no such device");
    expectOpenFailureSaid(folder.filePath("missing").toStdString(), "Не удалось открыть порт", {1});
}

TEST_F(UnitFrameLink, PortThisUserMayNotOpenIsSaid)
{
    startSim(SimMode::KLine, TestUnitScenario);
    const std::string denied = deniedDevice(folder.path());
    if (denied.empty())
        GTEST_SKIP() << "no device here refuses this user";
    folder.mapOthersAbsent();
    EngineServices().searchPort = [](std::stop_token stop) { return PortSearch::searchSilently(stop); };
    makeWindow().show();
    expectOpenFailureSaid(denied, "Нет прав доступа к порту", {0, 1});
}

// The adapter answers and the unit does not: the window says that the unit did not answer, with port AUTO as
// with the port chosen, and not that no adapter was found.
TEST_P(UnitFrameLinkAdapters, SilentUnitIsSaidWhateverThePortSetting)
{
    const bool kLine = GetParam() == SimMode::KLine;
    startSim(GetParam(), "unit 5B neighbour\n21 01 -> 61 01 EE EE\n");
    folder.mapOthersAbsent();
    ASSERT_TRUE(folder.writeMap());
    EngineServices().searchPort = [](std::stop_token stop) { return PortSearch::searchSilently(stop); };
    Live().ConnectAttempts = 1;
    makeWindow().show();
    std::array<QStringList, 2> shown; // AUTO, COM1
    for (const int port : {1, 0}) {
        SCOPED_TRACE(port == 0 ? "AUTO" : "COM1");
        (kLine ? Live().KLinePortIndex : Live().ElmPortIndex) = port;
        window->SpeedButton1Click();
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
        for (int i = 0; i < 3; ++i)
            shown[static_cast<size_t>(port)] << panel(i);
        const std::string log = logText();
        EXPECT_EQ(log.find("Не удалось найти адаптер"), std::string::npos) << log;
        EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
        EXPECT_FALSE(panel(2).isEmpty());
    }
    EXPECT_EQ(shown[0], shown[1]);
}

// A unit this program has no exchange with: with the ELM327 the window says just that, not that a
// connection failed.
TEST_F(UnitFrameLink, NoExchangeWithTheUnitIsSaid)
{
    startSim(SimMode::Elm327, TestUnitScenario);
    makeWindow().exchanges = false;
    window->show();
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kNoExchange); })) << panel(1).toStdString();
    EXPECT_TRUE(warnings.isEmpty());
}
