// Every diagnostic window, the engine's and the gearbox's included, shows its read-outs as not current
// while the link is lost: the pages faded under one grey wash, whatever kind each read-out is, and no
// figure in the interval panel, also when one is sent meanwhile. Current again, they look as before.
#include "engine/TECU.h"
#include "tests/support/UnitWindowList.h"
#include "widgets/PanelStatusBar.h"

#include <QImage>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct WindowKind
{
    const char* Name;
    std::function<std::unique_ptr<DiagnosisWindow>()> Make;
};

void PrintTo(const WindowKind& w, std::ostream* os)
{
    *os << w.Name;
}

// The engine's and the gearbox's windows, then every unit window.
std::vector<WindowKind> windows()
{
    std::vector<WindowKind> out = {
        {"Engine", [] { return std::make_unique<TECU>(); }},
        {"Gearbox", [] { return std::make_unique<TECU>(EcuWindowKind::Gearbox); }},
    };
    for (const UnitWindowEntry& unit : unitWindows())
        out.push_back({unit.name, [&unit]() -> std::unique_ptr<DiagnosisWindow> { return unit.make(); }});
    return out;
}

constexpr int kIntervalPanel = 3;

class ReadoutsNotCurrent : public ::testing::TestWithParam<WindowKind>
{
  protected:
    std::unique_ptr<DiagnosisWindow> window;
    QStackedWidget* pages = nullptr;

    void SetUp() override
    {
        window = GetParam().Make();
        window->resize(1024, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto* tabs = window->findChild<QTabWidget*>();
        ASSERT_TRUE(tabs);
        pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(pages);
    }

    QString interval() const { return window->findChild<PanelStatusBar*>()->panelText(kIntervalPanel); }

    // Pixels of the page shown as dark as text or a display's background: a faded page has none.
    int darkPixels() const
    {
        const QRect area(pages->mapTo(window.get(), QPoint(0, 0)), pages->size());
        const QImage shown = window->grab(area).toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    }
};

} // namespace

TEST_P(ReadoutsNotCurrent, PagesFadeAndTheIntervalPanelIsEmptyWhileTheLinkIsLost)
{
    QSignalSpy changes(window.get(), &DiagnosisWindow::readoutsCurrentChanged);
    window->setStatusText(kIntervalPanel, QStringLiteral("Интервал: 120мс"));
    ASSERT_GT(darkPixels(), 0);
    EXPECT_TRUE(window->readoutsCurrent());

    window->setReadoutsCurrent(false);
    EXPECT_FALSE(window->readoutsCurrent());
    auto* shade = window->findChild<QWidget*>(QStringLiteral("NotCurrentShade"));
    ASSERT_TRUE(shade);
    EXPECT_TRUE(shade->isVisible());
    EXPECT_EQ(shade->geometry(), pages->geometry());
    EXPECT_EQ(darkPixels(), 0);
    EXPECT_EQ(interval(), QString());
    window->setStatusText(kIntervalPanel, QStringLiteral("Интервал: 130мс"));
    EXPECT_EQ(interval(), QString());
    // On every page, also one shown while the link is lost.
    auto* tabs = window->findChild<QTabWidget*>();
    tabs->setCurrentIndex(tabs->count() - 1);
    EXPECT_EQ(darkPixels(), 0);
    tabs->setCurrentIndex(0);

    window->setReadoutsCurrent(true);
    EXPECT_FALSE(shade->isVisible());
    EXPECT_GT(darkPixels(), 0);
    window->setStatusText(kIntervalPanel, QStringLiteral("Интервал: 140мс"));
    EXPECT_EQ(interval(), QStringLiteral("Интервал: 140мс"));
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toBool(), false);
    EXPECT_EQ(changes[1][0].toBool(), true);
}

INSTANTIATE_TEST_SUITE_P(Windows, ReadoutsNotCurrent, ::testing::ValuesIn(windows()),
                         [](const auto& info) { return std::string(info.param.Name); });
