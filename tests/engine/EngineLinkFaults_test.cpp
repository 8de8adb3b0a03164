// Link faults during a diagnosis: the adapter unplugged and plugged in again on the same device path (the
// window says the link is lost before the box comes up, and shows its read-outs as not current until data
// comes again), a stop while an exchange is on the line.
#include "EngineSimFixture.h"

#include "frame/FrameTexts.h"
#include "link/LinkTexts.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"
#include "tests/support/SimLink.h"
#include "tests/support/StepWatch.h"
#include "tests/support/TestTime.h"

#include <QSignalSpy>

#include <atomic>
#include <chrono>

using namespace std::chrono;

namespace {

int countOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The simulator behind a fixed path (as a USB adapter's /dev/ttyUSB0), so that it can go and come back.
class EngineUnplugTest : public EngineSimFixture, public ::testing::WithParamInterface<bool>
{
  protected:
    std::atomic<int> boxes{0};
    std::atomic<int> boxes011{0};
    QStringList shownAtBox; // what the window showed as each box came up

    QString shownState() const
    {
        return panel(1) + (ecu->readoutsCurrent() ? QString() : QStringLiteral(", not current"));
    }

    bool shaded() const
    {
        const auto* shade = ecu->findChild<QWidget*>(QStringLiteral("NotCurrentShade"));
        return shade && shade->isVisible() && !ecu->readoutsCurrent();
    }

    bool kLineAdapter() const { return GetParam(); }

    void startLive()
    {
        useAdapter(kLineAdapter());
        SimOptions options;
        options.mode = kLineAdapter() ? SimMode::KLine : SimMode::Elm327;
        options.linkPath = home.filePath(QStringLiteral("ttyADAPTER")).toStdString();
        sim = std::make_unique<Simulator>(options);
        std::string error;
        ASSERT_TRUE(sim->addScenarioFile(QM_SOURCE_DIR "/sim/scenarios/january51.txt", &error)) << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        std::ofstream(Hub().ProgramDir + "INI/comports.cfg") << "COM1=" << options.linkPath << "\n";
        COMPortFunc.SetBoxFunction([this](std::string_view caption, std::string_view, std::stop_token) {
            ++boxes;
            if (caption == LinkTexts::kCaption011)
                ++boxes011;
            // Shown on the window's thread, as the program's own box is.
            WorkerThread::post([this] { shownAtBox << shownState(); }, ecu.get());
        });
        makeWindow();
        ecu->show();
        ecu->SpeedButton1Click();
        ASSERT_TRUE(ecu->diagnosisRunning());
        ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs)) << logText();
    }

    void unplug()
    {
        sim->closePort();
        ASSERT_TRUE(waitFor([this] { return sim->closed(); }, testtime::kLongMs));
        sim->stop();
    }

    void plugIn()
    {
        std::string error;
        ASSERT_TRUE(sim->start(&error)) << error;
    }

    // The reconnection's progress bar moves one step per attempt.
    bool waitForAttempts(int n, int ms)
    {
        return waitFor([this, n] { return ecu->ProgressBar->isVisible() && ecu->ProgressBar->value() >= n; },
                       ms);
    }
};

// Unplugged: the user is told once, the attempts are paced, the log stays short. Plugged in again on
// the same path: the port is opened anew and the polling goes on.
TEST_P(EngineUnplugTest, AdapterIsToldOnceAndFoundAgainOnItsPath)
{
    ASSERT_NO_FATAL_FAILURE(startLive());
    // Every attempt comes after this moment. (The moment this thread sees an attempt can lag behind it
    // by any time on a busy machine, and the lag of the first may be the larger one.)
    const auto unplugged = steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(unplug());
    ASSERT_TRUE(
        waitFor([this] { return panel(1) == t(frametexts::kLinkLostRestoring) && !ecu->unitConnected(); },
                testtime::scaled(20000)))
        << logText();
    ASSERT_TRUE(waitForAttempts(4, testtime::scaled(30000))) << logText();
    // Three pauses of the request interval lie between the first and the fourth attempt: no attempt
    // follows the one before at once.
    EXPECT_GE(steady_clock::now() - unplugged, milliseconds(3 * Live().RequestInterval));
    EXPECT_EQ(boxes011.load(), 1);
    EXPECT_EQ(boxes.load(), 1);
    EXPECT_EQ(shownAtBox, QStringList{t(frametexts::kLinkLostRestoring) + QStringLiteral(", not current")});
    EXPECT_TRUE(shaded());
    EXPECT_EQ(panel(3), QString());
    EXPECT_TRUE(COMPortFunc.DeviceLost());
    EXPECT_LT(countOf(logText(), "\n"), 200) << logText();
    EXPECT_TRUE(ecu->diagnosisRunning());

    ASSERT_NO_FATAL_FAILURE(plugIn());
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x21, 0x01}).size() >= 3;
        },
        testtime::scaled(20000)))
        << logText();
    EXPECT_EQ(countOf(logText(), frametexts::kLogLinkRestored), 1) << logText();
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }, testtime::kLongMs));
    EXPECT_TRUE(waitFor([this] { return !shaded() && !panel(3).isEmpty(); }, testtime::kLongMs));
    EXPECT_FALSE(COMPortFunc.DeviceLost());
    EXPECT_EQ(boxes.load(), 1);

    // A second unplug is a new fault: it is told again.
    ASSERT_NO_FATAL_FAILURE(unplug());
    ASSERT_TRUE(waitFor([this] { return boxes011.load() == 2; }, testtime::scaled(20000))) << logText();
    stopDiagnosis();
    EXPECT_FALSE(ecu->diagnosisRunning());
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

// The stop button ends the diagnosis while the adapter is away.
TEST_P(EngineUnplugTest, StopEndsTheDiagnosisWhileTheAdapterIsAway)
{
    ASSERT_NO_FATAL_FAILURE(startLive());
    ASSERT_NO_FATAL_FAILURE(unplug());
    ASSERT_TRUE(waitForAttempts(2, testtime::scaled(20000))) << logText();
    ecu->SpeedButton2Click();
    EXPECT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_TRUE(ecu->ui.SpeedButton1->isEnabled());
    EXPECT_EQ(boxes.load(), 1);
}

// A stop while the ELM327 is still to answer a request: that exchange ends with its answer, logged as
// it came, and only then does the closing StopCommunication go out.
TEST_F(EngineSimFixture, StopDuringAnElmExchangeKeepsItsAnswer)
{
    useAdapter(false);
    SimOptions options;
    options.mode = SimMode::Elm327;
    options.p2Ms = 150;
    sim = std::make_unique<Simulator>(simlink::ownPath(options));
    std::string error;
    ASSERT_TRUE(sim->addScenarioFile(QM_SOURCE_DIR "/sim/scenarios/january51.txt", &error)) << error;
    ASSERT_TRUE(sim->start(&error)) << error;
    std::ofstream(Hub().ProgramDir + "INI/comports.cfg") << "COM1=" << sim->devicePath() << "\n";
    makeWindow();
    ecu->show();
    ecu->SpeedButton1Click();
    // Every adapter reply comes late here, the set-up's too: under a sanitizer that takes a while.
    ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::scaled(30000))) << logText();
    sim->clearRecord();
    // Wait with the event loop running: the answer thread hands each record to the window and waits
    // for it to be shown before the next request can go out.
    ASSERT_TRUE(waitFor([this] { return !sim->requests().empty(); }, testtime::kLongMs)) << logText();
    ecu->SpeedButton2Click();
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));

    const auto requests = sim->requests();
    ASSERT_GE(requests.size(), 2u) << logText();
    EXPECT_EQ(requests[requests.size() - 2].payload, (std::vector<uint8_t>{0x21, 0x01}));
    EXPECT_EQ(requests.back().payload, std::vector<uint8_t>{0x82});
    const std::string log = logText();
    EXPECT_EQ(log.find(LinkTexts::kLogNoAnswer), std::string::npos) << log;
    // The last answer before the closing request is the unit's record, not "NO DATA".
    const size_t closing = log.rfind(std::string(LinkTexts::kLogRequest) + "81 10 f1 82");
    ASSERT_NE(closing, std::string::npos) << log;
    const size_t answer = log.rfind(std::string(LinkTexts::kLogAnswer), closing);
    ASSERT_NE(answer, std::string::npos) << log;
    EXPECT_EQ(log.compare(answer + LinkTexts::kLogAnswer.size(), 3, "80 "), 0) << log.substr(answer, 80);
}

// A unit that keeps the line busy after the answer the program took (pending frames beyond the three
// it drops, an answer with a long pause inside) must not leave old bytes to be read as the next
// request's echo. After each fault the link comes back, and the whole sequence shows one box at most.
TEST_F(EngineSimFixture, BytesOfAnEarlierAnswerAreNeverTakenForAnEcho)
{
    useAdapter(true);
    startSim(SimMode::KLine);
    std::atomic<int> boxes{0};
    COMPortFunc.SetBoxFunction([&boxes](std::string_view, std::string_view, std::stop_token) { ++boxes; });
    makeWindow();
    ecu->show();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs)) << logText();
    for (const char* fault : {"fault pending=5 always", "fault gap=900 always"}) {
        SCOPED_TRACE(fault);
        sim->control(fault);
        const auto faulty = sim->stats().frames;
        ASSERT_TRUE(waitFor([&] { return sim->stats().frames >= faulty + 12; }, testtime::scaled(60000)))
            << logText();
        sim->control("clear");
        sim->clearRecord();
        // Recovered: the unit's records come in again and are shown as data.
        ASSERT_TRUE(waitFor(
            [this] {
                return requestsOf({0x21, 0x01}).size() >= 3 && panel(1) == t(frametexts::kDataReceived);
            },
            testtime::scaled(30000)))
            << logText();
    }
    EXPECT_LE(boxes.load(), 1);
}

// However the unit stops giving data (garbage, silence, endless "busy" answers), the window says that the
// link is being restored for as long as the reconnection runs, and never that data comes in.
TEST_F(EngineSimFixture, TheLinkLostIsShownForEveryWayItIsLost)
{
    useAdapter(true);
    startSim(SimMode::KLine);
    makeWindow();
    ecu->show();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs)) << logText();
    for (const char* fault : {"fault garbage always", "fault noanswer always", "fault negative=78 always"}) {
        SCOPED_TRACE(fault);
        sim->control(fault);
        const QString restoring = t(frametexts::kLinkLostRestoring);
        ASSERT_TRUE(waitFor([&] { return ecu->ProgressBar->isVisible() && panel(1) == restoring; },
                            testtime::scaled(30000)))
            << logText();
        QStringList shown;
        // Every text the panel shows while three more attempts are made.
        const int from = ecu->ProgressBar->value();
        ASSERT_TRUE(waitFor(
            [&] {
                if (shown.isEmpty() || shown.last() != panel(1))
                    shown << panel(1);
                return ecu->ProgressBar->value() >= from + 3;
            },
            testtime::scaled(30000)))
            << logText();
        EXPECT_EQ(shown, QStringList{restoring});
        sim->control("clear");
        ASSERT_TRUE(
            waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }, testtime::scaled(30000)))
            << logText();
    }
}

// The unit misses a few answers, fewer than make a lost link: from the second one the window no longer
// says that data comes in, and shows its read-outs as not current, until the unit answers again. On the
// K-Line each missed answer takes a second.
TEST_P(EngineUnplugTest, MissedAnswersAreShownBeforeTheLinkIsLost)
{
    ASSERT_NO_FATAL_FAILURE(startLive());
    QSignalSpy currentChanges(ecu.get(), &DiagnosisWindow::readoutsCurrentChanged);
    QStringList said;
    // After every step the window takes: a state the next step takes back at once is seen too.
    StepWatch watch([&] {
        if (said.isEmpty() || said.last() != shownState())
            said << shownState();
    });
    sim->control("fault noanswer count 3 when 21 01");
    ASSERT_TRUE(waitFor([&] { return currentChanges.size() >= 2 && ecu->readoutsCurrent(); },
                        testtime::scaled(20000)))
        << logText();
    watch.lookNow();
    EXPECT_EQ(currentChanges.at(0).at(0).toBool(), false);
    EXPECT_TRUE(said.contains(t(frametexts::kLinkLostRestoring) + QStringLiteral(", not current")))
        << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }, testtime::kLongMs));
    EXPECT_EQ(logText().find(frametexts::kLogLinkLost), std::string::npos) << logText();
}

// The user stops while the unit is silent: nothing is read any more, and the read-outs are shown as not
// current at once, not only once the closing requests have gone unanswered; a new start reads them again.
TEST_P(EngineUnplugTest, ReadOutsAreNotCurrentFromTheStopUntilTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(startLive());
    sim->control("fault noanswer always");
    ecu->SpeedButton2Click();
    EXPECT_TRUE(shaded());
    EXPECT_EQ(panel(3), QString());
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::scaled(20000))) << logText();
    EXPECT_TRUE(shaded());

    sim->control("clear");
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }, testtime::scaled(20000)))
        << logText();
    EXPECT_FALSE(shaded());
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineUnplugTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "KLine" : "Elm327"); });

} // namespace
