// A unit window made as small as it allows, on each unit window: each page still shows its designed content
// whole (scrolled where the screen is too small), no label, grid cell or list item cuts its text, and the
// window still fits the screen's free space.
#include "link/TUnitCode.h"
#include "tests/support/CutLabels.h"
#include "tests/support/ScrollSettled.h"
#include "units/body/climate/TSAUO.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/TBUSO.h"
#include "units/chassis/abs/TABS.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "units/security/acu3/TPBForm.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"
#include "units/security/takata/TPBTakataForm.h"
#include "widgets/ScreenScale.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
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

struct WindowKind
{
    const char* Name;
    std::function<std::unique_ptr<UnitWindow>()> Make;
};

// A window serving several units, prepared for one as the set-up prepares it before showing it.
template <class Window> std::unique_ptr<UnitWindow> prepared(int code)
{
    auto window = std::make_unique<Window>();
    window->prepare(code);
    return window;
}

const WindowKind kWindows[] = {
    {"Acu3", [] { return std::make_unique<TPBForm>(); }},
    {"Takata", [] { return std::make_unique<TPBTakataForm>(); }},
    {"Wiper", [] { return std::make_unique<TBUSO>(); }},
    {"KalinaLux", [] { return std::make_unique<TEPLux>(); }},
    {"Aps61", [] { return std::make_unique<TAPS61>(); }},
    {"Emur", [] { return std::make_unique<TEMURForm>(); }},
    {"Mando", [] { return std::make_unique<TEMUR2Form>(); }},
    {"Aps6", [] { return std::make_unique<TAPS6>(); }},
    {"Abs81", [] { return prepared<TABS>(ucAbs81); }},
    {"Abs81Gaz", [] { return prepared<TABS>(ucAbs81Gaz); }},
    {"Abs80", [] { return prepared<TABS>(ucAbs80); }},
    {"Abs53", [] { return prepared<TABS>(ucAbs53); }},
    {"Abs90", [] { return prepared<TABS>(ucAbs90); }},
    {"Abs90Can", [] { return prepared<TABS>(ucAbs90Can); }},
    {"Heater2110", [] { return prepared<TSAUO>(ucHeater2110Kalina); }},
    {"HeaterPriora", [] { return prepared<TSAUO>(ucHeaterPriora); }},
    {"ClimatePanasonic", [] { return prepared<TSAUO>(ucClimatePanasonicPriora); }},
    {"ClimateVisHalla", [] { return prepared<TSAUO>(ucClimateVisHallaPriora); }},
    {"KalinaNorma", [] { return std::make_unique<TEPNormaForm>(); }},
    {"Priora", [] { return std::make_unique<TEPPriora>(); }},
};

void PrintTo(const SmallestCase& c, std::ostream* os)
{
    *os << c.ScaledFor << " px, free height " << c.SpaceHeight;
}

void PrintTo(const WindowKind& w, std::ostream* os)
{
    *os << w.Name;
}

class UnitWindowSmallest : public ::testing::TestWithParam<std::tuple<SmallestCase, WindowKind>>
{
  protected:
    void SetUp() override { ScreenScale::setScreenWidth(float(std::get<0>(GetParam()).ScaledFor)); }
    void TearDown() override { ScreenScale::setScreenWidth(ScreenScale::DesignWidth); }
};

} // namespace

TEST_P(UnitWindowSmallest, ShowsAPageWholeAndFitsTheScreen)
{
    const SmallestCase c = std::get<0>(GetParam());
    const std::unique_ptr<UnitWindow> made = std::get<1>(GetParam()).Make();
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
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kWindows)),
                         [](const auto& info) {
                             const SmallestCase& c = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param).Name) + "ScaledFor" +
                                    std::to_string(c.ScaledFor) +
                                    (c.SpaceHeight ? "Height" + std::to_string(c.SpaceHeight) : "");
                         });
