// A unit window made as small as it allows, on the airbag and the wiper windows: each page still shows its
// designed content whole, and the window still fits the screen's free space.
#include "units/body/TBUSO.h"
#include "units/security/TPBForm.h"
#include "tests/support/ScrollSettled.h"
#include "widgets/ScreenScale.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The tests' screen is 800×600. The window is scaled for a screen of ScaledFor pixels' width; a screen
// lower than that is given as its free space instead.
struct SmallestCase
{
    int ScaledFor;
    int SpaceHeight;  // 0: the screen's
    bool WholeWidth;  // the page's designed width fits
    bool WholeHeight; // the page's designed height fits
};

constexpr SmallestCase kCases[] = {
    {800, 0, true, true},     // as the program scales for this screen
    {1024, 0, false, true},   // pages wider than the screen: they scroll sideways, and show their height whole
    {800, 400, false, false}, // too low a screen: the pages scroll, and the window still fits
};

class UnitWindowSmallest : public ::testing::TestWithParam<SmallestCase>
{
  protected:
    void SetUp() override { ScreenScale::setScreenWidth(float(GetParam().ScaledFor)); }
    void TearDown() override { ScreenScale::setScreenWidth(ScreenScale::DesignWidth); }
};

template <class Window> void showsEveryPageWholeAndFits(const SmallestCase& c)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSize space = window.screen()->availableGeometry().size();
    if (c.SpaceHeight) {
        space.setHeight(c.SpaceHeight);
        window.ui.holdPages(&window, space - (window.frameGeometry().size() - window.size()));
    }
    window.resize(1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == window.minimumSize(); }));

    EXPECT_LE(window.frameGeometry().width(), space.width());
    EXPECT_LE(window.frameGeometry().height(), space.height());

    for (int i = 0; i < window.pageCount(); ++i) {
        window.ui.PageControl->setCurrentIndex(i);
        QScrollArea* box = window.ui.ScrollBox[i];
        const QSize page = window.ui.Page[i]->minimumSize();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->isVisible() && scrollSettled(box); })) << i;
        ASSERT_GT(page.height(), 100) << i;
        EXPECT_EQ(box->viewport()->height() >= page.height(), c.WholeHeight) << i;
        EXPECT_EQ(box->verticalScrollBar()->isVisible(), !c.WholeHeight) << i;
        EXPECT_EQ(box->viewport()->width() >= page.width(), c.WholeWidth) << i;
        EXPECT_EQ(box->horizontalScrollBar()->isVisible(), !c.WholeWidth) << i;
    }
}

} // namespace

TEST_P(UnitWindowSmallest, ShowsAPageWholeAndFitsTheScreen)
{
    showsEveryPageWholeAndFits<TPBForm>(GetParam());
}

TEST_P(UnitWindowSmallest, WiperWindowShowsAPageWholeAndFitsTheScreen)
{
    showsEveryPageWholeAndFits<TBUSO>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, UnitWindowSmallest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SmallestCase>& info) {
                             const SmallestCase& c = info.param;
                             return "ScaledFor" + std::to_string(c.ScaledFor) +
                                    (c.SpaceHeight ? "Height" + std::to_string(c.SpaceHeight) : "");
                         });
