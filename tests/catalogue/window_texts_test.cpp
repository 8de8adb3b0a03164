// Every window the catalogue opens, one unit code after another as the program sets it up, at the smallest
// size it allows (laid out for the design screen and for a smaller one) and at 1024 × 768: on no page does
// a caption's text lie over another's.
#include "OpenedWindow.h"

#include "tests/support/CutLabels.h"

#include <QTabWidget>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

struct WindowSize
{
    const char* Name;
    int ScaledFor; // the screen width the window is laid out for
    QSize Size;    // empty: the smallest the window allows
};

constexpr WindowSize kSizes[] = {
    {"Smallest", ScreenScale::DesignWidth, {}},
    {"SmallestScaledFor800", 800, {}},
    {"At1024x768", ScreenScale::DesignWidth, {1024, 768}},
};

void PrintTo(const WindowSize& s, std::ostream* os)
{
    *os << s.Name;
}

class WindowTexts : public OpenedWindow, public ::testing::WithParamInterface<std::tuple<int, WindowSize>>
{
  protected:
    void SetUp() override { setUpFor(std::get<1>(GetParam()).ScaledFor); }

    // The window at the size of the row, laid out.
    static void sizeUp(DiagnosisWindow& window, const WindowSize& size)
    {
        window.setWindowState(Qt::WindowNoState);
        window.resize(size.Size.isEmpty() ? QSize(1, 1) : size.Size);
        const QSize wanted =
            size.Size.isEmpty() ? window.minimumSize() : size.Size.expandedTo(window.minimumSize());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == wanted; }));
    }

    // Each page of each page control of the window in turn; what `check` finds on it, by page.
    static QStringList onEveryPage(DiagnosisWindow& window, const std::function<QStringList(QWidget*)>& check)
    {
        QStringList found;
        for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
            if (!pages->isVisibleTo(&window))
                continue;
            for (int i = 0; i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                QApplication::processEvents();
                for (const QString& f : check(&window))
                    found << pages->objectName() + QStringLiteral(" page %1: ").arg(i) + f;
            }
        }
        return found;
    }
};

} // namespace

TEST_P(WindowTexts, NoCaptionLiesOverAnother)
{
    DiagnosisWindow* window = openWindow(std::get<0>(GetParam()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_NO_FATAL_FAILURE(sizeUp(*window, std::get<1>(GetParam())));
    EXPECT_EQ(onEveryPage(*window, overlappingLabels).join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryUnit, WindowTexts,
                         ::testing::Combine(::testing::ValuesIn(everyUnitCode()),
                                            ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             return "Code" + std::to_string(std::get<0>(info.param)) +
                                    std::get<1>(info.param).Name;
                         });
