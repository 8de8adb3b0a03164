/*
 * Proves that the tests run inside a QApplication on the offscreen platform.
 */
#include <QApplication>
#include <gtest/gtest.h>

TEST(Harness, RunsUnderOffscreenApplication)
{
    ASSERT_NE(QApplication::instance(), nullptr);
    EXPECT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));
}
