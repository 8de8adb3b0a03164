/*
 * Checks how ScreenScale turns design sizes into screen sizes, for single numbers and for a whole
 * widget tree, and where ZoomAnimation puts a rectangle's centre. The screen width is global state
 * that each scaling test sets before it measures.
 */
#include "widgets/ScreenScale.h"
#include "widgets/ZoomAnimation.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ScreenScaleTest : public ::testing::Test
{
  protected:
    // Back to the design width, so the next test does not inherit a scale.
    void TearDown() override { ScreenScale::setScreenWidth(ScreenScale::DesignWidth); }
};

TEST_F(ScreenScaleTest, DesignSizesFollowTheScreenWidth)
{
    struct Case
    {
        float width;
        float scaleX;
        double design;
        int scaled;
    };
    // The scale is 1024 / width and a size is divided by it, then truncated: at 1280, 15 / 0.8 =
    // 18.75 gives 18.
    const Case cases[] = {
        {1024, 1.0f, 9, 9},   {1024, 1.0f, 15, 15}, {1280, 0.8f, 9, 11},
        {1280, 0.8f, 15, 18}, {800, 1.28f, 9, 7},   {1920, 0.5333333f, 100, 187},
    };
    for (const Case& c : cases) {
        ScreenScale::setScreenWidth(c.width);
        EXPECT_FLOAT_EQ(ScreenScale::ScaleX(), c.scaleX) << c.width;
        EXPECT_EQ(ScreenScale::scaled(c.design), c.scaled) << c.width << " " << c.design;
    }
}

TEST_F(ScreenScaleTest, PanelScalingMovesResizesAndScalesFontsOnce)
{
    QWidget panel;
    panel.resize(400, 200);
    QFont big = panel.font();
    big.setPointSizeF(10);
    panel.setFont(big);
    auto* inner = new QWidget(&panel);
    inner->setGeometry(10, 20, 100, 50);
    auto* label = new QLabel("x", inner); // inherits the font: scaled through its parent, not twice
    label->setGeometry(4, 4, 40, 20);

    // Twice the design width, so every position, size and font doubles.
    ScreenScale::setScreenWidth(2048);
    ScreenScale::scalePanel(&panel);

    EXPECT_EQ(panel.size(), QSize(800, 400));
    EXPECT_EQ(inner->geometry(), QRect(20, 40, 200, 100));
    EXPECT_EQ(label->geometry(), QRect(8, 8, 80, 40));
    EXPECT_DOUBLE_EQ(panel.font().pointSizeF(), 20.0);
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 20.0);
}

TEST(ZoomAnimation, CentrePointTruncates)
{
    EXPECT_EQ(ZoomAnimation::centrePoint(QRect(10, 20, 101, 51)), QRect(QPoint(60, 45), QSize(0, 0)));
    // Half the size is truncated before it is added: -11 + 5 / 2 = -11 + 2 = -9.
    EXPECT_EQ(ZoomAnimation::centrePoint(QRect(-11, 0, 5, 3)), QRect(QPoint(-9, 1), QSize(0, 0)));
}

} // namespace
