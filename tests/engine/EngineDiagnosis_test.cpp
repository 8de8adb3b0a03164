#include "EngineSimFixture.h"
#include "tests/support/PanelTexts.h"
#include "tests/support/TakesClicks.h"

#include "decode/EngineTexts.h"
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/TestTime.h"

#include <QPushButton>
#include <QTabWidget>

#include <chrono>
#include <mutex>

using namespace std::chrono;

class EngineDiagnosisTest : public EngineSimFixture
{
  protected:
    void startLive(bool kLine)
    {
        useAdapter(kLine);
        startSim(kLine ? SimMode::KLine : SimMode::Elm327);
        makeWindow();
        ecu->show();
        ecu->SpeedButton1Click();
        ASSERT_TRUE(ecu->diagnosisRunning());
        ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs)) << logText();
        // The values are in before the window has taken in that the unit answers.
        ASSERT_TRUE(takesClicks(ecu->ui.Button2)) << logText();
    }
    // The unit falls silent for good; returns once the window says the link is being restored.
    void silenceUntilRestoring()
    {
        FaultDef silent;
        silent.kind = FaultKind::NoAnswer;
        silent.count = -1;
        sim->setFault(silent);
        ASSERT_TRUE(waitFor(
            [this] { return panel(1) == t(frametexts::kLinkLostRestoring) && ecu->ProgressBar->isVisible(); },
            testtime::scaled(25000)))
            << logText();
    }
};

TEST_F(EngineDiagnosisTest, KLineConnectsReadsIdentificationPollsPacedAndEndsWithStopCommunication)
{
    startLive(true);
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }, testtime::kLongMs))
        << logText();
    EXPECT_EQ(panel(0).left(4), QString::fromStdString(COMPortFunc.PortStatus()).left(4));
    // Identification first, then the page's record.
    const auto requests = sim->requests();
    const auto ident = std::find_if(requests.begin(), requests.end(), [](const SimRequest& r) {
        return r.payload == std::vector<uint8_t>{0x1A, 0x80};
    });
    const auto live = std::find_if(requests.begin(), requests.end(), [](const SimRequest& r) {
        return r.payload == std::vector<uint8_t>{0x21, 0x01};
    });
    ASSERT_NE(ident, requests.end());
    ASSERT_NE(live, requests.end());
    EXPECT_LT(ident - requests.begin(), live - requests.begin());

    // Pacing: a request and its pause last the request interval together. A busy machine only makes
    // the gaps longer, so they are bounded from below only.
    ASSERT_TRUE(waitFor([this] { return requestsOf({0x21, 0x01}).size() >= 8; }, testtime::kLongMs));
    const auto reads = requestsOf({0x21, 0x01});
    std::vector<double> gaps;
    for (size_t i = 1; i < reads.size(); ++i)
        gaps.push_back(duration<double, std::milli>(reads[i].time - reads[i - 1].time).count());
    std::sort(gaps.begin(), gaps.end());
    const double median = gaps[gaps.size() / 2];
    EXPECT_GE(median, 95.0);
    // The panel shows the interval kept: the request interval, or the cycle's own time where it ran over.
    const QString interval = panel(3);
    ASSERT_TRUE(interval.startsWith(t(frametexts::kInterval)) && interval.endsWith(t(frametexts::kMs)))
        << interval.toStdString();
    bool isNumber = false;
    const int shownMs =
        interval.sliced(t(frametexts::kInterval).size()).chopped(t(frametexts::kMs).size()).toInt(&isNumber);
    EXPECT_TRUE(isNumber) << interval.toStdString();
    EXPECT_GE(shownMs, 100) << interval.toStdString();

    // The list page shows the values the answer thread decoded.
    ASSERT_TRUE(
        waitFor([this] { return ecu->ui.StringGrid1->cell(1, 1) == QString::fromStdString(valueText(9)); },
                testtime::kLongMs));
    EXPECT_EQ(ecu->ui.StringGrid1->cell(0, 1), QStringLiteral("P9"));

    sim->clearRecord();
    stopDiagnosis();
    ASSERT_FALSE(ecu->diagnosisRunning());
    const auto after = sim->requests();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().payload, std::vector<uint8_t>{0x82});
    EXPECT_EQ(panel(1), t(frametexts::kDiagnosisEnded));
    EXPECT_TRUE(ecu->ui.SpeedButton1->isEnabled());
    EXPECT_FALSE(ecu->ui.SpeedButton2->isEnabled());
    EXPECT_FALSE(COMPortFunc.PortOpen());
    EXPECT_EQ(Hub().Idle.load(), 1);
}

// Answers from another sender take the line as the unit's would: the next request still waits out the
// request interval, well above the P3 pause.
TEST_F(EngineDiagnosisTest, IntervalHoldsAfterAnAnswerFromAnotherSender)
{
    Live().RequestInterval = 300;
    startLive(true);
    sim->control("fault source=33 always unit 10 when 21 01");
    const size_t from = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= from + 6; }, testtime::kLongMs));
    const std::vector<SimRequest> all = sim->requests();
    milliseconds gaps{0};
    int count = 0;
    for (size_t i = from; i + 1 < all.size(); ++i) {
        if (all[i].payload != std::vector<uint8_t>{0x21, 0x01})
            continue;
        gaps += duration_cast<milliseconds>(all[i + 1].time - all[i].time);
        ++count;
    }
    ASSERT_GE(count, 2);
    EXPECT_GE(gaps.count() / count, 280) << logText();
}

TEST_F(EngineDiagnosisTest, KLineRecoversAfterTheUnitFallsSilentAndAnswersAgain)
{
    startLive(true);
    // Six unanswered requests, then three unanswered tester-present tries: about a second each.
    ASSERT_NO_FATAL_FAILURE(silenceUntilRestoring());
    EXPECT_TRUE(waitFor([this] { return ecu->ProgressBar->isVisible(); }, testtime::kLongMs));
    sim->clearFaults();
    sim->clearRecord();
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x21, 0x01}).size() >= 3;
        },
        testtime::kLongMs))
        << logText();
    const std::string log = logText();
    EXPECT_NE(log.find("ОБРЫВ СВЯЗИ"), std::string::npos);
    EXPECT_NE(log.find(frametexts::kLogLinkRestored), std::string::npos);
    // The unit was woken again before the polling went on.
    EXPECT_FALSE(requestsOf({0x81}).empty());
    EXPECT_TRUE(ecu->diagnosisRunning());
    EXPECT_TRUE(waitFor([this] { return !ecu->ProgressBar->isVisible(); }, testtime::kLongMs));
}

TEST_F(EngineDiagnosisTest, OneLostExchangeIsRecoveredByTesterPresentWithoutNewWakeUp)
{
    startLive(true);
    FaultDef once;
    once.kind = FaultKind::NoEcho;
    once.count = 1;
    once.when = {0x21, 0x01};
    const PanelTexts texts(ecu->ui.StatusBar1, 1);
    sim->clearRecord();
    sim->setFault(once);
    ASSERT_TRUE(
        waitFor([&texts] { return texts.said.contains(t(frametexts::kLinkRestored)); }, testtime::kLongMs))
        << logText();
    ASSERT_TRUE(waitFor([this] { return requestsOf({0x21, 0x01}).size() >= 3; }, testtime::kLongMs));
    EXPECT_FALSE(requestsOf({0x3E}).empty());
    // TesterPresent was answered: no StopCommunication and no wake-up.
    EXPECT_TRUE(requestsOf({0x82}).empty());
    EXPECT_TRUE(requestsOf({0x81}).empty());
}

TEST_F(EngineDiagnosisTest, CommandsSendTheirExactRequestsOnTheirPages)
{
    startLive(true);
    ecu->ui.PageControl2->setCurrentIndex(2);
    struct Case
    {
        QPushButton* button;
        std::vector<uint8_t> request;
    };
    const Case cases[] = {
        {ecu->ui.Button2, {0x14, 0x00, 0x00}}, {ecu->ui.Button8, {0x14, 0xFF, 0x00}},
        {ecu->ui.Button12, {0x11, 0x01}},      {ecu->ui.Button4, {0x11, 0x90}},
        {ecu->ui.Button15, {0x11, 0x91}},
    };
    for (const Case& c : cases) {
        sim->clearRecord();
        c.button->click();
        ASSERT_TRUE(waitFor(
            [&] {
                for (const SimRequest& r : sim->requests())
                    if (r.payload == c.request)
                        return true;
                return false;
            },
            testtime::kLongMs))
            << hex(c.request);
        EXPECT_EQ(ecu->Commands.CommandCode.load(), 0);
    }
    // The unit refuses 11 91: the result is reported.
    EXPECT_TRUE(waitFor([this] { return warnings.contains(QStringLiteral("Ошибка выполнения сброса")); },
                        testtime::kLongMs));

    // The passport page's launch characteristic does not apply to this unit: taken without a request.
    ecu->ui.PageControl2->setCurrentIndex(3);
    sim->clearRecord();
    ecu->ui.Button16->click();
    ASSERT_TRUE(waitFor([this] { return ecu->Commands.CommandCode.load() == 0; }, testtime::kLongMs));
    for (const SimRequest& r : sim->requests())
        EXPECT_NE(r.payload.front(), 0x31);
    ASSERT_TRUE(waitFor([this] { return !requestsOf({0x21, 0xA3}).empty(); }, testtime::kLongMs));
    EXPECT_FALSE(requestsOf({0x21, 0xA1}).empty());
}

TEST_F(EngineDiagnosisTest, Elm327ConnectsPollsAndEnds)
{
    startLive(false);
    const auto commands = sim->commands();
    EXPECT_FALSE(commands.empty());
    ASSERT_TRUE(waitFor([this] { return requestsOf({0x21, 0x01}).size() >= 4; }, testtime::kLongMs));
    EXPECT_FALSE(requestsOf({0x1A, 0x80}).empty());
    stopDiagnosis();
    EXPECT_FALSE(ecu->diagnosisRunning());
    EXPECT_EQ(panel(1), t(frametexts::kDiagnosisEnded));
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(EngineDiagnosisTest, NoPortEndsAtOnceWithConnectionFailed)
{
    useAdapter(true);
    Live().KLinePortIndex = 98; // unmapped
    makeWindow();
    ecu->show();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_TRUE(ecu->ui.SpeedButton1->isEnabled());
}

TEST_F(EngineDiagnosisTest, Elm327RecoversAfterTheUnitFallsSilent)
{
    startLive(false);
    ASSERT_NO_FATAL_FAILURE(silenceUntilRestoring());
    sim->clearFaults();
    sim->clearRecord();
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x21, 0x01}).size() >= 3;
        },
        testtime::kLongMs))
        << logText();
    EXPECT_NE(logText().find(frametexts::kLogLinkRestored), std::string::npos);
    EXPECT_TRUE(ecu->diagnosisRunning());
}

// The identification read is decoded before the next request goes out, with either adapter, and the
// decoding stays synchronous until it has been: the answer thread reads the mode when its pass starts,
// which on a busy machine may be after the answer came. Pipelined then, it would wait for the next
// exchange while the polling thread waits for it, until the link guard ran out.
class EngineIdentificationTest : public EngineDiagnosisTest, public ::testing::WithParamInterface<bool>
{
  protected:
    struct Decoded
    {
        std::vector<uint8_t> lastRequest; // the last request the unit had seen
        int syncDecoding = 0;
    };
    AnswerDispatch dispatch = testDispatch();
    std::mutex decodedMutex;
    std::vector<Decoded> decoded;

    void SetUp() override
    {
        EngineDiagnosisTest::SetUp();
        dispatch.setDecoder(AnswerDispatch::RowIdentification,
                            [this](const AnswerPayload&, const DecodeContext&, EngineData&, DecodeEffects&) {
                                const auto requests = sim->requests();
                                std::lock_guard lock(decodedMutex);
                                decoded.push_back(
                                    {requests.empty() ? std::vector<uint8_t>{} : requests.back().payload,
                                     int(Hub().SyncDecoding.load())});
                            });
    }
};

TEST_P(EngineIdentificationTest, IsDecodedBeforeTheNextRequest)
{
    useAdapter(GetParam());
    startSim(GetParam() ? SimMode::KLine : SimMode::Elm327);
    makeWindow();
    ecu->Dispatch = &dispatch;
    ecu->show();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs)) << logText();
    std::lock_guard lock(decodedMutex);
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded.front().lastRequest, (std::vector<uint8_t>{0x1A, 0x80}));
    EXPECT_EQ(decoded.front().syncDecoding, 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineIdentificationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "KLine" : "Elm327";
                         });
