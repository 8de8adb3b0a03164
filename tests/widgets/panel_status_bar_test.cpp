#include "tests/support/TestTime.h"
#include "widgets/PanelStatusBar.h"

#include "tests/support/LayoutRequestSpy.h"
#include "tests/support/PaintSpy.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.panel(1)->text() == whole; }, testtime::kLongMs));
    EXPECT_TRUE(bar.panel(1)->toolTip().isEmpty());
}

// The interval panel gets a new text with every exchange: it shows a whole line of text, as tall as the
// stretching panel beside it, and a new text does not lay the bar out again.
TEST(PanelStatusBarTest, AFixedPanelShowsAWholeLineAndANewTextLeavesTheLayout)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch(1);
    auto& bar = *new PanelStatusBar({120, 60}, &window);
    layout->addWidget(&bar);
    window.resize(400, 100);
    bar.setPanelText(1, QStringLiteral("K-Line"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QLabel* panel = bar.panel(0);
    EXPECT_GE(panel->contentsRect().height(), QFontMetrics(panel->font()).height());
    EXPECT_EQ(panel->height(), bar.panel(1)->height());

    LayoutRequestSpy requests(&bar);
    for (int ms : {102, 131, 98, 1250}) {
        bar.setPanelText(0, QString::fromUtf8("Интервал: %1 мс").arg(ms));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(bar.panelText(0), QString::fromUtf8("Интервал: 1250 мс"));
}

} // namespace

namespace {

// The interval's panel changes its text with nearly every answer: only that panel is painted again, not
// the bar or the window under it, and a text that did not change paints nothing.
TEST(PanelStatusBarTest, ANewTextRepaintsItsPanelAlone)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch(1);
    auto& bar = *new PanelStatusBar({120, 60, 80}, &window);
    layout->addWidget(&bar);
    window.resize(400, 100);
    bar.setPanelText(0, QStringLiteral("100"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    PaintSpy windowPaints(&window);
    PaintSpy barPaints(&bar);
    PaintSpy panelPaints(bar.panel(0));
    PaintSpy otherPaints(bar.panel(1));
    bar.setPanelText(0, QStringLiteral("101"));
    QCoreApplication::processEvents();
    EXPECT_GE(panelPaints.count, 1);
    EXPECT_EQ(barPaints.count, 0);
    EXPECT_EQ(windowPaints.count, 0);
    EXPECT_EQ(otherPaints.count, 0);

    panelPaints.reset();
    bar.setPanelText(0, QStringLiteral("101"));
    QCoreApplication::processEvents();
    EXPECT_EQ(panelPaints.count, 0);

    // An opaque panel looks as one the bar shows through.
    const QImage opaque = window.grab().toImage();
    for (int i = 0; i < bar.panelCount(); ++i)
        bar.panel(i)->setAutoFillBackground(false);
    EXPECT_EQ(window.grab().toImage(), opaque);
}

} // namespace
