// The frame's bars as a user sees them. The status bar of the engine window and of a unit window, at the
// design width and on a wider screen with the window as wide as the screen: every panel, frame included,
// lies inside the window with room to spare. The warning that an output may still be on reads whole in
// every window on every screen. The unit frame's settings button: its drop-down mark stands beside its
// caption.
#include "engine/TECU.h"
#include "frame/FrameTexts.h"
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

// While a diagnosis runs, the warning that an output may still be on stands in the message panel, and the
// cycle time changes its panel's text with nearly every answer. In a window 800 pixels wide the warning takes
// what room the other panels leave, on two lines where it needs them: it and the cycle time read whole after
// every new cycle time, every panel lies inside the window, and the window never grows wider.
class HeldWarningWhileRunning : public ::testing::TestWithParam<size_t>
{
  protected:
    void SetUp() override
    {
        ScreenScale::setScreenWidth(800);
        Live().AutoStart = false;
    }
    void TearDown() override
    {
        ScreenScale::setScreenWidth(ScreenScale::DesignWidth);
        Live().AutoStart = true;
    }
};

TEST_P(HeldWarningWhileRunning, StaysWholeAndTheWindowKeepsItsWidth)
{
    constexpr int kWidth = 800;
    std::unique_ptr<DiagnosisWindow> window = diagnosisWindows()[GetParam()].second();
    window->show();
    window->setWindowState(Qt::WindowNoState);
    window->resize(kWidth, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* bar = window->findChild<PanelStatusBar*>();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == kWidth && bar->isVisible(); }));

    constexpr int kIntervalPanel = 3;
    const QString warning = t(releasetexts::kOutputMayBeOn);
    bar->setPanelText(0, QStringLiteral(" Открыт порт /tmp/quillmar-sim/ttyLINK0"));
    bar->setPanelText(4, QStringLiteral("K-Line"));
    if (bar->panelCount() > 5) // the engine's tolerance panel
        bar->setPanelText(5, QStringLiteral(" Допуски"));
    bar->setPanelText(kIntervalPanel, t(frametexts::kInterval) + QStringLiteral("23") + t(frametexts::kMs));
    bar->setPanelText(1, warning);
    QLabel* message = bar->panel(1);
    QLabel* interval = bar->panel(kIntervalPanel);
    for (const int ms : {23, 118, 24, 1250, 97, 31, 2048, 25, 119, 26}) {
        const QString cycle = t(frametexts::kInterval) + QString::number(ms) + t(frametexts::kMs);
        bar->setPanelText(kIntervalPanel, cycle);
        // Laid out again: the warning reads whole inside the bar, and so does the cycle time.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return read(message) == warning && bar->rect().contains(message->geometry()) &&
                   read(interval) == cycle;
        })) << ms
            << " ms: \"" << message->text().toStdString() << "\", \"" << interval->text().toStdString()
            << "\"";
        SCOPED_TRACE(std::to_string(ms) + " ms");
        EXPECT_LE(message->text().count(u'\n') + 1, 2) << message->text().toStdString();
        EXPECT_LE(message->sizeHint().width(), message->width());
        EXPECT_LE(window->minimumSizeHint().width(), kWidth);
        EXPECT_LE(window->minimumWidth(), kWidth);
        EXPECT_EQ(window->width(), kWidth);
        for (int i = 0; i < bar->panelCount(); ++i) {
            QLabel* panel = bar->panel(i);
            if (bar->panelText(i).isEmpty())
                continue;
            EXPECT_TRUE(panel->isVisible()) << i;
            // The port's path may be cut, as it always may.
            if (i != 0) {
                EXPECT_EQ(read(panel), bar->panelText(i))
                    << i << " reads \"" << panel->text().toStdString() << "\"";
            }
            const QRect shown(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
            EXPECT_TRUE(window->rect().contains(shown))
                << i << " at " << shown.left() << ".." << shown.right() << " in a window " << window->width();
        }
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HeldWarningWhileRunning,
                         ::testing::Range<size_t>(0, diagnosisWindows().size()),
                         [](const auto& info) { return diagnosisWindows()[info.param].first; });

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
