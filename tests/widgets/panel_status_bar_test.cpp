#include "widgets/PanelStatusBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PanelStatusBarTest, ATextWiderThanItsPanelEndsInAnEllipsisAndShowsWholeAsTooltip)
{
    PanelStatusBar bar({120, 60});
    const QString whole = QString::fromUtf8("Соединение установить не удалось");
    bar.setPanelText(0, whole);
    const QLabel* panel = bar.panel(0);
    EXPECT_EQ(bar.panelText(0), whole);
    EXPECT_TRUE(panel->text().endsWith(QChar(0x2026))) << panel->text().toStdString();
    EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(panel->text()), panel->contentsRect().width());
    EXPECT_EQ(panel->toolTip(), whole);

    bar.setPanelText(0, QStringLiteral("OK"));
    EXPECT_EQ(panel->text(), QStringLiteral("OK"));
    EXPECT_TRUE(panel->toolTip().isEmpty());
}

TEST(PanelStatusBarTest, TheLastPanelFitsItsTextAgainWhenItGrows)
{
    QWidget window;
    PanelStatusBar bar({60, 60}, &window);
    const QString whole = QString::fromUtf8("Соединение установить не удалось");
    bar.setGeometry(0, 0, 150, 20);
    bar.setPanelText(1, whole);
    window.show();
    EXPECT_NE(bar.panel(1)->text(), whole);
    bar.setGeometry(0, 0, 900, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.panel(1)->text() == whole; }, 5000));
    EXPECT_TRUE(bar.panel(1)->toolTip().isEmpty());
}

} // namespace
