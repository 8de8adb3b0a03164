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
#include "tests/support/UnitWindowList.h"
#include "units/body/climate/TSAUO.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// One window of the table, and how it is made ready for another unit of its kind (none: the same unit
// again).
struct WindowRow
{
    const UnitWindowEntry* unit;
    std::string name;
    std::function<void(UnitWindow&)> switchUnit;
};

// The climate window made ready for the heater of another variant, as the catalogue does.
void otherClimate(UnitWindow& window)
{
    auto& sauo = dynamic_cast<TSAUO&>(window);
    window.hide();
    sauo.prepare(21);
    window.show();
    sauo.prepareShown();
}

// Every window whose unit the program talks to, and the climate window switched to another variant.
std::vector<WindowRow> windows()
{
    std::vector<WindowRow> out;
    for (const UnitWindowEntry* unit : talkingUnitWindows())
        out.push_back({unit, unit->name, {}});
    out.push_back({&unitWindow("Heater2110"), "ClimateOtherVariant", otherClimate});
    return out;
}

QStringList shown(const UnitWindow& window)
{
    return shownOn(window.ui.Page);
}

class UnitWindowReadOuts : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<WindowRow>
{
  protected:
    void open()
    {
        ASSERT_NO_FATAL_FAILURE(startSim(SimMode::KLine, shippedScenario(GetParam().unit->scenario)));
        window = GetParam().unit->make();
        window->setReleaseLedger(releases);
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
    ASSERT_TRUE(startAndConnect());
    ASSERT_NO_FATAL_FAILURE(readEveryPage());
    ASSERT_FALSE(shown(*window) == unread) << "the run showed nothing";
    stopDiagnosis();
    if (GetParam().switchUnit) {
        // Another unit of the kind: compared with a window that first shows for it.
        GetParam().switchUnit(*window);
        const std::unique_ptr<UnitWindow> fresh = GetParam().unit->make();
        fresh->setReleaseLedger(releases);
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
    ASSERT_TRUE(startAndConnect());
    ASSERT_TRUE(window->readoutsCurrent());
    window->SpeedButton2Click();
    EXPECT_FALSE(window->readoutsCurrent());
    ASSERT_TRUE(waitFor([this] { return !window->diagnosisRunning(); }));
    EXPECT_FALSE(window->readoutsCurrent());

    ASSERT_TRUE(startAndConnect());
    EXPECT_TRUE(window->readoutsCurrent());
}

INSTANTIATE_TEST_SUITE_P(Windows, UnitWindowReadOuts, ::testing::ValuesIn(windows()),
                         [](const auto& info) { return info.param.name; });

class UnitWindowRestoredLink : public UnitSimFixture<UnitWindow>,
                               public ::testing::WithParamInterface<const UnitWindowEntry*>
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
    const UnitIdentification& r = GetParam()->identification;
    ASSERT_NE(r.answered, nullptr) << "no identification listed";
    std::string scenario = shippedScenario(GetParam()->scenario);
    const size_t at = scenario.find(r.answered);
    ASSERT_NE(at, std::string::npos);
    adapterPath = folder.filePath(QStringLiteral("ttyADAPTER")).toStdString();
    ASSERT_NO_FATAL_FAILURE(plugIn(scenario));
    ASSERT_TRUE(folder.mapPort(1, adapterPath));
    useAdapter(true);
    window = GetParam()->make();
    window->setReleaseLedger(releases);
    window->resize(1024, 700);
    window->chooseLogFile = [] { return QString(); };
    window->show();
    ASSERT_TRUE(startAndConnect());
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

INSTANTIATE_TEST_SUITE_P(Windows, UnitWindowRestoredLink, ::testing::ValuesIn(talkingUnitWindows()),
                         [](const auto& info) { return std::string(info.param->name); });

} // namespace
