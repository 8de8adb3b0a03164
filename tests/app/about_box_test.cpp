/*
 * Checks the texts of the about box and that closing it by button, by close() or by Esc leaves
 * exactly one more visible zoom ghost, found by object name among the application's top-level
 * widgets.
 */
#include "app/TAboutBox.h"
#include "widgets/ZoomAnimation.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int zoomGhosts()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == ZoomAnimation::GhostName && !w->isHidden();
    return n;
}

TEST(AboutBox, ShowsNameVersionAndDate)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QString("О программе"));
    EXPECT_EQ(box.size(), QSize(385, 221));
    const QString heading = box.findChild<QLabel*>("Label1")->text();
    EXPECT_TRUE(heading.startsWith("Программа диагностики\nавтомобилей российского производства\n"))
        << heading.toStdString();
    EXPECT_TRUE(heading.endsWith("Quillmar 1.0"));
    EXPECT_TRUE(box.findChild<QLabel*>("Label2")->text().startsWith("от "));
    EXPECT_EQ(box.findChild<QPushButton*>("Button1")->text(), QString("Закрыть"));
}

TEST(AboutBox, EveryWayOfClosingZoomsOnce)
{
    for (int way = 0; way < 3; ++way) {
        TAboutBox box;
        box.show();
        // Counted just before closing, because ghosts from an earlier pass may still be on screen.
        // The expected before + 1 fails both when the zoom is missing and when one way of closing
        // runs through two paths and zooms twice.
        const int before = zoomGhosts();
        if (way == 0)
            QTest::mouseClick(box.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        else if (way == 1)
            box.close(); // the window's close button
        else
            QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible()) << way;
        EXPECT_EQ(zoomGhosts(), before + 1) << way;
    }
}

} // namespace
