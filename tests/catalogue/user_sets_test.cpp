/*
 * Drives the unit window with key presses, button clicks and check-list ticks, and compares the
 * item lists it holds with those in its ini file. One test expects both lists empty after opening;
 * the other ticks items on two pages, closes the window, reads the file and opens the window
 * again. Both work through the shared ECU pointer, so open has to come first.
 */
#include "CatalogueEngineSim.h"
#include "engine/EnginePropStorage.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The user's own list and graph sets are the user's alone: opening the unit window (its set-up renames the
// check-list items with the short names) never ticks anything into them.
struct UserSets : CatalogueEngineSim
{
    static constexpr int kJanuary51R83 = 7;

    static void press(Qt::Key key) { QTest::keyClick(ECU, key); }

    static void tick(QListWidget* list, int item) { list->item(item)->setCheckState(Qt::Checked); }

    // Loads the ini file into a fresh object, so the value comes from storage and not from the
    // window's memory. ECU must still be valid here, even after the close hook has run.
    static QString stored(QString EngineStoredProps::*field)
    {
        EngineStoredProps props;
        props.load(ECU->IniFileName);
        return props.*field;
    }
};

TEST_F(UserSets, FirstOpeningLeavesThemEmpty)
{
    open(kJanuary51R83);
    ASSERT_NE(ECU, nullptr);
    EXPECT_TRUE(ECU->ComboList10.isEmpty()) << ECU->ComboList10.toStdString();
    EXPECT_TRUE(ECU->ComboList9.isEmpty()) << ECU->ComboList9.toStdString();
}

TEST_F(UserSets, TicksInTheirOrderSurviveReopening)
{
    open(kJanuary51R83);
    ASSERT_NE(ECU, nullptr);

    ECU->ui.PageControl2->setCurrentIndex(0);
    press(Qt::Key_0);
    ECU->ui.Button7->click();
    tick(ECU->ui.CheckParamList, 7);
    tick(ECU->ui.CheckParamList, 3);
    // Items stand in tick order, unsorted: ticking 7 and then 3 gives 7,3 after the leading 2,
    // which equals the number of ticks.
    EXPECT_EQ(ECU->ComboList10.toStdString(), "2,7,3,");

    ECU->ui.PageControl2->setCurrentIndex(1);
    press(Qt::Key_0);
    ECU->ui.Button10->click();
    tick(ECU->ui.CheckParamList1, 4);
    tick(ECU->ui.CheckParamList1, 1);
    EXPECT_EQ(ECU->ComboList9.toStdString(), "2,4,1,");

    press(Qt::Key_1);
    ECU->ui.PageControl2->setCurrentIndex(0);
    press(Qt::Key_1);

    UnitWindows().close[UnitWindowHooks::ECU]();
    EXPECT_EQ(stored(&EngineStoredProps::ComboList10).toStdString(), "2,7,3,");
    EXPECT_EQ(stored(&EngineStoredProps::ComboList9).toStdString(), "2,4,1,");

    open(kJanuary51R83);
    EXPECT_EQ(ECU->ComboList10.toStdString(), "2,7,3,");
    EXPECT_EQ(ECU->ComboList9.toStdString(), "2,4,1,");
    ECU->ui.PageControl2->setCurrentIndex(0);
    press(Qt::Key_0);
    EXPECT_EQ(ECU->ui.StringGrid1->cell(0, 0).toStdString(), ECU->ParamName[7].toStdString());
    EXPECT_EQ(ECU->ui.StringGrid1->cell(0, 1).toStdString(), ECU->ParamName[3].toStdString());
}

} // namespace
