#include <gtest/gtest.h>
#include <QApplication>

TEST(Harness, RunsUnderOffscreenApplication)
{
    ASSERT_NE(QApplication::instance(), nullptr);
    EXPECT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));
}
