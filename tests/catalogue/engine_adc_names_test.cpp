// The engine window of every engine unit code, laid out for a screen and as large as that screen (800 × 600,
// 1024 × 768, 1280 × 1024): the ADC codes' heading and the names of the codes read whole on the list page, on
// the smallest screen as the page scrolls sideways, from the design screen on beside the other columns.
#include "OpenedWindow.h"

#include "tests/support/CutLabels.h"

#include <QScrollArea>
#include <QTabWidget>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Screen
{
    const char* Name;
    QSize Size;
    bool PageScrolls; // the list page is wider than the window leaves it: it scrolls sideways
};

constexpr Screen kScreens[] = {
    {"800x600", {800, 600}, true},
    {"1024x768", {1024, 768}, false},
    {"1280x1024", {1280, 1024}, false},
};

void PrintTo(const Screen& s, std::ostream* os)
{
    *os << s.Name;
}

std::vector<int> engineCodes()
{
    std::vector<int> codes;
    for (int code : everyUnitCode())
        if (isEngineCode(code))
            codes.push_back(code);
    return codes;
}

class EngineAdcNames : public OpenedWindow, public ::testing::WithParamInterface<std::tuple<int, Screen>>
{
  protected:
    void SetUp() override { setUpFor(std::get<1>(GetParam()).Size.width()); }
};

} // namespace

TEST_P(EngineAdcNames, ReadWholeOnTheListPage)
{
    const Screen& screen = std::get<1>(GetParam());
    const QSize size = screen.Size;
    auto* window = qobject_cast<TECU*>(openWindow(std::get<0>(GetParam())));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ui.StringGrid2);
    ASSERT_GT(window->ui.StringGrid2->rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->setWindowState(Qt::WindowNoState);
    window->ui.PageControl2->setCurrentIndex(0);
    window->resize(size);
    const QSize wanted = size.expandedTo(window->minimumSize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == wanted; }));
    QApplication::processEvents();

    // The names (the values are drawn centred, smaller where they are wide).
    QWidget* list = window->ui.ScrollBox1->widget();
    const QStringList cut = cutGridCells(list).filter(QStringLiteral("StringGrid2(0,")) +
                            cutLabels(list).filter(QStringLiteral("Label7 \""));
    EXPECT_EQ(cut.join(u'\n').toStdString(), "");
    // From the design screen on, the names are not read by scrolling sideways.
    if (!screen.PageScrolls) {
        EXPECT_LE(list->width(), window->ui.ScrollBox1->viewport()->width());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEngine, EngineAdcNames,
                         ::testing::Combine(::testing::ValuesIn(engineCodes()),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             return "Code" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::get<1>(info.param).Name;
                         });
