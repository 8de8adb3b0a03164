// The three-maker power-steering window against the simulated unit, with either adapter: the layout its
// records have, what goes on the line and to which address, and what the window shows of the answers.
#include "link/PortSearch.h"
#include "link/TUnitCode.h"
#include "platform/QtText.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "units/chassis/power_steering/EMURTexts.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "widgets/StringGrid.h"
#include "widgets/TimeChart.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

const char* modeName(SimMode mode)
{
    return mode == SimMode::KLine ? "KLine" : "Elm327";
}

} // namespace

class EmurWindow : public UnitSimFixture<TEMURForm>
{
  protected:
    void start(SimMode mode, const char* scenario = "emur.txt", const char* flag = nullptr)
    {
        startSim(mode, shippedScenario(scenario));
        if (flag)
            sim->control(std::string("flag +") + flag);
        makeWindow().show();
    }

    std::vector<Bytes> sent(int address = 0x30) const { return payloadsTo(address); }
    size_t count(const Bytes& body) const { return countTo(0x30, body); }

    const ChartModel& model(int k) const { return window->charts.Graph[static_cast<size_t>(k - 1)]->model(); }
    bool panelShown(int k) const { return !window->charts.Panel[static_cast<size_t>(k - 1)]->isHidden(); }
};

class EmurWindowAdapters : public EmurWindow, public ::testing::WithParamInterface<SimMode>
{
};

TEST_P(EmurWindowAdapters, ChartsOfTheUnitsLayoutMoveAndThePassportShows)
{
    start(GetParam());
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return model(6).pointCount() >= 3; }));
    EXPECT_EQ(window->GraphCount, 6);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(panelShown(k)) << k;
    EXPECT_FALSE(panelShown(7));
    EXPECT_EQ(window->charts.ParText[5]->text(), t(emurformtexts::kLayout2[5].Caption));
    EXPECT_EQ(window->charts.Parametr[6]->text(), QStringLiteral("---"));
    EXPECT_TRUE(window->SideParametr[2]->text().endsWith(QStringLiteral(",0"))); // volts in whole tenths
    EXPECT_EQ(window->SideParametr[4]->text(), QStringLiteral("2"));
    EXPECT_TRUE(panel(3).startsWith(t(frametexts::kInterval)));
    EXPECT_EQ(window->StringGrid4->cell(1, 0), QStringLiteral("21700-3450010-01"));
    EXPECT_EQ(window->StringGrid4->cell(1, 6), QStringLiteral("AB12"));
    EXPECT_EQ(window->StringGrid2->cell(1, 0), t(emurtexts::kMotorTypes[3]));
    EXPECT_EQ(window->StringGrid2->cell(1, 5), t(emurtexts::kFitted));
    EXPECT_TRUE(window->Lamp[0]->isEnabled());
    EXPECT_FALSE(window->Lamp[4]->isEnabled());
    const std::vector<Bytes> reads = sent();
    ASSERT_GE(reads.size(), 3u);
    EXPECT_EQ(reads[0], (Bytes{0x21, 0x01}));
    EXPECT_EQ(reads[1], (Bytes{0x1A, 0x80}));
    EXPECT_EQ(reads[2], (Bytes{0x21, 0x01}));
}

// Page 1: the codes until cleared; the clear goes out once, the grid is emptied to one row and the codes
// are read again; the reset goes out on its own.
TEST_P(EmurWindowAdapters, ClearingEmptiesTheGridAndTheCodesAreReadAgain)
{
    start(GetParam());
    window->ui.PageControl->setCurrentIndex(1);
    ASSERT_TRUE(startAndConnect());
    StringGrid* grid = window->charts.StringGrid1;
    ASSERT_TRUE(waitFor([&] { return grid->rowCount() == 2; }));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral(" C1011"));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("5099"));
    window->charts.Button1->click();
    ASSERT_TRUE(waitFor([&] { return grid->cell(0, 0) == t(emurtexts::kNoErrors); }));
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->cell(1, 0), QString());
    EXPECT_EQ(count({0x14, 0xFF, 0x00}), 1u);
    const std::vector<Bytes> all = sent();
    const auto clear = std::find(all.begin(), all.end(), Bytes{0x14, 0xFF, 0x00});
    EXPECT_NE(std::find(clear, all.end(), Bytes{0x18, 0x00, 0xFF, 0x00}), all.end());
    window->charts.Button2->click();
    EXPECT_TRUE(waitFor([this] { return count({0x11, 0x01}) == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Adapters, EmurWindowAdapters, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return std::string(modeName(info.param)); });

// Records of 32 bytes: seven charts of phase currents in per cent.
TEST_F(EmurWindow, ShortRecordsGiveSevenCharts)
{
    start(SimMode::KLine, "emur.txt", "layout0");
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return model(7).pointCount() >= 2; }));
    EXPECT_EQ(window->GraphCount, 7);
    EXPECT_TRUE(panelShown(7));
    EXPECT_EQ(window->charts.ParText[4]->text(), t(emurformtexts::kLayout0[4].Caption));
    // Every trace, the phase currents included, runs inside its chart.
    ASSERT_TRUE(waitFor([this] { return model(7).pointCount() >= 5; }));
    for (int k = 1; k <= 7; ++k) {
        const ChartModel& m = model(k);
        for (int i = 0; i < m.pointCount(); ++i)
            EXPECT_TRUE(m.point(i).Y >= m.rangeYLow() && m.point(i).Y <= m.rangeYHigh())
                << "chart " << k << ": " << m.point(i).Y;
    }
}

// A unit at 0x60 only: the wake-up at 0x30 fails, the one at 0x60 succeeds, and every request goes to
// 0x60, also after the link was restored.
TEST_F(EmurWindow, UnitAtTheSecondAddressIsAskedThere)
{
    start(SimMode::KLine, "emur60.txt");
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return model(1).pointCount() >= 2; }));
    sim->control("fault noanswer always unit 60");
    ASSERT_TRUE(waitFor(
        [&] { return panel(1) == t(frametexts::kLinkLostRestoring) && window->ProgressBar->isVisible(); },
        testtime::scaled(30000)))
        << whatHappened();
    sim->clearFaults();
    ASSERT_TRUE(waitFor([this] { return logText().find(frametexts::kLogLinkRestored) != std::string::npos; }))
        << whatHappened();
    const size_t before = sent(0x60).size();
    ASSERT_TRUE(waitFor([&] { return sent(0x60).size() >= before + 2; })) << whatHappened();
    EXPECT_TRUE(sent(0x30).empty()) << whatHappened();
}

// A unit at 0x60 only, with the port on AUTO as with the port chosen: it is found and asked at 0x60, and
// no more wake-ups went to 0x30 before the first one at 0x60 than one fast init makes.
TEST_F(EmurWindow, UnitAtTheSecondAddressIsFoundWithEitherPortSetting)
{
    const size_t fastInitWakeUps =
        static_cast<size_t>(Live().ConnectAttempts.load() * (2 * Live().InitCycle.load() + 2));
    // The search wakes the unit of the type chosen last, as the catalogue leaves it.
    struct ChosenType
    {
        int before = Hub().UnitType.exchange(ucEmur);
        ~ChosenType() { Hub().UnitType = before; }
    } chosen;
    for (const int port : {0, 1}) {
        SCOPED_TRACE(port == 0 ? "AUTO" : "COM1");
        start(SimMode::KLine, "emur60.txt");
        folder.mapOthersAbsent();
        ASSERT_TRUE(folder.writeMap());
        EngineServices().searchPort = [](std::stop_token stop) { return PortSearch::searchSilently(stop); };
        Live().KLinePortIndex = port;
        ASSERT_TRUE(startAndConnect());
        const std::vector<SimRequest> all = sim->requests();
        const auto wakeUp = [](const SimRequest& r, int unit) {
            return r.unit == unit && r.payload == Bytes{0x81};
        };
        const auto first60 =
            std::find_if(all.begin(), all.end(), [&](const SimRequest& r) { return wakeUp(r, 0x60); });
        ASSERT_NE(first60, all.end());
        const auto before = static_cast<size_t>(
            std::count_if(all.begin(), first60, [&](const SimRequest& r) { return wakeUp(r, 0x30); }));
        EXPECT_GE(before, 1u);
        EXPECT_LE(before, fastInitWakeUps);
        const size_t asked = sent(0x60).size();
        ASSERT_TRUE(waitFor([&] { return sent(0x60).size() >= asked + 2; }));
        EXPECT_EQ(std::count_if(first60, all.end(), [](const SimRequest& r) { return r.unit == 0x30; }), 0);
        stopDiagnosis();
        window.reset();
        sim->stop();
    }
}

// A new start shows nothing of the previous run: no read-out, no passport, and its traces start afresh
// instead of joining the old ones, also when the unit does not answer now.
TEST_F(EmurWindow, NewStartShowsNothingOfThePreviousRun)
{
    start(SimMode::KLine);
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return model(1).pointCount() >= 3; }));
    ASSERT_TRUE(waitFor([this] { return window->StringGrid4->cell(1, 0) != QStringLiteral("---"); }));
    stopDiagnosis();
    ASSERT_NE(window->SideParametr[4]->text(), QStringLiteral("---"));
    sim->control("fault noanswer always");
    Live().ConnectAttempts = 1;
    window->SpeedButton1Click();
    for (QLabel* readOut : window->SideParametr)
        EXPECT_EQ(readOut->text(), QStringLiteral("---"));
    for (QLabel* readOut : window->charts.Parametr)
        EXPECT_EQ(readOut->text(), QStringLiteral("---"));
    EXPECT_EQ(window->StringGrid4->cell(1, 0), QStringLiteral("---"));
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(model(k).pointCount(), 0) << k;
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
    EXPECT_EQ(window->SideParametr[4]->text(), QStringLiteral("---"));
}
