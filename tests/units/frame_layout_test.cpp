// The frame's bars as a user sees them. The status bar of the engine window and of a unit window, at the
// design width and on a wider screen with the window as wide as the screen: every panel, frame included,
// lies inside the window with room to spare. The warning that an output may still be on reads whole in
// every window on every screen. The unit frame's settings button: its drop-down mark stands beside its
// caption.
#include "engine/TECU.h"
#include "frame/ReleaseTexts.h"
#include "link/LiveSettings.h"
#include "platform/QtText.h"
#include "tests/support/UnitWindowList.h"
#include "units/security/acu3/TPBForm.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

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

// A diagnosis ends with a release the unit never took: the warning stands in place of the end's status, in a
// window as wide as a screen the windows are scaled for (800, 1024 and 1280 pixels wide), read whole without
// hovering, also beside the reason a start that never reached the unit gives: on one line where the bar has
// the room, else on two. The other panels keep their texts whole and lie inside the window, which keeps its
// width.
namespace {

struct WarningCase
{
    int ScreenWidth;
    const char* Reason; // the reason panel's text: none after a stop, the wake-up's failure at a start
    int Lines;          // the most lines the warning may take
};

constexpr WarningCase kWarningCases[] = {
    {800, "", 1},
    {1024, "", 1},
    {1280, "", 1},
    {800, "Соединиться с блоком не удалось", 2},
    {1024, "Ошибка FastInit", 1},
    {1280, "Ошибка FastInit", 1},
};

// A panel's text as it reads, its lines joined.
QString read(const QLabel* panel)
{
    return QString(panel->text()).replace(u'\n', u' ');
}

// The engine window, then every unit window.
std::vector<std::pair<std::string, std::function<std::unique_ptr<DiagnosisWindow>()>>> diagnosisWindows()
{
    std::vector<std::pair<std::string, std::function<std::unique_ptr<DiagnosisWindow>()>>> out;
    out.emplace_back("Engine", [] { return std::make_unique<TECU>(); });
    for (const UnitWindowEntry& unit : unitWindows())
        out.emplace_back(unit.name, [make = unit.make] { return std::unique_ptr<DiagnosisWindow>(make()); });
    return out;
}

class OutputWarningFit : public ::testing::TestWithParam<std::tuple<WarningCase, size_t>>
{
  protected:
    void SetUp() override
    {
        ScreenScale::setScreenWidth(float(std::get<0>(GetParam()).ScreenWidth));
        Live().AutoStart = false;
    }
    void TearDown() override
    {
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
        Live().AutoStart = true;
    }
};

} // namespace

TEST_P(OutputWarningFit, ReadsWholeBesideTheOtherPanels)
{
    const WarningCase c = std::get<0>(GetParam());
    std::unique_ptr<DiagnosisWindow> window = diagnosisWindows()[std::get<1>(GetParam())].second();
    window->show();
    window->setWindowState(Qt::WindowNoState);
    window->resize(c.ScreenWidth, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* bar = window->findChild<PanelStatusBar*>();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == c.ScreenWidth && bar->isVisible(); }));

    const QString port = QStringLiteral("COM1 закрыт");
    window->setStatusText(2, QString::fromUtf8(c.Reason));
    window->sayOutputsLeftOn();
    static_cast<PollingHost&>(*window).FinishDiagnosis(port, true);
    const QString warning = t(releasetexts::kOutputMayBeOn);
    ASSERT_EQ(bar->panelText(1), warning);

    // Laid out again, the panels show their texts as they fit now.
    QLabel* message = bar->panel(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return read(message) == warning; }))
        << "shown as \"" << message->text().toStdString() << "\"";
    // A taller bar lays the window out again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->rect().contains(message->geometry()); }))
        << message->height() << " high in a bar " << bar->height() << " high";
    EXPECT_LE(message->text().count(u'\n') + 1, c.Lines) << message->text().toStdString();
    EXPECT_LE(message->sizeHint().width(), message->width());
    EXPECT_LE(message->sizeHint().height(), message->height());
    EXPECT_TRUE(message->isVisible());
    for (int i = 0; i < bar->panelCount(); ++i) {
        QLabel* panel = bar->panel(i);
        if (bar->panelText(i).isEmpty())
            continue;
        EXPECT_TRUE(panel->isVisible()) << i;
        EXPECT_EQ(read(panel), bar->panelText(i)) << i;
        const QRect shown(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
        EXPECT_TRUE(window->rect().contains(shown)) << i;
    }
    EXPECT_EQ(window->width(), c.ScreenWidth);
}

INSTANTIATE_TEST_SUITE_P(Windows, OutputWarningFit,
                         ::testing::Combine(::testing::ValuesIn(kWarningCases),
                                            ::testing::Range<size_t>(0, diagnosisWindows().size())),
                         [](const auto& info) {
                             const WarningCase& c = std::get<0>(info.param);
                             return diagnosisWindows()[std::get<1>(info.param)].first +
                                    std::to_string(c.ScreenWidth) + (*c.Reason ? "WithReason" : "");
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
