// The gearbox window made as small as it allows on the tests' 800×600 screen, scaled for that screen as the
// program does: the list and graph pages still show their content whole, the window fits the screen, and
// the plot's axis boxes list every parameter name whole.
#include "CatalogueEngineSim.h"

#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "tests/support/ScrollSettled.h"
#include "widgets/ScreenScale.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace {

struct GearboxSmallest : CatalogueEngineSim
{
    void SetUp() override
    {
        ScreenScale::setScreenWidth(800);
        CatalogueEngineSim::SetUp();
        installCatalogueServices([] {});
        Hub().UnitType = 46;
        Catalogue().setUpUnit();
    }

    void TearDown() override
    {
        TChoiceECUBox::destroyInstance();
        Catalogue() = CatalogueHooks();
        CatalogueEngineSim::TearDown();
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
    }
};

} // namespace

TEST_F(GearboxSmallest, PagesShowTheirContentWholeAndTheWindowFitsTheScreen)
{
    ASSERT_NE(ECUuni, nullptr);
    TECU& w = *ECUuni;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QSize space = w.screen()->availableGeometry().size();
    const std::pair<int, QScrollArea*> pages[] = {{0, w.ui.ScrollBox1}, {1, w.ui.ScrollBox2}};
    for (const auto& [index, pageBox] : pages) {
        QScrollArea* box = pageBox; // a lambda captures a variable, not a structured binding (clang 14)
        w.ui.PageControl2->setCurrentIndex(index);
        w.resize(1, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return w.size() == w.minimumSize() && box->isVisible() && scrollSettled(box);
        })) << index;
        EXPECT_LE(w.frameGeometry().width(), space.width()) << index;
        EXPECT_LE(w.frameGeometry().height(), space.height()) << index;
        EXPECT_FALSE(box->verticalScrollBar()->isVisible()) << index;
        EXPECT_GE(box->viewport()->height(), box->widget()->minimumSizeHint().height()) << index;
    }
}

TEST_F(GearboxSmallest, TheAxisBoxesListEveryParameterNameWhole)
{
    ASSERT_NE(ECUuni, nullptr);
    TECU& w = *ECUuni;
    for (QComboBox* axis : {w.ui.ComboBox2, w.ui.ComboBox3}) {
        ASSERT_GT(axis->count(), 0);
        int widest = 0;
        for (int i = 0; i < axis->count(); ++i)
            widest = std::max(widest, axis->view()->fontMetrics().horizontalAdvance(axis->itemText(i)));
        EXPECT_GT(widest, axis->width()) << axis->objectName().toStdString();
        EXPECT_GE(axis->view()->minimumWidth(), widest) << axis->objectName().toStdString();
        EXPECT_EQ(axis->toolTip(), axis->currentText());
    }
}
