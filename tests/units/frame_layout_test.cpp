// The frame's bars as a user sees them. The status bar of the engine window and of a unit window, at the
// design width and on a wider screen with the window as wide as the screen: every panel, frame included,
// lies inside the window with room to spare. The unit frame's settings button: its drop-down mark stands
// beside its caption.
#include "engine/TECU.h"
#include "units/security/acu3/TPBForm.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct StatusBarCase
{
    const char* Name;
    int ScreenWidth;
    std::function<std::unique_ptr<QWidget>()> Make;
    std::function<PanelStatusBar*(QWidget*)> Bar;
};

std::ostream& operator<<(std::ostream& out, const StatusBarCase& c)
{
    return out << c.Name << c.ScreenWidth;
}

std::unique_ptr<QWidget> engineWindow()
{
    return std::make_unique<TECU>();
}

std::unique_ptr<QWidget> airbagWindow()
{
    return std::make_unique<TPBForm>();
}

PanelStatusBar* engineBar(QWidget* w)
{
    return static_cast<TECU*>(w)->ui.StatusBar1;
}

PanelStatusBar* airbagBar(QWidget* w)
{
    return static_cast<TPBForm*>(w)->ui.StatusBar1;
}

class StatusBarFit : public ::testing::TestWithParam<StatusBarCase>
{
  protected:
    void SetUp() override { ScreenScale::setScreenWidth(float(GetParam().ScreenWidth)); }
    void TearDown() override { ScreenScale::setScreenWidth(ScreenScale::DesignWidth); }
};

} // namespace

TEST_P(StatusBarFit, EveryPanelLiesInsideTheWindow)
{
    const StatusBarCase& c = GetParam();
    std::unique_ptr<QWidget> window = c.Make();
    window->show();
    window->setWindowState(Qt::WindowNoState);
    window->resize(c.ScreenWidth, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    PanelStatusBar* bar = c.Bar(window.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == c.ScreenWidth && bar->isVisible(); }));
    // The first panel stands clear of the left edge; the last stands as clear of the right one, so that its
    // border shows also where a maximised window's edge is the screen's.
    const QRect inside = window->rect();
    const auto shown = [&](int i) {
        QLabel* panel = bar->panel(i);
        return QRect(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
    };
    const int margin = shown(0).left() - inside.left();
    EXPECT_GT(margin, 0);
    for (int i = 0; i < bar->panelCount(); ++i)
        EXPECT_TRUE(inside.adjusted(margin, 0, -margin, 0).contains(shown(i)))
            << "panel " << i << " at " << shown(i).left() << ".." << shown(i).right() << " in a window "
            << inside.width() << " wide";
}

INSTANTIATE_TEST_SUITE_P(Windows, StatusBarFit,
                         ::testing::Values(StatusBarCase{"Engine", 1024, engineWindow, engineBar},
                                           StatusBarCase{"Engine", 1280, engineWindow, engineBar},
                                           StatusBarCase{"Airbag", 1024, airbagWindow, airbagBar},
                                           StatusBarCase{"Airbag", 1280, airbagWindow, airbagBar}),
                         [](const ::testing::TestParamInfo<StatusBarCase>& info) {
                             return std::string(info.param.Name) + std::to_string(info.param.ScreenWidth);
                         });

TEST(UnitFrameToolBar, SettingsMarkStandsBesideItsCaption)
{
    TPBForm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QToolButton* settings = window.ui.RxSpeedButton1;
    QToolButton* before = window.ui.SpeedButton7;
    // As wide as caption and mark need, in the middle of a slot as wide as its neighbour.
    EXPECT_LE(settings->width(), settings->sizeHint().width());
    const int slotMiddle = before->geometry().right() + before->width() / 2;
    const int middle = settings->mapTo(before->parentWidget(), settings->rect().center()).x();
    EXPECT_NEAR(middle, slotMiddle, 2);
}
