#include "TestUnit.h"

#include "answer/COMPortAnswerLink.h"
#include "frame/FrameTexts.h"
#include "frame/UnitFrameTexts.h"
#include "link/OptionValues.h"
#include "platform/QtText.h"
#include "tests/support/BlockedTime.h"
#include "tests/support/OwnThreads.h"
#include "tests/support/PassGate.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace {

bool sameBody(const SimRequest& r, std::initializer_list<uint8_t> body)
{
    return r.payload == std::vector<uint8_t>(body);
}

size_t occurrences(const std::string& text, std::string_view part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

class UnitFrame : public UnitSimFixture<TestUnit>
{
  protected:
    // Requests of the unit with this body, in order.
    std::vector<SimRequest> requestsOf(int unit, std::initializer_list<uint8_t> body) const
    {
        std::vector<SimRequest> out;
        for (const SimRequest& r : sim->requests())
            if (r.unit == unit && sameBody(r, body))
                out.push_back(r);
        return out;
    }

    bool waitForMore(int unit, std::initializer_list<uint8_t> body, size_t more)
    {
        const size_t from = requestsOf(unit, body).size();
        return waitFor([&] { return requestsOf(unit, body).size() >= from + more; });
    }

    // Silences the unit and waits until the link check has tried TesterPresent three times and the
    // reconnection runs. Under load an exchange that took too long may already have counted as a loss
    // (and been restored at once); only the silence makes the three tries.
    bool silenceUntilReconnecting()
    {
        const size_t testerPresent = requestsOf(TestUnit::Address, {0x3E}).size();
        sim->control("fault noanswer always unit 5A");
        const QString reconnecting = QString::fromUtf8(frametexts::kLinkLostRestoring);
        return waitFor(
            [&] {
                return requestsOf(TestUnit::Address, {0x3E}).size() >= testerPresent + 3 &&
                       window->ProgressBar->isVisible() && panel(1) == reconnecting;
            },
            testtime::scaled(30000));
    }
};

class UnitFrameAdapters : public UnitFrame, public ::testing::WithParamInterface<SimMode>
{
};

TEST_P(UnitFrameAdapters, ConnectsPollsAndEnds)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    EXPECT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 1) == QStringLiteral("42"); }));
    const std::string log = logText();
    // The success line once: the wake-up and the window's connection step do not both write it.
    EXPECT_EQ(occurrences(log, unitframetexts::kLogConnected), 1u) << log;
    EXPECT_EQ(log.find(frametexts::kLogIntervalHeader) != std::string::npos, GetParam() == SimMode::KLine);
    EXPECT_FALSE(window->ui.SpeedButton1->isEnabled());
    EXPECT_FALSE(window->ui.SpeedButton7->isEnabled());
    stopDiagnosis();
    EXPECT_EQ(panel(1), t(frametexts::kDiagnosisEnded));
    EXPECT_TRUE(window->ui.SpeedButton1->isEnabled());
    EXPECT_EQ(Hub().Idle.load(), 1);
    // The closing StopCommunication went out after the stop.
    EXPECT_FALSE(requestsOf(TestUnit::Address, {0x82}).empty());
}

// The adapter changed in the settings while the window is up (the main window's dialog): the diagnosis
// started next names the adapter it uses.
TEST_P(UnitFrameAdapters, AdapterPanelNamesTheAdapterTheDiagnosisUses)
{
    startSim(GetParam(), TestUnitScenario);
    const bool kLine = GetParam() == SimMode::KLine;
    const QString used = kLine ? QStringLiteral("K-Line") : QStringLiteral("ELM327");
    useAdapter(!kLine);
    makeWindow().show();
    ASSERT_NE(panel(4), used);
    useAdapter(kLine);
    ASSERT_TRUE(startAndConnect());
    EXPECT_EQ(panel(4), used);
}

// The unit stops answering: the link check logs the loss, tries TesterPresent three times, then wakes
// the unit again with the bar moving until it answers; polling resumes.
TEST_P(UnitFrameAdapters, LostLinkIsRestored)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    const size_t testerPresent = requestsOf(TestUnit::Address, {0x3E}).size();
    ASSERT_TRUE(silenceUntilReconnecting()) << logText();
    std::string log = logText();
    EXPECT_NE(log.find(frametexts::kLogLinkLost), std::string::npos);
    // The ELM327 answers "NO DATA": the adapter answered, the unit did not, six times over.
    if (GetParam() == SimMode::KLine) {
        EXPECT_NE(log.find(frametexts::kLogNoAnswer), std::string::npos);
    }
    EXPECT_EQ(requestsOf(TestUnit::Address, {0x3E}).size(), testerPresent + 3);
    sim->clearFaults();
    ASSERT_TRUE(
        waitFor([this] { return logText().find(frametexts::kLogLinkRestored) != std::string::npos; }));
    EXPECT_TRUE(waitFor([this] { return !window->ProgressBar->isVisible(); }));
    EXPECT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 2));
}

// A button whose only effect is a request to the unit is on only while the unit answers: off before the
// start, on once connected, off while the link is being restored and on again once it is, off at the end.
TEST_P(UnitFrameAdapters, UnitControlsNeedAConnectedUnit)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    EXPECT_FALSE(window->Button1->isEnabled());
    ASSERT_TRUE(startAndConnect());
    EXPECT_TRUE(window->Button1->isEnabled());
    ASSERT_TRUE(silenceUntilReconnecting()) << logText();
    EXPECT_FALSE(window->Button1->isEnabled());
    sim->clearFaults();
    ASSERT_TRUE(waitFor([this] { return window->Button1->isEnabled(); })) << logText();
    stopDiagnosis();
    EXPECT_FALSE(window->Button1->isEnabled());
}

// Each exchange time of a unit's log is one line, with no blank line after it.
TEST_F(UnitFrame, ExchangeTimeIsOneLine)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 3));
    stopDiagnosis();
    const std::string log = logText();
    const std::string timeLine = frametexts::kLogExchangeTime;
    size_t lines = 0;
    for (size_t at = log.find(timeLine); at != std::string::npos; at = log.find(timeLine, at + 1)) {
        const size_t end = log.find('\n', at);
        ASSERT_NE(end, std::string::npos) << log;
        EXPECT_NE(log.substr(end, 2), "\n\n") << log.substr(at, 40);
        ++lines;
    }
    EXPECT_GE(lines, 3u) << log;
}

// A unit with a second address, found only there: the wake-up at its first address fails, the one at the
// second succeeds, and every request goes to the second, also after the link was restored.
TEST_F(UnitFrame, SecondAddressAnsweredIsTheUnitsFromThenOn)
{
    constexpr uint8_t kSecond = 0x5C;
    std::string scenario = TestUnitScenario;
    scenario.replace(scenario.find("unit 5A"), 7, "unit 5C");
    startSim(SimMode::KLine, scenario);
    makeWindow().secondAddress = kSecond;
    window->show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 1) == QStringLiteral("42"); }));
    sim->control("fault noanswer always unit 5C");
    const QString reconnecting = QString::fromUtf8(frametexts::kLinkLostRestoring);
    ASSERT_TRUE(waitFor([&] { return panel(1) == reconnecting && window->ProgressBar->isVisible(); },
                        testtime::scaled(30000)));
    sim->clearFaults();
    ASSERT_TRUE(
        waitFor([this] { return logText().find(frametexts::kLogLinkRestored) != std::string::npos; }));
    EXPECT_TRUE(waitForMore(kSecond, {0x21, 0x01}, 2));
    // Only the wake-up attempts before the connection went to the first address.
    bool connected = false;
    for (const SimRequest& r : sim->requests()) {
        connected = connected || (r.unit == kSecond && r.payload.size() > 1);
        EXPECT_FALSE(connected && r.unit == TestUnit::Address) << int(r.payload[0]);
    }
    EXPECT_TRUE(connected);
}

TEST_P(UnitFrameAdapters, StopWhileReconnectingEndsUnconnected)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(silenceUntilReconnecting()) << logText();
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_FALSE(window->ProgressBar->isVisible());
}

// An answer from another unit on the line is not this unit's: it is dropped, and the exchange that
// waited for it still ends.
TEST_P(UnitFrameAdapters, AnswerFromAnotherAddressIsIgnored)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    window->NeighbourRequest = 1;
    ASSERT_TRUE(waitFor([this] { return !requestsOf(TestUnit::Neighbour, {0x21, 0x01}).empty(); }));
    EXPECT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 2)) << logText();
    EXPECT_NE(window->StringGrid2->cell(1, 1), QStringLiteral("238"));
    EXPECT_EQ(window->StringGrid2->cell(1, 1), QStringLiteral("42"));
}

// A fresh diagnosis without start requests: the wake-up left no stored answer (with the ELM327 its
// set-up replies are no unit answers), yet the unit answered it; the first pass finds the link up.
TEST_P(UnitFrameAdapters, FirstPassFindsTheLinkUp)
{
    startSim(GetParam(), TestUnitScenario);
    makeWindow().show();
    COMPortFunc.AnswerValid = 0; // as in a program just started
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 2)) << logText();
    EXPECT_EQ(logText().find(frametexts::kLogLinkLost), std::string::npos) << logText();
    EXPECT_TRUE(requestsOf(TestUnit::Address, {0x3E}).empty());
}

INSTANTIATE_TEST_SUITE_P(Adapters, UnitFrameAdapters, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return info.param == SimMode::KLine ? "KLine" : "Elm327"; });

// The answer thread's view of the link object, with a gate where each pass begins.
class GatedAnswerLink : public COMPortAnswerLink
{
  public:
    GatedAnswerLink() : COMPortAnswerLink(COMPortFunc) {}
    uint8_t answerValid() const override
    {
        return gate.pass([this] { return COMPortAnswerLink::answerValid(); });
    }
    mutable PassGate gate;
};

// A pipelined unit that reads its identification once connected; what it decoded of it is recorded.
class PipelinedStart : public UnitFrameAdapters
{
  protected:
    struct Decoded
    {
        std::vector<uint8_t> lastRequest; // the last request the unit had seen
        int syncDecoding = 0;
        uint64_t received = 0; // lines and frames the adapter had received
    };
    GatedAnswerLink link;
    std::mutex decodedMutex;
    std::vector<Decoded> decoded;

    void TearDown() override
    {
        link.gate.release();
        UnitFrameAdapters::TearDown();
    }

    TestUnit& makeUnit()
    {
        TestUnit& unit = makeWindow();
        unit.pipelined = true;
        unit.readsIdentification = true;
        unit.answerLink = &link;
        unit.onAnswer = [this](const AnswerPayload& p) {
            if (p.sid() != 0x5A)
                return;
            const auto requests = sim->requests();
            std::lock_guard lock(decodedMutex);
            decoded.push_back({requests.empty() ? std::vector<uint8_t>{} : requests.back().payload,
                               int(Hub().SyncDecoding.load()), received()});
        };
        return unit;
    }

    uint64_t received() const
    {
        const SimStats stats = sim->stats();
        return stats.frames + stats.atCommands;
    }

    std::vector<Decoded> decodedNow()
    {
        std::lock_guard lock(decodedMutex);
        return decoded;
    }
};

// The start request is decoded before the next request goes out, even when the answer thread's first
// pass begins only after its answer came, as on a busy machine: decoding is pipelined only after the start
// requests. Pipelined then, the pass would wait for the next exchange while the polling thread waits for
// it, until the link guard ran out.
TEST_P(PipelinedStart, StartRequestIsDecodedBeforeTheNextRequest)
{
    link.gate.holdPass(1);
    startSim(GetParam(), TestUnitScenario);
    makeUnit().show();
    COMPortFunc.AnswerValid = 0; // as in a program just started
    window->SpeedButton1Click();
    // The identification exchange is over, its answer stored, and the polling thread waits for the pass.
    ASSERT_TRUE(waitFor([&] {
        return link.gate.holding() && COMPortFunc.AnswerValid == 1 &&
               Hub().Events.isSet(EventHub::ExchangeDoneEvent);
    })) << logText();
    ASSERT_EQ(sim->requests().back().payload, (std::vector<uint8_t>{0x1A, 0x80}));
    const uint64_t receivedBefore = received();
    link.gate.release();
    ASSERT_TRUE(waitFor([&] { return !decodedNow().empty(); })) << logText();
    const std::vector<Decoded> seen = decodedNow();
    EXPECT_EQ(seen.front().lastRequest, (std::vector<uint8_t>{0x1A, 0x80}));
    EXPECT_EQ(seen.front().received, receivedBefore);
    EXPECT_EQ(seen.front().syncDecoding, 1);
    // Polling goes on, and the link guard never ran out.
    EXPECT_TRUE(waitFor([this] { return window->StringGrid2->cell(1, 1) == QStringLiteral("42"); }));
    EXPECT_EQ(logText().find(frametexts::kLogLinkLost), std::string::npos) << logText();
}

// With the ELM327 a request to another address first sets the adapter's header: an exchange that stores no
// answer of the unit, so the request after it begins without a valid answer before it and raises no
// exchange-over event. A pipelined pass that began before the header was set still takes the answer of
// that request: the link guard never runs out.
TEST_F(UnitFrame, PipelinedRequestsToAnotherAddressGoOn)
{
    startSim(SimMode::Elm327, TestUnitScenario);
    makeWindow().pipelined = true;
    window->show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 1));
    const size_t lossesBefore = linkLosses();
    for (size_t i = 1; i <= 3; ++i) {
        window->NeighbourRequest = 1;
        ASSERT_TRUE(waitFor([&] { return requestsOf(TestUnit::Neighbour, {0x21, 0x01}).size() >= i; }));
        ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 2)) << logText();
    }
    EXPECT_EQ(linkLosses(), lossesBefore) << logText();
}

// Counts the polling thread's waits for an answer not yet decoded; the answer thread waits here, in its
// decoding, until the polling thread waits for it, never for good.
class DecodeWaits
{
  public:
    void add()
    {
        std::lock_guard lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    // False when the n-th wait never came.
    bool reached(int n)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return count_ >= n; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// A write in a pipelined unit decodes each answer before the next request goes out, and reads its outcome
// only once the write's answer has been decoded, however late the answer thread comes to it: here each answer
// of the write is decoded only once the polling thread waits for it, after the exchange that brought it.
TEST_P(UnitFrameAdapters, WriteOutcomeWaitsForItsAnswer)
{
    startSim(GetParam(), TestUnitScenario);
    TestUnit& unit = makeWindow();
    unit.pipelined = true;
    DecodeWaits waits;
    std::atomic<bool> testerPresentAwaited{false};
    std::atomic<bool> writeAwaited{false};
    std::atomic<bool> exchangedBeforeDecoded{true};
    unit.onDecodeAwaited = [&] { waits.add(); };
    unit.onAnswer = [&](const AnswerPayload& p) {
        if (p.sid() == 0x7E) {
            testerPresentAwaited = waits.reached(1);
        } else if (p.sid() == 0x7B) {
            writeAwaited = waits.reached(2);
            exchangedBeforeDecoded = unit.WriteExchanged.load();
        }
    };
    unit.show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 1));
    unit.WriteRequest = 1;
    EXPECT_TRUE(waitFor([&] { return unit.WriteAcks != -1; }));
    EXPECT_TRUE(testerPresentAwaited);
    EXPECT_TRUE(unit.TesterPresentDecoded) << "the write went out before TesterPresent's answer was decoded";
    EXPECT_TRUE(writeAwaited);
    EXPECT_FALSE(exchangedBeforeDecoded) << "the write's exchange returned before its answer was decoded";
    EXPECT_EQ(unit.WriteAcks.load(), 1) << "the outcome was read before the answer was decoded";
    // Pipelined again after the write, and the link never taken for lost.
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 1));
    EXPECT_EQ(Hub().SyncDecoding.load(), 0);
    EXPECT_EQ(logText().find(frametexts::kLogLinkLost), std::string::npos) << logText();
}

// The frame's verdict on a write: acknowledged once its answer (7B) has been decoded, where each answer is
// decoded before the next request; never while decoding is pipelined, where the count cannot be whole yet.
TEST_F(UnitFrame, WriteAcknowledgedOnlyWhenItsAnswerIsDecoded)
{
    startSim(SimMode::KLine, TestUnitScenario);
    TestUnit& unit = makeWindow();
    unit.pipelined = true;
    unit.show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 1));
    struct Case
    {
        int request;
        int acknowledged;
    };
    for (const Case c : {Case{3, 0}, Case{2, 1}, Case{3, 0}}) {
        unit.WriteAcknowledged = -1;
        const size_t writes = requestsOf(TestUnit::Address, {0x3B, 0x01, 0x0F}).size();
        unit.WriteRequest = c.request;
        ASSERT_TRUE(waitFor([&] { return unit.WriteAcknowledged != -1; })) << c.request;
        EXPECT_EQ(unit.WriteAcknowledged.load(), c.acknowledged) << c.request;
        EXPECT_EQ(requestsOf(TestUnit::Address, {0x3B, 0x01, 0x0F}).size(), writes + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Adapters, PipelinedStart, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return info.param == SimMode::KLine ? "KLine" : "Elm327"; });

TEST_F(UnitFrame, RequestsKeepTheInterval)
{
    startSim(SimMode::KLine, TestUnitScenario);
    Live().RequestInterval = 150;
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 9));
    // Each request starts a request interval after the one before; where the line takes them varies by
    // a few milliseconds, so the mean is measured.
    const std::vector<SimRequest> reads = requestsOf(TestUnit::Address, {0x21, 0x01});
    const auto span =
        std::chrono::duration_cast<std::chrono::milliseconds>(reads.back().time - reads.front().time);
    EXPECT_GE(span.count() / static_cast<double>(reads.size() - 1), 140.0);
}

// Answers from another sender take the line as the unit's would: the next request still waits out the
// request interval, well above the P3 pause.
TEST_F(UnitFrame, IntervalHoldsAfterAnAnswerFromAnotherSender)
{
    startSim(SimMode::KLine, TestUnitScenario);
    Live().RequestInterval = 300;
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    sim->control("fault source=33 always unit 5A when 21 01");
    const size_t from = sim->requests().size();
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 4));
    const std::vector<SimRequest> all = sim->requests();
    std::chrono::milliseconds gaps{0};
    int count = 0;
    for (size_t i = from; i + 1 < all.size(); ++i) {
        if (all[i].unit != TestUnit::Address || !sameBody(all[i], {0x21, 0x01}))
            continue;
        gaps += std::chrono::duration_cast<std::chrono::milliseconds>(all[i + 1].time - all[i].time);
        ++count;
    }
    ASSERT_GE(count, 3);
    EXPECT_GE(gaps.count() / count, 280) << logText();
}

TEST_F(UnitFrame, CommandWaitsForItsPage)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    window->CommandCode = 1;
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x21, 0x01}, 3));
    EXPECT_TRUE(requestsOf(TestUnit::Address, {0x14, 0xFF, 0x00}).empty());
    EXPECT_EQ(window->CommandCode.load(), 1);
    window->ui.PageControl->setCurrentIndex(1);
    ASSERT_TRUE(waitFor([this] { return !requestsOf(TestUnit::Address, {0x14, 0xFF, 0x00}).empty(); }));
    EXPECT_EQ(window->CommandCode.load(), 0);
    EXPECT_TRUE(waitFor([this] { return window->StringGrid1->cell(0, 1) == QStringLiteral("0456"); }));
    EXPECT_EQ(requestsOf(TestUnit::Address, {0x14, 0xFF, 0x00}).size(), 1u);
}

TEST_F(UnitFrame, CommandLeftBeforeStartIsNotTaken)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    window->ui.PageControl->setCurrentIndex(1);
    window->CommandCode = 1;
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitForMore(TestUnit::Address, {0x18, 0x00, 0xFF, 0x00}, 2));
    EXPECT_TRUE(requestsOf(TestUnit::Address, {0x14, 0xFF, 0x00}).empty());
}

TEST_F(UnitFrame, NoPortFinishesAtOnce)
{
    Live().KLinePortIndex = 2;
    ASSERT_TRUE(folder.mapPort(2, folder.path() + "/missing"));
    makeWindow().show();
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_EQ(logText().find(unitframetexts::kLogConnectFailed), std::string::npos);
}

TEST_F(UnitFrame, SilentUnitLogsTheFailure)
{
    startSim(SimMode::KLine, "unit 22 other\n");
    Live().ConnectAttempts = 1;
    makeWindow().show();
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_NE(logText().find(unitframetexts::kLogConnectFailed), std::string::npos);
    EXPECT_FALSE(window->Button1->isEnabled()); // no unit answered: nothing to ask it
}

// The adapter pulled out mid-diagnosis: the window stays responsive and the stop ends the diagnosis.
TEST_F(UnitFrame, UnpluggedAdapterNeverBlocksTheWindow)
{
    startSim(SimMode::Elm327, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    sim->control("fault close");
    ASSERT_TRUE(waitFor([this] { return sim->closed(); }));
    EXPECT_LT(blockedTime([this] { window->SpeedButton2Click(); }),
              std::chrono::milliseconds(testtime::scaled(500)));
    EXPECT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
}

TEST_F(UnitFrame, SaveLogCopiesTheUnitsOwnLog)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    stopDiagnosis();
    const std::string unitLog = logText();
    ASSERT_NE(unitLog.find(unitframetexts::kLogConnected), std::string::npos);
    // A survey wrote its own log since.
    ASSERT_TRUE(Hub().LogFile.create(Hub().ProgramDir + "LOG/define.log"));
    Hub().LogFile.writeLine("survey");
    Hub().LogFile.close();

    window->chooseLogFile = [] { return QString(); };
    window->SpeedButton3Click();
    EXPECT_EQ(logText(), unitLog); // cancel keeps the log

    const QString target = folder.filePath(QStringLiteral("saved.log"));
    window->chooseLogFile = [target] { return target; };
    window->SpeedButton3Click();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), unitLog);
    EXPECT_TRUE(logText().empty());
    EXPECT_EQ(warnings.value(warnings.size() - 1), t(frametexts::kLogSaved));
}

// A unit this program cannot talk to: its start opens the unit's log anew, tells the K-Line user that the
// unit needs the ELM327 and ends at once, with nothing sent. The connection an earlier diagnosis left is
// not taken for this one's.
TEST_F(UnitFrame, StartWithoutExchangeOnlyOpensTheLog)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    stopDiagnosis();
    ASSERT_EQ(COMPortFunc.Connected.load(), 1);
    ASSERT_FALSE(logText().empty());
    const uint64_t frames = sim->stats().frames;

    window->exchanges = false;
    window->SpeedButton1Click();
    EXPECT_TRUE(window->diagnosisRunning());
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(sim->stats().frames, frames);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(warnings, QStringList{t(frametexts::kElmOnly)});
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("LOG/testunit.log"))));
    EXPECT_EQ(logText(), "");
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_TRUE(window->ui.SpeedButton1->isEnabled());
    EXPECT_FALSE(window->ui.SpeedButton2->isEnabled());
    EXPECT_EQ(Hub().Idle.load(), 1);
}

// Every message a diagnosis puts in the message panel shows whole, none cut short.
TEST_F(UnitFrame, EveryMessageShowsWhole)
{
    makeWindow().show();
    using namespace frametexts;
    for (const char* text : {kFileOpened, kFileOpenError, kConnecting, kDataReceived, kConnectFailed,
                             kDiagnosisEnded, kLinkLostRestoring, kLinkRestored}) {
        window->setStatusText(1, t(text));
        EXPECT_EQ(window->ui.StatusBar1->panel(1)->text(), t(text));
    }
}

// The adapter panel has room for either adapter's name.
TEST_F(UnitFrame, AdapterPanelShowsTheWholeName)
{
    Hub().Options.AdapterKind = akElm327;
    makeWindow().show();
    EXPECT_EQ(window->ui.StatusBar1->panel(4)->text(), QStringLiteral("ELM327"));
    window->ui.Kline1->trigger();
    EXPECT_EQ(window->ui.StatusBar1->panel(4)->text(), QStringLiteral("K-Line"));
}

// Alt+S pressed while a control deep in a page has the focus opens the save dialog once.
TEST_F(UnitFrame, AltSSavesTheLogOnce)
{
    makeWindow().show();
    // A log of an earlier diagnosis of this window, so that there is something to save.
    ASSERT_TRUE(Hub().LogFile.create(Hub().ProgramDir + "LOG/" + window->logName() + ".log"));
    Hub().LogFile.close();
    int dialogs = 0;
    window->chooseLogFile = [&dialogs] {
        ++dialogs;
        return QString();
    };
    QTest::keyClick(window->StringGrid2, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(dialogs, 1);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(dialogs, 2);
}

TEST_F(UnitFrame, StartStopCyclesLeaveNoThread)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    // One diagnosis first: whatever the program starts once and keeps is there before the count.
    ASSERT_TRUE(startAndConnect());
    stopDiagnosis();
    const long threads = ownThreads();
    for (int i = 0; i < 100; ++i) {
        window->SpeedButton1Click();
        window->SpeedButton2Click();
        ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); })) << "cycle " << i;
    }
    EXPECT_TRUE(window->ui.SpeedButton1->isEnabled());
    EXPECT_EQ(ownThreads(), threads);
}

TEST_F(UnitFrame, CloseMidDiagnosisStopsThenCloses)
{
    int mainShown = 0;
    EngineServices().showMainWindow = [&] { ++mainShown; };
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_TRUE(waitFor([this] { return !window->isVisible(); }));
    EXPECT_EQ(mainShown, 1);
    EXPECT_EQ(window->ProgressBar, nullptr);
}

TEST_F(UnitFrame, CatalogueSwitchClosesWithoutTheMainWindow)
{
    int mainShown = 0;
    EngineServices().showMainWindow = [&] { ++mainShown; };
    makeWindow().show();
    Hub().SwitchingUnit = 1;
    window->close();
    Hub().SwitchingUnit = 0;
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(mainShown, 0);
}

TEST_F(UnitFrame, CtrlDigitsSelectOnlyExistingPages)
{
    makeWindow().show();
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(window->ui.PageControl->currentIndex(), 1);
    EXPECT_EQ(window->ActivePage.load(), 1);
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(window->ui.PageControl->currentIndex(), 1);
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(window->ui.PageControl->currentIndex(), 0);
}

TEST_F(UnitFrame, EscapeBeforeAnyDiagnosisEndedOnlyStops)
{
    makeWindow().show();
    Hub().Idle = 0;
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    Hub().Idle = 1;
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// Outside CI (run with --gtest_also_run_disabled_tests): the request pacing at a 100 ms interval over
// a minute of polling, printed.
TEST_F(UnitFrame, DISABLED_PacingOverAMinute)
{
    startSim(SimMode::KLine, TestUnitScenario);
    makeWindow().show();
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf(TestUnit::Address, {0x21, 0x01}).size() >= 500;
        },
        120000));
    const std::vector<SimRequest> reads = requestsOf(TestUnit::Address, {0x21, 0x01});
    std::vector<double> gaps;
    for (size_t i = 1; i < reads.size(); ++i)
        gaps.push_back(std::chrono::duration<double, std::milli>(reads[i].time - reads[i - 1].time).count());
    std::sort(gaps.begin(), gaps.end());
    const double mean =
        std::chrono::duration<double, std::milli>(reads.back().time - reads.front().time).count() /
        gaps.size();
    std::printf("requests %zu, mean %.1f ms, median %.1f ms, min %.1f ms, max %.1f ms\n", reads.size(), mean,
                gaps[gaps.size() / 2], gaps.front(), gaps.back());
    EXPECT_GE(mean, 99.0);
}
