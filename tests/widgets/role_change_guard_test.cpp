// A button whose caption changed takes no click until its hold ends; one nobody saw change takes clicks.
#include "widgets/RoleChangeGuard.h"

#include "tests/support/DoubleClickInterval.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(RoleChangeGuard, NewCaptionTakesNoClickUntilTheHoldEnds)
{
    QPushButton button;
    RoleChangeGuard guard(&button);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    guard.setText(QStringLiteral("Старт")); // not shown yet: no hold
    EXPECT_FALSE(guard.holding());
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    QSignalSpy ended(&guard, &RoleChangeGuard::holdEnded);
    guard.setText(QStringLiteral("Стоп"));
    ASSERT_TRUE(guard.holding());
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(ended.wait(5000));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);

    guard.setText(QStringLiteral("Стоп")); // the same role: no hold
    EXPECT_FALSE(guard.holding());
}

// The hold is the system's double-click interval, and a click it holds back is part of the user's series:
// clicks that each follow the one before within the interval never reach the new role, however long the
// series; with a short interval, a click after it does.
TEST(RoleChangeGuard, HoldsAClickSeriesForTheSystemsDoubleClickInterval)
{
    QPushButton button;
    RoleChangeGuard guard(&button);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    {
        const DoubleClickInterval slow(1500);
        QSignalSpy ended(&guard, &RoleChangeGuard::holdEnded);
        guard.setText(QStringLiteral("Стоп"));
        // A triple click at the user's pace: the first click changed the role, the next two follow it (the
        // waits are the user's, between his clicks).
        for (int click = 0; click < 2; ++click) {
            QTest::qWait(500);
            QTest::mouseClick(&button, Qt::LeftButton);
        }
        EXPECT_EQ(clicks, 0) << "a click of the series landed on the new role";
        ASSERT_TRUE(ended.wait(5000));
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
    }
    const DoubleClickInterval quick(100);
    guard.setText(QStringLiteral("Далее"));
    QTest::qWait(350);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "held longer than the system's interval";
}
