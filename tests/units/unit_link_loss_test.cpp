// Every unit window against its simulated unit, with either adapter: the adapter unplugged mid-diagnosis
// (the simulator stopped) is told once and shown as a lost link, already when the box comes up, with the
// read-outs shown as not current; the program waits for it quietly, and when it comes back on the same
// port the link is restored and values come again without a click; an adapter gone for good still lets
// the user stop at once. A unit that falls silent is a lost link too.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "platform/WorkerThread.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QFileInfo>
#include <QProgressBar>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

struct Case
{
    const UnitWindowEntry* window;
    SimMode mode;
};

// Processor time of the whole program so far.
std::chrono::microseconds processorTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

} // namespace

class UnitLinkLoss : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<Case>
{
  protected:
    std::string adapterPath;

    // The simulator behind a fixed path, as an adapter that keeps its device name when plugged in again.
    void open()
    {
        SimOptions options;
        options.mode = GetParam().mode;
        adapterPath = folder.filePath(QStringLiteral("ttyADAPTER")).toStdString();
        options.linkPath = adapterPath;
        sim = simlink::running(options, shippedScenario(GetParam().window->scenario));
        ASSERT_TRUE(sim);
        ASSERT_TRUE(folder.mapPort(1, adapterPath));
        useAdapter(GetParam().mode == SimMode::KLine);
        window = GetParam().window->make();
        window->setReleaseLedger(releases);
        window->resize(1024, 700);
        window->chooseLogFile = [] { return QString(); };
        window->show();
        recordBoxes();
    }

    // What the window showed when each link box came up: the box is posted to the window's thread, as the
    // program's own box is.
    QStringList shownAtBox;

    void recordBoxes()
    {
        COMPortFunc.SetBoxFunction([this](std::string_view, std::string_view, std::stop_token) {
            ++linkBoxes;
            WorkerThread::post([this] { shownAtBox << shownState(); }, window.get());
        });
    }

    QString shownState() const
    {
        return panel(1) + (window->readoutsCurrent() ? QString() : QStringLiteral(", not current"));
    }

    bool shaded() const
    {
        const auto* shade = window->findChild<QWidget*>(QStringLiteral("NotCurrentShade"));
        return shade && shade->isVisible() && !window->readoutsCurrent();
    }

    void unplug() { sim->stop(); }

    void replug()
    {
        std::string error;
        ASSERT_TRUE(sim->start(&error)) << error;
    }

    qint64 logSize() const
    {
        return QFileInfo(folder.filePath("LOG/" + QString::fromStdString(window->logName()) + ".log")).size();
    }

    // Whether the window shows the cycle time: it does once a pass has ended. A request asked a third time
    // since has seen a pass end, however the pass is ordered; what the thread posted before asking it is then
    // on hand to show.
    bool showsIntervalAfterAPass()
    {
        const size_t from = sim->requests().size();
        const auto passEnded = [&] {
            const std::vector<SimRequest> all = sim->requests();
            std::map<std::vector<uint8_t>, int> asked;
            for (size_t i = from; i < all.size(); ++i)
                if (++asked[all[i].payload] == 3)
                    return true;
            return false;
        };
        EXPECT_TRUE(waitFor(passEnded)) << logText();
        QCoreApplication::sendPostedEvents();
        return !panel(3).isEmpty();
    }

    // Requests the unit received since the simulator started again, besides its wake-up.
    size_t unitRequests() const
    {
        size_t n = 0;
        for (const SimRequest& r : sim->requests())
            n += r.payload.size() > 1 || (r.payload[0] != 0x81 && r.payload[0] != 0x82) ? 1 : 0;
        return n;
    }
};

TEST_P(UnitLinkLoss, UnpluggedAdapterIsToldWaitedForQuietlyAndRestored)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(startAndConnect());

    const bool showsInterval = showsIntervalAfterAPass();
    unplug();
    ASSERT_TRUE(waitFor([this] { return restoring(); })) << panel(1).toStdString() << "\n" << logText();
    EXPECT_TRUE(shaded());
    EXPECT_EQ(panel(3), QString());
    const QString lost = t(frametexts::kLinkLostRestoring) + QStringLiteral(", not current");
    for (const QString& shown : shownAtBox)
        EXPECT_EQ(shown, lost);
    // While it is away: a few attempts, the processor idle and the log growing by a few lines only.
    const qint64 logBefore = logSize();
    const auto cpuBefore = processorTime();
    const auto wallBefore = std::chrono::steady_clock::now();
    const int from = window->ProgressBar->value();
    ASSERT_TRUE(waitFor([&] { return window->ProgressBar->value() >= from + 5; })) << logText();
    // Each step is an attempt and a pause between attempts. A starved window takes several queued steps at
    // once, in no time: the pauses the steps stand for are the least time that went by.
    const int steps = window->ProgressBar->value() - from;
    const auto paused = std::chrono::milliseconds(steps * Live().RequestInterval);
    const auto wall =
        std::max<std::chrono::steady_clock::duration>(std::chrono::steady_clock::now() - wallBefore, paused);
    EXPECT_LT(processorTime() - cpuBefore, wall / 2);
    EXPECT_LT(logSize() - logBefore, 2048) << logText();
    EXPECT_LE(linkBoxes.load(), 1);

    ASSERT_NO_FATAL_FAILURE(replug());
    ASSERT_TRUE(waitFor([this] { return logText().find(frametexts::kLogLinkRestored) != std::string::npos; }))
        << logText();
    EXPECT_TRUE(waitFor([this] { return unitRequests() >= 3 && panel(1) == t(frametexts::kDataReceived); }))
        << panel(1).toStdString() << "\n"
        << logText();
    EXPECT_FALSE(window->ProgressBar->isVisible());
    EXPECT_LE(linkBoxes.load(), 1);
    EXPECT_TRUE(waitFor([this] { return !shaded(); }));
    EXPECT_TRUE(waitFor([&] { return !panel(3).isEmpty() == showsInterval; })) << panel(3).toStdString();

    // Gone for good: the stop ends the diagnosis at once.
    unplug();
    ASSERT_TRUE(waitFor([this] { return restoring(); })) << logText();
    const auto stopAt = std::chrono::steady_clock::now();
    window->SpeedButton2Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_LT(std::chrono::steady_clock::now() - stopAt, std::chrono::seconds(testtime::scaled(2)));
}

// The unit falls silent behind an adapter that still works (the ELM327 answers "NO DATA", the K-Line stays
// quiet): a lost link as an unplugged adapter is, with the unit's buttons off, restored once it answers.
class SilentUnit : public UnitLinkLoss
{
};

TEST_P(SilentUnit, IsALostLink)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->unitAskable(); }));

    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return restoring(); }, testtime::kLongMs)) << panel(1).toStdString() << "\n"
                                                                            << logText();
    EXPECT_FALSE(window->unitConnected());
    EXPECT_TRUE(shaded());
    EXPECT_EQ(linkBoxes.load(), 0);

    sim->control("clear");
    EXPECT_TRUE(waitFor([this] {
        return panel(1) == t(frametexts::kDataReceived) && window->unitConnected();
    })) << panel(1).toStdString()
        << "\n"
        << logText();
    EXPECT_FALSE(window->ProgressBar->isVisible());
    EXPECT_TRUE(waitFor([this] { return !shaded(); }));
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitLinkLoss, ::testing::ValuesIn([] {
                             std::vector<Case> cases;
                             for (const UnitWindowEntry* w : talkingUnitWindows())
                                 for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
                                     cases.push_back({w, mode});
                             return cases;
                         }()),
                         [](const auto& info) {
                             return std::string(info.param.window->name) +
                                    (info.param.mode == SimMode::KLine ? "_KLine" : "_Elm327");
                         });

// The ELM327 tells of a silent unit in words ("NO DATA") where the K-Line stays quiet.
INSTANTIATE_TEST_SUITE_P(Windows, SilentUnit, ::testing::ValuesIn([] {
                             std::vector<Case> cases;
                             for (const UnitWindowEntry* w : talkingUnitWindows())
                                 cases.push_back({w, SimMode::Elm327});
                             return cases;
                         }()),
                         [](const auto& info) { return std::string(info.param.window->name); });
