// A unit window's start: one whose unit has no polling thread yet runs nothing and leaves the program idle;
// every window shows nothing of an earlier run from the start on, also when the start fails, until this run
// reads it; and a restored link reads the unit again, which may be another one now.
#include "frame/FrameTexts.h"
#include "frame/UnitWindow.h"
#include "link/LinkOwner.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "platform/QtText.h"
#include "tests/support/ShownReadOuts.h"
#include "tests/support/UnitSimFixture.h"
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
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

class ThreadlessUnit : public UnitWindow
{
  public:
    ThreadlessUnit() : UnitWindow(Frame{"ThreadlessUnit", {"Page"}, false, "threadless"}) {}
};

TEST(UnitWindowStart, WithoutAThreadNothingRunsAndTheProgramStaysIdle)
{
    Live().AutoStart = false;
    Hub().Idle = 1;
    ThreadlessUnit window;
    window.show();
    window.SpeedButton1Click();
    EXPECT_FALSE(window.diagnosisRunning());
    EXPECT_EQ(Hub().Idle.load(), 1);
    EXPECT_FALSE(LinkOwner::busy());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// One window of the table: its scenario, how the catalogue makes it, and how it is made ready for another
// unit of its kind (none: the same unit again).
struct WindowRow
{
    const char* name;
    const char* scenario;
    std::function<std::unique_ptr<UnitWindow>()> make;
    std::function<void(UnitWindow&)> switchUnit;
};

template <class Window> std::unique_ptr<UnitWindow> plain()
{
    return std::make_unique<Window>();
}

std::unique_ptr<UnitWindow> climate(int code)
{
    auto window = std::make_unique<TSAUO>();
    window->prepare(code);
    return window;
}

std::unique_ptr<UnitWindow> abs(int code)
{
    auto window = std::make_unique<TABS>();
    window->prepare(code);
    return window;
}

// The climate window made ready for the heater of another variant, as the catalogue does.
void otherClimate(UnitWindow& window)
{
    auto& sauo = dynamic_cast<TSAUO&>(window);
    window.hide();
    sauo.prepare(21);
    window.show();
    sauo.prepareShown();
}

const WindowRow kWindows[] = {
    {"KalinaLux", "kalina_lux.txt", plain<TEPLux>, {}},
    {"KalinaNorma", "kalina_norma.txt", plain<TEPNormaForm>, {}},
    {"Priora", "priora_ep.txt", plain<TEPPriora>, {}},
    {"Aps6", "aps6.txt", plain<TAPS6>, {}},
    {"Aps61", "aps61.txt", plain<TAPS61>, {}},
    {"Climate", "climate20.txt", [] { return climate(20); }, {}},
    {"ClimateOtherVariant", "climate20.txt", [] { return climate(20); }, otherClimate},
    {"WiperLight", "buso.txt", plain<TBUSO>, {}},
    {"Abs81", "abs81.txt", [] { return abs(37); }, {}},
    {"Abs53", "abs53.txt", [] { return abs(38); }, {}},
    {"Acu3", "acu3.txt", plain<TPBForm>, {}},
    {"PowerSteering", "emur.txt", plain<TEMURForm>, {}},
    {"Mando", "mando.txt", plain<TEMUR2Form>, {}},
};

QStringList shown(const UnitWindow& window)
{
    return shownOn(window.ui.Page);
}

class UnitWindowReadOuts : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<WindowRow>
{
  protected:
    void open()
    {
        ASSERT_NO_FATAL_FAILURE(startSim(SimMode::KLine, shippedScenario(GetParam().scenario)));
        window = GetParam().make();
        window->resize(1024, 700);
        window->chooseLogFile = [] { return QString(); };
        window->show();
    }

    // Each page in turn while the unit answers, so that every page's values are on show.
    void readEveryPage()
    {
        for (int p = 0; p < window->pageCount(); ++p) {
            window->ui.PageControl->setCurrentIndex(p);
            const size_t from = sim->requests().size();
            ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= from + 8; })) << logText();
        }
        window->ui.PageControl->setCurrentIndex(0);
    }
};

TEST_P(UnitWindowReadOuts, AStartShowsNothingOfTheEarlierRunAlsoWhenItFails)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QStringList unread = shown(*window);
    ASSERT_TRUE(startAndConnect()) << logText();
    ASSERT_NO_FATAL_FAILURE(readEveryPage());
    ASSERT_FALSE(shown(*window) == unread) << "the run showed nothing";
    stopDiagnosis();
    if (GetParam().switchUnit) {
        // Another unit of the kind: compared with a window that first shows for it.
        GetParam().switchUnit(*window);
        const std::unique_ptr<UnitWindow> fresh = GetParam().make();
        fresh->show();
        GetParam().switchUnit(*fresh);
        unread = shown(*fresh);
    }

    sim->stop(); // the adapter is gone: the start fails
    window->SpeedButton1Click();
    EXPECT_TRUE(shown(*window) == unread) << differences(unread, shown(*window));
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_TRUE(shown(*window) == unread) << differences(unread, shown(*window));
}

// Nothing polls the read-outs from the user's stop on: they are shown as not current at once (the closing
// requests may still take a while), after the end, until a new start reads them again.
TEST_P(UnitWindowReadOuts, AreNotCurrentFromTheStopUntilTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(startAndConnect()) << logText();
    ASSERT_TRUE(window->readoutsCurrent());
    window->SpeedButton2Click();
    EXPECT_FALSE(window->readoutsCurrent());
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_FALSE(window->readoutsCurrent());

    ASSERT_TRUE(startAndConnect()) << logText();
    EXPECT_TRUE(window->readoutsCurrent());
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitWindowReadOuts, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// A window, and a part of its unit's identification that the window shows as it came (text or hex digits)
// with what another unit of the kind answers in its place.
struct IdentityRow
{
    const WindowRow* window;
    const char* answered; // in the scenario
    const char* otherUnitAnswers;
    const char* shown;
    const char* otherUnitShown;
};

const WindowRow& row(const char* name)
{
    return *std::find_if(std::begin(kWindows), std::end(kWindows),
                         [name](const WindowRow& w) { return std::string(w.name) == name; });
}

const IdentityRow kIdentities[] = {
    {&row("KalinaLux"), "5A 80 11 18 20 07", "5A 80 11 18 20 99", "11182007", "11182099"},
    {&row("KalinaNorma"), "\"1118-37\"", "\"1118-99\"", "1118-37", "1118-99"},
    {&row("Priora"), "\"EPP0312\"", "\"EPP0999\"", "EPP0312", "EPP0999"},
    {&row("Aps6"), "61 53 5A 3C", "61 53 7E 3C", "5A3C", "7E3C"},
    {&row("Aps61"), "61 53 6B 21", "61 53 7E 21", "6B21", "7E21"},
    {&row("Climate"), "\"0001234567\"", "\"0007654321\"", "0001234567", "0007654321"},
    {&row("WiperLight"), "5A \"B5\"", "5A \"C7\"", "B5", "C7"},
    {&row("Abs81"), "\"P0123\"", "\"P0999\"", "P0123", "P0999"},
    {&row("Acu3"), "\"12345\"", "\"67890\"", "12345", "67890"},
    {&row("PowerSteering"), "\"K1EPS-01\"", "\"K1EPS-99\"", "K1EPS-01", "K1EPS-99"},
    {&row("Mando"), "\"MDO5630\"", "\"MDO9999\"", "MDO5630", "MDO9999"},
};

class UnitWindowRestoredLink : public UnitSimFixture<UnitWindow>,
                               public ::testing::WithParamInterface<IdentityRow>
{
  protected:
    std::string adapterPath;

    // The simulator behind a fixed path, as an adapter that keeps its device name when plugged in again.
    void plugIn(const std::string& scenario)
    {
        sim = simlink::adapterAt(adapterPath, scenario);
        ASSERT_TRUE(sim);
    }

    bool shows(const char* text) const { return shown(*window).join('\n').contains(QString::fromUtf8(text)); }
};

TEST_P(UnitWindowRestoredLink, ReadsTheUnitAgainWhichMayBeAnotherOne)
{
    const IdentityRow& r = GetParam();
    std::string scenario = shippedScenario(r.window->scenario);
    const size_t at = scenario.find(r.answered);
    ASSERT_NE(at, std::string::npos);
    adapterPath = folder.filePath(QStringLiteral("ttyADAPTER")).toStdString();
    ASSERT_NO_FATAL_FAILURE(plugIn(scenario));
    ASSERT_TRUE(folder.mapPort(1, adapterPath));
    useAdapter(true);
    window = r.window->make();
    window->resize(1024, 700);
    window->chooseLogFile = [] { return QString(); };
    window->show();
    ASSERT_TRUE(startAndConnect()) << logText();
    ASSERT_TRUE(waitFor([&] { return shows(r.shown); })) << shown(*window).join('\n').toStdString();

    // Another unit of the kind at the address while the adapter is away.
    sim->stop();
    sim.reset();
    ASSERT_TRUE(waitFor([this] {
        return panel(1) == t(frametexts::kLinkLostRestoring) && !window->unitConnected();
    })) << logText();
    scenario.replace(at, std::string(r.answered).size(), r.otherUnitAnswers);
    ASSERT_NO_FATAL_FAILURE(plugIn(scenario));
    ASSERT_TRUE(waitFor([this] { return logText().find(frametexts::kLogLinkRestored) != std::string::npos; }))
        << logText();
    EXPECT_TRUE(waitFor([&] { return shows(r.otherUnitShown); })) << shown(*window).join('\n').toStdString();
    EXPECT_FALSE(shows(r.shown)) << shown(*window).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitWindowRestoredLink, ::testing::ValuesIn(kIdentities),
                         [](const auto& info) { return std::string(info.param.window->name); });

} // namespace
