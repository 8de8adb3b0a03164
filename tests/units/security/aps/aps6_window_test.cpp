// The APS-6 immobilizer window against the simulated unit: what goes on the line, byte for byte, and what
// the window shows of the answers.
#include "decode/EngineTexts.h"
#include "platform/QtText.h"
#include "tests/support/HeldAtRequest.h"
#include "tests/support/ShownCells.h"
#include "tests/support/StepWatch.h"
#include "tests/support/TakesClicks.h"
#include "tests/support/UnitSimFixture.h"
#include "units/security/aps/APS6_Thread.h"
#include "units/security/aps/Aps6Tables.h"
#include "units/security/aps/Aps6Texts.h"
#include "units/security/aps/ApsTexts.h"
#include "units/security/aps/TAPS6.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace {

std::string scenario()
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/sim/scenarios/aps6.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

using Bytes = std::vector<uint8_t>;

const std::vector<Bytes> kIdentification = {{0x21, 0x53}, {0x21, 0x54}, {0x21, 0x55}, {0x21, 0x70},
                                            {0x21, 0x71}, {0x21, 0x72}, {0x21, 0x93}, {0x21, 0x94}};
const Bytes kCodes{0x18, 0x00};
const Bytes kState{0x21, 0x23};
const Bytes kClear{0x14, 0x00};
const Bytes kStop{0x82};

Bytes bytes(const ApsRequest& r)
{
    return {r.Bytes.begin(), r.Bytes.begin() + r.Size};
}

} // namespace

class Aps6Window : public UnitSimFixture<HeldAtRequest<TAPS6>>
{
  protected:
    void SetUp() override
    {
        UnitSimFixture<HeldAtRequest<TAPS6>>::SetUp();
        makeWindow().show();
    }

    void start(SimMode mode = SimMode::KLine)
    {
        startSim(mode, scenario());
        window->SpeedButton1Click();
    }

    std::vector<Bytes> sent() const { return payloadsTo(APS6_Thread::Address); }
    size_t count(const Bytes& body) const { return countTo(APS6_Thread::Address, body); }
    bool waitForCount(const Bytes& body, size_t n) { return waitForCountTo(APS6_Thread::Address, body, n); }

    // The requests after the n-th request equal to body (n from 1).
    std::vector<Bytes> after(const Bytes& body, size_t n) const
    {
        const std::vector<Bytes> all = sent();
        size_t seen = 0;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == body && ++seen == n)
                return {all.begin() + static_cast<long>(i) + 1, all.end()};
        return {};
    }

    static std::vector<Bytes> firstOf(std::vector<Bytes> all, size_t n)
    {
        all.resize(std::min(all.size(), n));
        return all;
    }

    QString cell(StringGrid* grid, int col, int row) const { return grid->cell(col, row); }
};

class Aps6WindowAdapters : public Aps6Window, public ::testing::WithParamInterface<SimMode>
{
};

// The identification once, then passes of the chosen input, the trouble codes and the state; every answer
// shown where it belongs.
TEST_P(Aps6WindowAdapters, IdentifiesThenPolls)
{
    start(GetParam());
    ASSERT_TRUE(waitForCount(kState, 2)) << logText();
    std::vector<Bytes> expected = kIdentification;
    const Bytes ignition = bytes(aps6InputQuery(Aps6Inputs[0]));
    for (int pass = 0; pass < 2; ++pass)
        expected.insert(expected.end(), {ignition, kCodes, kState});
    EXPECT_EQ(firstOf(sent(), expected.size()), expected);
    ASSERT_TRUE(waitFor([this] { return window->Label1->text() == t(Aps6Inputs[0].On); }));

    StringGrid* g = window->StringGrid1;
    const std::vector<QString> values = {"5A3C",     t(apstexts::kKeyWorking),
                                         "1234",     "A1B2C3D4",
                                         "3",        "11223344",
                                         "A1B2C3D4", "55667788",
                                         "20040615", "0001E240"};
    std::vector<CellText> cells;
    for (int r = 0; r < 10; ++r) {
        cells.push_back({g, 0, r, t(Aps6ParameterRows[static_cast<size_t>(r)])});
        cells.push_back({g, 1, r, values[static_cast<size_t>(r)]});
    }
    cells.insert(cells.end(), {{window->StringGrid4, 1, 0, t(Aps6StateBits[0].Text)},
                               {window->StringGrid4, 1, 1, t(Aps6StateBits[2].Text)},
                               {window->StringGrid2, 0, 0, QStringLiteral(" 6001")},
                               {window->StringGrid2, 0, 1, QStringLiteral(" 6010")},
                               {window->StringGrid2, 0, 2, QStringLiteral(" 6015")},
                               {window->StringGrid2, 1, 4, t(aps6texts::kStageHeading)},
                               {window->StringGrid2, 1, 5, t(Aps6Stages[2])},
                               {window->StringGrid3, 0, 0, QStringLiteral(" 6001")}});
    EXPECT_TRUE(showsCells(cells));
    EXPECT_EQ(window->StringGrid3->rowCount(), 1);
    // The text follows the display steps the told unit let go, with the exchange after them.
    EXPECT_TRUE(waitFor([this] { return panel(1) == t(frametexts::kDataReceived); }))
        << panel(1).toStdString();
    EXPECT_NE(logText().find(aps6texts::kLogConnected), std::string::npos);
    EXPECT_EQ(count(Bytes{0x3E}), 0u); // no link supervision

    // A stop in the loop ends the pass where it is, then StopCommunication; the display goes back to its
    // start.
    stopDiagnosis();
    EXPECT_EQ(sent().back(), kStop);
    EXPECT_EQ(count(kStop), 1u);
    EXPECT_EQ(cell(g, 1, 0), t(apstexts::kNoValue));
    EXPECT_EQ(window->StringGrid2->rowCount(), 1);
    EXPECT_EQ(cell(window->StringGrid2, 0, 0), QString());
    EXPECT_EQ(window->Label1->text(), t(Aps6Inputs[0].On)); // the last input state stays
}

INSTANTIATE_TEST_SUITE_P(Adapters, Aps6WindowAdapters, ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const auto& info) { return info.param == SimMode::KLine ? "KLine" : "Elm327"; });

// Commands given while the identification runs go out in the first pass, once the state record that names
// the unit has been read, switch-on before switch-off; of two clicks on "Включить" only the second counts.
// "Зуммер" off has three bytes.
TEST_F(Aps6Window, PendingCommandsGoOutInTheFirstPass)
{
    // The unit is slow with its last identification answer (twice "pending", which the program waits out),
    // and the thread is held at that request until the clicks are in.
    startSim(SimMode::KLine, scenario());
    sim->control("fault pending=2 when 21 94");
    window->requests.hold(APS6_Thread::Address, kIdentification.back());
    window->SpeedButton1Click();
    ASSERT_TRUE(waitForCount(kIdentification.back(), 1));
    ASSERT_TRUE(takesClicks(window->Button3));
    window->ComboBox1->setCurrentIndex(1);
    window->Button3->click();
    window->ComboBox1->setCurrentIndex(4);
    window->Button3->click();
    window->ComboBox1->setCurrentIndex(2);
    window->Button2->click();
    window->ComboBox2->setCurrentIndex(2);
    window->requests.release();
    ASSERT_TRUE(waitForCount(kState, 2));
    const std::vector<Bytes> pass = {
        kState, bytes(Aps6Outputs[4].On), {0x30, 0x57, 0x00}, bytes(aps6InputQuery(Aps6Inputs[2])), kCodes,
        kState};
    EXPECT_EQ(firstOf(after(kIdentification.back(), 1), pass.size()), pass);
    EXPECT_EQ(count(bytes(Aps6Outputs[1].On)), 0u);
    EXPECT_EQ(window->CommandCode.load(), 0);
    EXPECT_EQ(window->SwitchOffCode.load(), 0);

    // Every other output's switch-off has four bytes.
    window->ComboBox1->setCurrentIndex(7);
    window->Button2->click();
    ASSERT_TRUE(waitForCount({0x30, 0xA3, 0x06, 0x00}, 1));
}

// Another input chosen: its state is unknown until its answer comes; the next pass asks for it. The answer
// about an input chosen before does not show, not even for a moment (its texts differ from the new input's).
TEST_F(Aps6Window, ChosenInputIsAskedAndShown)
{
    start();
    ASSERT_TRUE(waitFor([this] { return window->Label1->text() == t(Aps6Inputs[0].On); }));
    const Bytes reverse = bytes(aps6InputQuery(Aps6Inputs[7]));
    sim->control("fault pending=20 when 30 54 01");
    window->ComboBox2->setCurrentIndex(7);
    EXPECT_EQ(window->Label1->text(), t(apstexts::kNoValue));
    ASSERT_TRUE(waitForCount(reverse, 1));
    const Aps6Input& sideLights = Aps6Inputs[4];
    QStringList shown;
    StepWatch watch([&] {
        const QString text = window->Label1->text();
        if (shown.isEmpty() || shown.back() != text)
            shown << text;
    });
    window->ComboBox2->setCurrentIndex(4);
    watch.lookNow();
    ASSERT_TRUE(waitFor([&] { return window->Label1->text() == t(sideLights.Off); }));
    watch.lookNow();
    EXPECT_EQ(shown, QStringList({t(apstexts::kNoValue), t(sideLights.Off)}))
        << shown.join(" | ").toStdString();
    // The reverse gear's answer is decoded before the trouble codes are asked for.
    EXPECT_EQ(firstOf(after(reverse, 1), 1), std::vector<Bytes>{kCodes});
}

// Clearing: 14 00, the two code grids emptied, and the next reading shows no errors.
TEST_F(Aps6Window, ClearingEmptiesTheCodeGrids)
{
    start();
    ASSERT_TRUE(waitFor([this] { return window->StringGrid2->rowCount() == 6; }));
    window->Button1->click();
    ASSERT_TRUE(waitForCount(kClear, 1));
    ASSERT_TRUE(waitFor([this] { return cell(window->StringGrid2, 0, 0) == t(apstexts::kNoErrors); }));
    EXPECT_EQ(window->StringGrid2->rowCount(), 1);
    EXPECT_EQ(cell(window->StringGrid3, 0, 0), t(apstexts::kNoErrors));
    EXPECT_EQ(window->StringGrid3->rowCount(), 1);
    const std::vector<Bytes> next = after(kClear, 1);
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[1], kCodes);
    EXPECT_EQ(count(kClear), 1u);
}

// A stop while the identification runs ends the diagnosis at once: no further read, no StopCommunication.
TEST_F(Aps6Window, StopDuringIdentificationSendsNothingMore)
{
    startSim(SimMode::KLine, scenario());
    // The unit is slow to answer, and the thread awaits its answer only once the stop has come.
    sim->control("fault pending=60 when 21 55");
    window->requests.hold(APS6_Thread::Address, kIdentification[2]);
    window->SpeedButton1Click();
    ASSERT_TRUE(waitForCount(kIdentification[2], 1));
    stopDiagnosis();
    EXPECT_FALSE(window->diagnosisRunning());
    EXPECT_EQ(sent(), firstOf(kIdentification, 3));
    EXPECT_EQ(panel(1), t(frametexts::kDiagnosisEnded));
}

// A stop while a pass is on the line: the rest of the pass is not sent, StopCommunication is.
TEST_F(Aps6Window, StopInThePassEndsItWithStopCommunication)
{
    // The thread awaits the answer to the second pass's trouble codes only once the stop has come.
    window->requests.hold(APS6_Thread::Address, kCodes, 2);
    start();
    ASSERT_TRUE(waitForCount(kCodes, 2));
    stopDiagnosis();
    EXPECT_EQ(after(kCodes, 2), std::vector<Bytes>{kStop});
}

TEST_F(Aps6Window, FailedConnectionSendsNothingAfterTheAttempt)
{
    startSim(SimMode::KLine, "unit 10 engine\n");
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    const std::vector<SimRequest> all = sim->requests();
    ASSERT_FALSE(all.empty());
    for (const SimRequest& r : all)
        EXPECT_TRUE(r.payload == Bytes{0x82} || r.payload == Bytes{0x81})
            << testing::PrintToString(r.payload);
    EXPECT_EQ(panel(1), t(frametexts::kConnectFailed));
}
