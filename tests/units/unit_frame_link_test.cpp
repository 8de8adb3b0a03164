// What the frame makes of a link that fails under a unit window: an answer cut short or from another
// address is no answer, a closed port is looked for again on its path, and a new start shows nothing of
// the previous one.
#include "TestUnit.h"

#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/UnitSimFixture.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"

#include <QProgressBar>
#include <QTabWidget>

#include <string>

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
    ASSERT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kLinkLostRestoring); })) << logText();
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
