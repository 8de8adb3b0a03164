// A narrow combo box shows every item whole in its drop-down list, and its whole current text as tooltip.
#include "widgets/ComboWholeText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int widestText(const QComboBox& box)
{
    int widest = 0;
    for (int i = 0; i < box.count(); ++i)
        widest = std::max(widest, box.view()->fontMetrics().horizontalAdvance(box.itemText(i)));
    return widest;
}

} // namespace

TEST(ComboWholeText, TheListFitsTheLongestItemAndTheBoxKeepsItsWidth)
{
    QComboBox box;
    box.setFixedWidth(60);
    ComboWholeText::follow(&box);
    box.addItems({QStringLiteral("Uo"), QStringLiteral("Число оборотов двигателя, об/мин")});
    EXPECT_GT(widestText(box), 120);
    EXPECT_GE(box.view()->minimumWidth(), widestText(box));

    // A longer item added later, and enough items for the list to scroll.
    for (int i = 0; i < 20; ++i)
        box.addItem(QStringLiteral("Длительность импульса впрыска топлива, мс %1").arg(i));
    EXPECT_GE(box.view()->minimumWidth(), widestText(box));

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.view()->isVisible(); }));
    EXPECT_GE(box.view()->viewport()->width(), widestText(box));
    EXPECT_EQ(box.width(), 60);
    box.hidePopup();
}

TEST(ComboWholeText, TheTooltipIsTheWholeCurrentText)
{
    QComboBox box;
    box.setFixedWidth(60);
    box.addItems({QStringLiteral("Uo"), QStringLiteral("Число оборотов двигателя, об/мин")});
    ComboWholeText::follow(&box);
    EXPECT_EQ(box.toolTip(), QStringLiteral("Uo"));
    box.setCurrentIndex(1);
    EXPECT_EQ(box.toolTip(), QStringLiteral("Число оборотов двигателя, об/мин"));
    box.clear();
    EXPECT_TRUE(box.toolTip().isEmpty());
}
