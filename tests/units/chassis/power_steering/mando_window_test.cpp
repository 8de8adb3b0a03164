// The Mando power-steering window against the simulated unit, with either adapter: what goes on the line
// and what the window shows of the answers.
#include "tests/support/UnitSimFixture.h"
#include "units/chassis/power_steering/EMURTexts.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "widgets/StringGrid.h"
#include "widgets/TimeChart.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Runs one window against a scripted unit, once per adapter. The fixture starts the simulator and
// shows the window before each test body; the body then connects, waits for the charts or the
// trouble-code grid to fill, and compares the window's texts with the payloads the simulator
// received. One test stays on the page the window opens with, the other switches to page 1 before
// connecting, so each sees the requests of its own page.
const char* modeName(SimMode mode)
{
    return mode == SimMode::KLine ? "KLine" : "Elm327";
}

} // namespace

class MandoWindow : public UnitSimFixture<TEMUR2Form>, public ::testing::WithParamInterface<SimMode>
{
  protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the simulator runs before the window exists.
        UnitSimFixture<TEMUR2Form>::SetUp();
        startSim(GetParam(), shippedScenario("mando.txt"));
        makeWindow().show();
    }

    std::vector<Bytes> sent() const { return payloadsTo(0x04); }
    size_t count(const Bytes& body) const { return countTo(0x04, body); }

    // Charts are numbered from 1 here and from 0 in the array: model(5) reads Graph[4]. k must be
    // at least 1, as 0 would wrap to a huge index.
    const ChartModel& model(int k) const { return window->charts.Graph[static_cast<size_t>(k - 1)]->model(); }
};

TEST_P(MandoWindow, LiveChartsMoveAndTheIntervalShows)
{
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(waitFor([this] { return model(1).pointCount() >= 3; }));
    // Only chart 1 was waited for, so this holds only if chart 5 is filled in step with it.
    EXPECT_GE(model(5).pointCount(), 3);
    EXPECT_LT(model(1).newest().X, -20); // the trace moved towards the low end
    EXPECT_NE(window->charts.Parametr[3]->text(), QStringLiteral("---"));
    EXPECT_FALSE(window->Parametr6->text().isEmpty());
    EXPECT_TRUE(window->Parametr6->text().contains(u','));
    // The number between the two texts varies from run to run, so only the ends are compared.
    const QString interval = panel(3);
    EXPECT_TRUE(interval.startsWith(QString::fromUtf8(frametexts::kInterval)) &&
                interval.endsWith(QString::fromUtf8(frametexts::kMs)))
        << interval.toStdString();
    EXPECT_EQ(window->Identification[0]->text(), QStringLiteral("56300-1R000-0004"));
    EXPECT_EQ(window->Identification[1]->text(), QStringLiteral("MDO5630"));
    EXPECT_EQ(window->Identification[2]->text(), QStringLiteral("EPS01V04"));
    EXPECT_EQ(window->Identification[3]->text(), QStringLiteral("ROM-56300-1R000"));
    const std::vector<Bytes> reads = sent();
    // Stops the test here if fewer came, as the next lines index the first three.
    ASSERT_GE(reads.size(), 3u);
    // Both identification reads go out before the first status read.
    EXPECT_EQ(reads[0], (Bytes{0x21, 0x90}));
    EXPECT_EQ(reads[1], (Bytes{0x21, 0x80}));
    EXPECT_EQ(reads[2], (Bytes{0x21, 0xC2}));
    stopDiagnosis();
    EXPECT_NE(logText().find(emurtexts::kConnected), std::string::npos);
}

// The codes until they are cleared: 14 FF 00 once, the grid emptied, the codes read again and none left.
TEST_P(MandoWindow, ClearingEmptiesTheGridAndTheCodesAreReadAgain)
{
    // Chosen before connecting, so that no live status read goes out; the last check of this test
    // counts on it.
    window->ui.PageControl->setCurrentIndex(1);
    ASSERT_TRUE(startAndConnect());
    StringGrid* grid = window->charts.StringGrid1;
    ASSERT_TRUE(waitFor([&] { return grid->rowCount() == 2; }));
    // A listed code shows its name with a leading space, an unlisted one its two bytes in hex: 56
    // 44 gives 5644.
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral(" C1621"));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("5644"));
    EXPECT_EQ(grid->cell(1, 1), QString::fromUtf8(emurtexts::kUnknownCode));
    EXPECT_FALSE(window->charts.Button2->isVisible());

    window->charts.Button1->click();
    ASSERT_TRUE(waitFor([&] { return grid->cell(0, 0) == QString::fromUtf8(emurtexts::kNoErrors); }));
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->cell(1, 0), QString());
    EXPECT_EQ(count({0x14, 0xFF, 0x00}), 1u);
    const std::vector<Bytes> all = sent();
    const auto clear = std::find(all.begin(), all.end(), Bytes{0x14, 0xFF, 0x00});
    // The search begins at the clear, so the read that first filled the grid does not count. Had
    // no clear gone out, it would begin at the end and fail.
    EXPECT_NE(std::find(clear, all.end(), Bytes{0x13, 0xFF, 0x00}), all.end());
    EXPECT_EQ(count({0x21, 0xC2}), 0u);
}

INSTANTIATE_TEST_SUITE_P(Adapters, MandoWindow, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return std::string(modeName(info.param)); });
