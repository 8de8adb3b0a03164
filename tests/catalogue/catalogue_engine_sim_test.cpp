#include "CatalogueEngineSim.h"
#include "platform/NumberText.h"
#include "tests/support/TestTime.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

#include <set>

namespace {

constexpr const char* kSpeedLine = "Скорость вращения двиг.";
constexpr const char* kMisfireRow0 = " Адаптация неравномерности вращения";

TEST_F(CatalogueEngineSim, ChosenUnitShowsMovingLiveValues)
{
    startSim({"january51.txt"});
    open(8);
    ASSERT_NE(ECU, nullptr);
    EXPECT_TRUE(ECU->isVisible());
    EXPECT_TRUE(mainHidden);
    EXPECT_EQ(ECU->windowTitle().toStdString(), EngineWindowProfile().Caption);
    EXPECT_EQ(ECU->paramCount(), 37);
    EXPECT_EQ(ECU->ui.StringGrid2->rowCount(), 6);
    // The parameter lists show the short lines; the plot's y axis starts on the engine speed.
    EXPECT_EQ(ECU->ui.ComboBox2->currentText().toStdString(), kSpeedLine);
    EXPECT_EQ(ECU->ui.CheckParamList->item(3)->text().toStdString(), kSpeedLine);
    EXPECT_EQ(ECU->ui.ComboBox1->maxVisibleItems(), 13);

    ECU->SpeedButton1Click();
    ASSERT_TRUE(ECU->diagnosisRunning());
    ASSERT_TRUE(QTest::qWaitFor([] { return value(3) != "---"; }, testtime::kLongMs));

    // Set 0 of the list page: idle flag, throttle, engine speed, ... so the speed is on row 2.
    std::set<QString> speeds;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QString shown = ECU->ui.StringGrid1->cell(1, 2);
            if (shown != QStringLiteral("---") && !shown.isEmpty())
                speeds.insert(shown);
            return speeds.size() >= 3;
        },
        testtime::kLongMs));
    for (const QString& s : speeds) {
        const double rpm = NumberText::read(s.toStdString());
        EXPECT_GE(rpm, 800) << s.toStdString();
        EXPECT_LE(rpm, 3000) << s.toStdString();
    }
    EXPECT_EQ(ECU->ui.StringGrid1->cell(1, 0).toStdString(), "да"); // the idle flag
}

// The surveyed Kalina's engine (January 5.1 R83) diagnoses like any engine unit: its values move and its
// passport names it.
TEST_F(CatalogueEngineSim, SurveyedKalinaEngineShowsLiveValuesAndItsPassport)
{
    startSim({"kalina_kline.txt"});
    open(7);
    ASSERT_NE(ECU, nullptr);
    ECU->SpeedButton1Click();
    ASSERT_TRUE(ECU->diagnosisRunning());
    EXPECT_TRUE(moves([] { return QString::fromStdString(value(3)); })); // the engine speed
    // The cyclic air consumption of the R83 layout reads as the unit sends it (80 to 300 mg per stroke).
    const double air = NumberText::read(value(14));
    EXPECT_GE(air, 80) << value(14);
    EXPECT_LE(air, 300) << value(14);
    ECU->ui.PageControl2->setCurrentIndex(3);
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->ui.StringGrid4->cell(1, 7) != QStringLiteral("---"); },
                                testtime::kLongMs));
    EXPECT_EQ(ECU->ui.StringGrid4->cell(1, 1), QStringLiteral("11183-1411020-22"));
    EXPECT_EQ(ECU->ui.StringGrid4->cell(1, 3), QStringLiteral("J5V07L19"));
}

TEST_F(CatalogueEngineSim, Code9ShowsItsMisfireGridWithoutTheKnockPart)
{
    startSim({"january51.txt"});
    open(9);
    ASSERT_NE(ECU, nullptr);
    EXPECT_TRUE(ECU->ui.PageControl2->isTabVisible(4));
    EXPECT_EQ(ECU->ui.StringGrid6->rowCount(), 18);
    EXPECT_EQ(ECU->ui.StringGrid6->cell(0, 0).toStdString(), kMisfireRow0);
    EXPECT_EQ(ECU->ui.StringGrid6->cell(1, 17).toStdString(), "---");
    EXPECT_TRUE(ECU->ui.StringGrid7->isHidden());

    // Back to code 8 through the catalogue's unit switch: the pages of code 9 go.
    UnitWindows().close[UnitWindowHooks::ECU]();
    open(8);
    EXPECT_TRUE(ECU->isVisible());
    EXPECT_FALSE(ECU->ui.PageControl2->isTabVisible(4));
    EXPECT_EQ(ECU->paramCount(), 37);
}

} // namespace
