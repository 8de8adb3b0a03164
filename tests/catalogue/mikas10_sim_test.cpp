/*
 * Runs the engine window for codes 29, 43 and 44 against the mikas10.txt scenario and checks
 * values, passport, extra page, adaptation reset and chart. Every test begins with startDiagnosis,
 * which returns once live values arrive, and then selects a page so that its own records are read.
 * Results are awaited with qWaitFor, because answers come in while the event loop runs. Where the
 * request itself matters, requested() checks the bytes the simulator was sent.
 */
#include "CatalogueEngineSim.h"
#include "answer/DecodeTexts.h"
#include "catalogue/EngineUnitNames.h"
#include "engine/GraphPage.h"
#include "tests/support/TestTime.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Tab indexes of PageControl2; index 0 is the list page.
constexpr int kGraphPage = 1;
constexpr int kErrorPage = 2;
constexpr int kPassportPage = 3;
constexpr int kExtraPage = 4;

struct Mikas10Sim : CatalogueEngineSim
{
    void startDiagnosis(int code)
    {
        startSim({"mikas10.txt"});
        open(code);
        ASSERT_NE(ECU, nullptr);
        ECU->SpeedButton1Click();
        ASSERT_TRUE(ECU->diagnosisRunning());
        // Slot 19 is in the live data of all three codes; waiting for it means a test starts with
        // the exchange already working.
        ASSERT_TRUE(QTest::qWaitFor([] { return value(19) != "---"; }, testtime::kLongMs));
    }
    // Static, so the lambdas without a capture that are passed to qWaitFor and moves can call it.
    static QString cell(StringGrid* grid, int row) { return grid->cell(1, row); }
};

TEST_F(Mikas10Sim, Mikas103ShowsMovingValuesAndItsPassportFromTheSingleReads)
{
    startDiagnosis(29);
    EXPECT_EQ(ECU->windowTitle().toStdString(), engineUnitNames(29)->Caption);
    EXPECT_EQ(ECU->paramCount(), 45);
    EXPECT_TRUE(moves([] { return QString::fromStdString(value(19)); }));
    // Slot 44 is the last of the 45 parameters of code 29.
    EXPECT_TRUE(moves([] { return QString::fromStdString(value(44)); })); // the filling
    EXPECT_EQ(value(43), "850"); // the second record's desired idle speed

    ECU->ui.PageControl2->setCurrentIndex(kPassportPage);
    // Row 7 is the one awaited; rows 0 and 6 are read straight after it, so they have to be filled
    // no later.
    ASSERT_TRUE(QTest::qWaitFor([] { return cell(ECU->ui.StringGrid4, 7) != QStringLiteral("---"); },
                                testtime::kLongMs));
    EXPECT_EQ(cell(ECU->ui.StringGrid4, 0), QStringLiteral("XTA21214061234567"));
    EXPECT_EQ(cell(ECU->ui.StringGrid4, 6), QStringLiteral("15.03.2006"));
    EXPECT_EQ(cell(ECU->ui.StringGrid4, 7), QStringLiteral("M103D091"));

    // "(показать)" asks for the ADC record of this family.
    ECU->ui.PageControl2->setCurrentIndex(0);
    ECU->ui.CheckBox1->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([] { return cell(ECU->ui.StringGrid2, 7) != QStringLiteral("---"); },
                                testtime::kLongMs));
    // Checked once the grid is filled, when the request must already have gone out.
    EXPECT_TRUE(requested({0x21, 0xE2}));
}

TEST_F(Mikas10Sim, ExtraPageOfCode29FillsBothGrids)
{
    startDiagnosis(29);
    ASSERT_TRUE(ECU->ui.PageControl2->isTabVisible(kExtraPage));
    ECU->ui.PageControl2->setCurrentIndex(kExtraPage);
    // Row 32 is the last of the lower grid. The fixed values of both grids are read after this
    // single wait.
    ASSERT_TRUE(QTest::qWaitFor([] { return cell(ECU->ui.StringGrid7, 32) != QStringLiteral("---"); },
                                testtime::kLongMs));
    EXPECT_EQ(ECU->ui.StringGrid6->rowCount(), 35);
    EXPECT_EQ(ECU->ui.StringGrid7->rowCount(), 33);
    EXPECT_EQ(cell(ECU->ui.StringGrid6, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(ECU->ui.StringGrid6, 2), QStringLiteral("-2"));
    // The texts carry a decimal comma and a set number of decimals, so these comparisons cover the
    // formatting as well as the scaling.
    EXPECT_EQ(cell(ECU->ui.StringGrid6, 5), QStringLiteral("50,0"));
    EXPECT_EQ(cell(ECU->ui.StringGrid6, 33), QStringLiteral("1,000"));
    // The lower grid's words sit where the unit sends them: fuel used, load, knock retard, sensor voltages.
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 8), QStringLiteral("40,00"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 11), QStringLiteral("40,0"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 15), QStringLiteral("20,00"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 16), QStringLiteral("1,0"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 22), QStringLiteral("0,49"));
    EXPECT_EQ(cell(ECU->ui.StringGrid7, 32), QStringLiteral("0,23"));
    // Unlike the rows above, row 0 changes in the scenario, which shows that the page goes on
    // being read after its first fill.
    EXPECT_TRUE(moves([] { return cell(ECU->ui.StringGrid6, 0); }));
}

TEST_F(Mikas10Sim, AdaptationResetReportsItsOutcome)
{
    // Code 43 has no extra page, so its tab must stay hidden even while the diagnosis runs.
    startDiagnosis(43);
    EXPECT_FALSE(ECU->ui.PageControl2->isTabVisible(kExtraPage));
    ECU->ui.PageControl2->setCurrentIndex(kErrorPage);
    ECU->ui.Button4->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !warnings.isEmpty(); }, testtime::kLongMs));
    // takeFirst removes the message; otherwise the second wait would end at once on the old one.
    EXPECT_EQ(warnings.takeFirst().toStdString(), decodetexts::kResetDone);
    EXPECT_TRUE(requested({0x31, 0x30}));

    // From here the simulator leaves one request 31 30 unanswered, so the same click has to end in
    // the failure text. The order matters: the successful reset must come before the fault is set.
    sim->control("fault noanswer count 1 when 31 30");
    ECU->ui.Button4->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !warnings.isEmpty(); }, testtime::kLongMs));
    EXPECT_EQ(warnings.takeFirst().toStdString(), decodetexts::kCommandFailed);
}

TEST_F(Mikas10Sim, Mikas76ChartsItsSlot44WithoutADisplayRecord)
{
    startDiagnosis(44);
    EXPECT_EQ(ECU->paramCount(), 46);
    // This unit has 46 parameters, so its filling is on slot 45 and not on 44 as for code 29.
    EXPECT_TRUE(moves([] { return QString::fromStdString(value(45)); })); // the filling
    // A user graph set holding slot 44, whose display record is all zero in a new window.
    ECU->ui.PageControl2->setCurrentIndex(kGraphPage);
    QTest::keyClick(ECU, Qt::Key_0);
    // Ticking the item puts the slot into the set; the first chart label then leaves "---" once a
    // value for it arrives.
    ECU->ui.CheckParamList1->item(44)->setCheckState(Qt::Checked);
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->Graphs->ui.Parametr[0]->text() != QStringLiteral("---"); },
                                testtime::kLongMs));
    // Renders the whole window at once, which makes the chart paint with a scale whose limits and
    // step are all zero. The picture is not used: the test passes if painting gets through.
    ECU->grab();
}

} // namespace
