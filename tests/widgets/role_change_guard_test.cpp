// A button whose caption changed takes no click until its hold ends; one nobody saw change takes clicks.
#include "widgets/RoleChangeGuard.h"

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
