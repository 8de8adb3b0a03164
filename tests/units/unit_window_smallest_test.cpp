// A unit window made as small as it allows, on each unit window: each page still shows its designed content
// whole (scrolled where the screen is too small), no label, grid cell or list item cuts its text, and the
// window still fits the screen's free space.
#include "tests/support/CutLabels.h"
#include "tests/support/ScrollSettled.h"
#include "tests/support/UnitWindowList.h"
#include "widgets/ScreenScale.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <tuple>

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
    {800, 0, true, true},   // as the program scales for this screen
    {1024, 0, false, true}, // pages wider than the screen: they scroll sideways, and show their height whole
    {800, 400, false, false}, // too low a screen: the pages scroll, and the window still fits
};

void PrintTo(const SmallestCase& c, std::ostream* os)
{
    *os << c.ScaledFor << " px, free height " << c.SpaceHeight;
}

class UnitWindowSmallest : public ::testing::TestWithParam<std::tuple<SmallestCase, UnitWindowEntry>>
{
  protected:
    void SetUp() override { ScreenScale::setScreenWidth(float(std::get<0>(GetParam()).ScaledFor)); }
    void TearDown() override { ScreenScale::setScreenWidth(ScreenScale::DesignWidth); }
};

} // namespace

TEST_P(UnitWindowSmallest, ShowsAPageWholeAndFitsTheScreen)
{
    const SmallestCase c = std::get<0>(GetParam());
    const std::unique_ptr<UnitWindow> made = std::get<1>(GetParam()).make();
    UnitWindow& window = *made;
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
        EXPECT_EQ(cutTexts(window.ui.Page[i]).join(u'\n').toStdString(), "") << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UnitWindowSmallest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(unitWindows())),
                         [](const auto& info) {
                             const SmallestCase& c = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param).name) + "ScaledFor" +
                                    std::to_string(c.ScaledFor) +
                                    (c.SpaceHeight ? "Height" + std::to_string(c.SpaceHeight) : "");
                         });
