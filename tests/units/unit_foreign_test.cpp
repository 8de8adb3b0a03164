// Another unit of the kind answers at the window's address (its scenario first behind the adapter, the
// window's own after it, or put there alone while the link was lost): every unit window says so, by the name
// its identification or its record's length gives, and shows nothing of it: no status bits or values read
// from its records, the read-outs not current. Also on a page whose own requests read no record that names
// the unit, where the start's identification does not name it either.
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/PanelTexts.h"
#include "tests/support/RequestGate.h"
#include "tests/support/ShownReadOuts.h"
#include "tests/support/StepWatch.h"
#include "tests/support/TestTime.h"
#include "tests/support/UnitSimFixture.h"
#include "tests/support/UnitWindowList.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ForeignCase
{
    const UnitWindowEntry* Window;
    ForeignUnit Unit;
    SimMode Mode;
    int Page = 0; // the page on show when the diagnosis starts
};

std::string caseName(const ForeignCase& c)
{
    std::string unit = c.Unit.scenario;
    unit = unit.substr(0, unit.find('.'));
    const std::string page = c.Page == 0 ? std::string() : "_Page" + std::to_string(c.Page);
    return std::string(c.Window->name) + "With_" + unit + page +
           (c.Mode == SimMode::KLine ? "_KLine" : "_Elm327");
}

void PrintTo(const ForeignCase& c, std::ostream* os)
{
    *os << caseName(c);
}

void addCases(std::vector<ForeignCase>& out, const UnitWindowEntry& w, int page)
{
    for (const ForeignUnit& unit : w.foreignUnits)
        for (SimMode mode : {SimMode::KLine, SimMode::Elm327})
            if (mode == SimMode::Elm327 || unit.kLine)
                out.push_back({&w, unit, mode, page});
}

std::vector<ForeignCase> cases()
{
    std::vector<ForeignCase> out;
    for (const UnitWindowEntry& w : unitWindows())
        addCases(out, w, 0);
    return out;
}

// The pages whose passes read no record that names the unit, of the windows whose start requests do not name
// it either (the heaters' identification names no heater, the Kalina Lux's neither unit): a record that does
// is read at the end of such a pass.
std::vector<ForeignCase> unnamingPageCases()
{
    const std::array<std::pair<const char*, int>, 5> pages = {{
        {"Heater2110", 1},
        {"HeaterPriora", 1},
        {"ClimateVisHalla", 1},
        {"KalinaLux", 1},
        {"KalinaLux", 2},
    }};
    std::vector<ForeignCase> out;
    for (const auto& [window, page] : pages)
        addCases(out, unitWindow(window), page);
    return out;
}

// A request that changes something in the unit: trouble codes cleared, a reset, a write, an output or a
// routine. An output's state asked for (30 xx 01) changes nothing, nor do the routines by which the Kalina
// Norma's passes read its inputs and its codes (31 10, 31 11).
bool changesTheUnit(const std::vector<uint8_t>& payload)
{
    static constexpr std::array<uint8_t, 9> kServices = {0x11, 0x14, 0x2E, 0x2F, 0x30,
                                                         0x31, 0x32, 0x3B, 0x3D};
    const bool stateAsked = payload.size() == 3 && payload[0] == 0x30 && payload[2] == 0x01;
    const bool routineRead =
        payload.size() == 2 && payload[0] == 0x31 && (payload[1] == 0x10 || payload[1] == 0x11);
    return !payload.empty() && !stateAsked && !routineRead &&
           std::ranges::find(kServices, payload[0]) != kServices.end();
}

class UnitForeign : public UnitSimFixture<UnitWindow>, public ::testing::WithParamInterface<ForeignCase>
{
  protected:
    void startScenarios()
    {
        SimOptions options;
        options.mode = GetParam().Mode;
        sim = std::make_unique<Simulator>(simlink::ownPath(options));
        std::string error;
        const ForeignUnit& other = GetParam().Unit;
        ASSERT_TRUE(sim->addScenarioText(foreignScenarioText(shippedScenario(other.scenario), other), &error))
            << error;
        ASSERT_TRUE(sim->addScenarioFile(
            std::string(QM_SOURCE_DIR "/sim/scenarios/") + GetParam().Window->scenario, &error))
            << error;
        ASSERT_TRUE(sim->start(&error)) << error;
        if (other.fault) {
            ASSERT_EQ(sim->control(std::string("fault ") + other.fault).rfind("ok", 0), 0u) << other.fault;
        }
        ASSERT_TRUE(folder.mapPort(1, sim->devicePath()));
        useAdapter(GetParam().Mode == SimMode::KLine);
    }

    // held: a window whose polling thread the test can hold at a request.
    void openWindow(RequestGate** held = nullptr)
    {
        window = held ? GetParam().Window->make.held(*held) : GetParam().Window->make();
        window->setReleaseLedger(releases);
        window->resize(1024, 700);
        window->chooseLogFile = [] { return QString(); };
        window->show();
    }

    QStringList shown() const { return shownOn(window->ui.Page); }

    // The window's buttons and lists that take a click now.
    std::vector<QWidget*> enabledControls() const
    {
        std::vector<QWidget*> out;
        for (QWidget* w : window->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) && w->isEnabled())
                out.push_back(w);
        return out;
    }

    // The first time the pages show more than unread: what, beside what the status had said by then.
    void noteFirstShown(const QStringList& unread, const PanelTexts& status, std::string& firstShown) const
    {
        if (firstShown.empty() && shown() != unread)
            firstShown =
                differences(unread, shown()) + "beside [" + status.said.join("] [").toStdString() + "]";
    }
};

class UnitForeignOnPage : public UnitForeign
{
};

} // namespace

TEST_P(UnitForeign, IsSaidAndNothingOfItIsShown)
{
    ASSERT_NO_FATAL_FAILURE(startScenarios());
    ASSERT_NO_FATAL_FAILURE(openWindow());
    const QStringList unread = shown();
    window->SpeedButton1Click();
    const QString said = t(frametexts::kOtherUnit) + QString::fromUtf8(GetParam().Unit.named);
    ASSERT_TRUE(waitFor([&] { return panel(1) == said; })) << panel(1).toStdString();
    // Several more requests to the unit: it stays said, and nothing it answered is on show.
    const size_t requests = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= requests + 6; }));
    QTest::qWait(0);
    EXPECT_EQ(panel(1), said);
    EXPECT_TRUE(window->diagnosisRunning());
    EXPECT_FALSE(window->readoutsCurrent());
    EXPECT_TRUE(shown() == unread) << differences(unread, shown());
}

// Not for a moment: after every step the window took until the other unit was said and several requests
// after, no page showed anything of it, and the status never said data came before it said the other unit.
TEST_P(UnitForeign, NothingOfItIsShownEvenForAMoment)
{
    ASSERT_NO_FATAL_FAILURE(startScenarios());
    ASSERT_NO_FATAL_FAILURE(openWindow());
    const QStringList unread = shown();
    const PanelTexts status(window->ui.StatusBar1, 1);
    std::string firstShown; // what was on show after the first step that showed something of it
    StepWatch watch([&] { noteFirstShown(unread, status, firstShown); });
    window->SpeedButton1Click();
    const QString said = t(frametexts::kOtherUnit) + QString::fromUtf8(GetParam().Unit.named);
    ASSERT_TRUE(waitFor([&] { return status.said.contains(said); })) << panel(1).toStdString();
    const size_t requests = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= requests + 6; }));
    QTest::qWait(0);
    watch.lookNow();
    EXPECT_TRUE(firstShown.empty()) << firstShown;
    const qsizetype received = status.said.indexOf(t(frametexts::kDataReceived));
    EXPECT_TRUE(received < 0 || received > status.said.indexOf(said))
        << status.said.join(" | ").toStdString();
}

// A restored link is a start again: the window's own unit told and shown before the loss, another unit of the
// kind put behind the adapter meanwhile shows nothing either, from the moment the window forgot what the
// first one showed until the other unit was said and several requests after. The window has forgotten once
// it shows nothing that a window never started does not show; from then on what it shows stays as it was. A
// window that leaves a value's cell empty until its record is read, where one never started shows "---",
// keeps such a cell empty as it forgets. Nor does any control that asks the unit take a click from the
// restoration on: those the lost link turned off stay off.
TEST_P(UnitForeign, NothingOfItIsShownAfterARestoredLink)
{
    const std::string path = simlink::ownPath({}).linkPath;
    ASSERT_NO_FATAL_FAILURE(startSim(GetParam().Mode, shippedScenario(GetParam().Window->scenario), path));
    showWindow(GetParam().Window->make());
    const QStringList unread = shown();
    ASSERT_TRUE(startAndConnect());
    const std::vector<QWidget*> ownUnitOn = enabledControls();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([this] { return restoring() && !window->unitConnected(); }, testtime::scaled(20000)))
        << logText();
    std::vector<QPointer<QWidget>> askUnit; // on for the window's own unit, off with the link lost
    for (QWidget* w : ownUnitOn)
        if (!w->isEnabled())
            askUnit.emplace_back(w);
    std::string firstAsked; // the controls that took clicks, beside what the status had said by then

    const PanelTexts status(window->ui.StatusBar1, 1);
    std::optional<QStringList> forgotten; // what the window showed as it forgot the first unit
    std::string firstShown;
    StepWatch watch([&] {
        const QStringList now = shown();
        if (!forgotten && nothingBeside(unread, now))
            forgotten = now;
        else if (forgotten && firstShown.empty() && now != *forgotten)
            firstShown =
                differences(*forgotten, now) + "beside [" + status.said.join("] [").toStdString() + "]";
        for (const QPointer<QWidget>& w : askUnit)
            if (firstAsked.empty() && w && w->isEnabled())
                firstAsked =
                    w->objectName().toStdString() + " beside [" + status.said.join("] [").toStdString() + "]";
    });
    sim->stop();
    const ForeignUnit& other = GetParam().Unit;
    ASSERT_NO_FATAL_FAILURE(startSim(GetParam().Mode, otherUnitAlone(other, shippedScenario), path));
    if (other.fault) {
        ASSERT_EQ(sim->control(std::string("fault ") + other.fault).rfind("ok", 0), 0u) << other.fault;
    }
    const QString said = t(frametexts::kOtherUnit) + QString::fromUtf8(other.named);
    ASSERT_TRUE(waitFor([&] { return status.said.contains(said); }, testtime::scaled(20000)))
        << panel(1).toStdString() << "\n"
        << logText();
    const size_t requests = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= requests + 6; }));
    QTest::qWait(0);
    watch.lookNow();
    EXPECT_TRUE(forgotten) << "what the first unit showed stayed on show:\n" << differences(unread, shown());
    EXPECT_TRUE(firstShown.empty()) << firstShown;
    EXPECT_TRUE(firstAsked.empty()) << "took a click for the other unit: " << firstAsked;
}

// A click given while the start reads the unit waits for the first pass; another unit said by then gets
// nothing of it: the click is dropped, and the user is told it was not done. The start's first read is held
// back, before it goes out, until the clicks are in, so that they come before any answer has told the unit
// (and with nothing on the line, however late they come).
TEST_P(UnitForeign, NoClickOfTheStartReachesIt)
{
    ASSERT_NO_FATAL_FAILURE(startScenarios());
    RequestGate* gate = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWindow(&gate));
    gate->holdWhere(
        [](uint8_t, std::span<const uint8_t> body) {
            return !body.empty() && body[0] != 0x81 && body[0] != 0x82;
        },
        1, RequestGate::At::Due);
    const PanelTexts status(window->ui.StatusBar1, 1);
    const QString said = t(frametexts::kOtherUnit) + QString::fromUtf8(GetParam().Unit.named);
    window->SpeedButton1Click();
    ASSERT_TRUE(waitFor([gate] { return gate->holding(); })) << whatHappened();
    ASSERT_TRUE(waitFor([this] { return window->unitAskable(); })) << whatHappened();
    std::vector<std::string> clicked;
    for (const char* name : GetParam().Window->requestButtons.buttons) {
        QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (control && control->isEnabled()) {
            QTest::mouseClick(control, Qt::LeftButton);
            clicked.emplace_back(name);
        }
    }
    gate->release();
    ASSERT_FALSE(clicked.empty());
    ASSERT_FALSE(status.said.contains(said)) << "said before the clicks";
    ASSERT_TRUE(waitFor([&] { return status.said.contains(said); })) << whatHappened();
    // Said at the top of the first pass, which may come after more of the start's requests.
    EXPECT_TRUE(waitFor([this] { return !warnings.isEmpty(); }))
        << "the clicks were dropped unsaid; clicked:" << ::testing::PrintToString(clicked) << "\n"
        << whatHappened();
    const size_t requests = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= requests + 6; }));
    const std::vector<SimRequest> all = sim->requests();
    EXPECT_TRUE(std::ranges::none_of(all, [](const SimRequest& r) { return changesTheUnit(r.payload); }))
        << "clicked:" << ::testing::PrintToString(clicked) << "\n"
        << whatHappened();
}

INSTANTIATE_TEST_SUITE_P(Units, UnitForeign, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ForeignCase>& info) {
                             return caseName(info.param);
                         });

// On a page whose passes do not read what names the unit, the other unit is said all the same, and nothing it
// answers to the page's requests (its trouble codes, its inputs) is shown, not even for a moment.
TEST_P(UnitForeignOnPage, IsSaidAndNothingOfItIsShown)
{
    ASSERT_NO_FATAL_FAILURE(startScenarios());
    ASSERT_NO_FATAL_FAILURE(openWindow());
    window->ui.PageControl->setCurrentIndex(GetParam().Page);
    const QStringList unread = shown();
    const PanelTexts status(window->ui.StatusBar1, 1);
    std::string firstShown;
    StepWatch watch([&] { noteFirstShown(unread, status, firstShown); });
    window->SpeedButton1Click();
    const QString said = t(frametexts::kOtherUnit) + QString::fromUtf8(GetParam().Unit.named);
    ASSERT_TRUE(waitFor([&] { return status.said.contains(said) || !firstShown.empty(); }))
        << status.said.join(" | ").toStdString();
    const size_t requests = sim->requests().size();
    ASSERT_TRUE(waitFor([&] { return sim->requests().size() >= requests + 6; }));
    QTest::qWait(0);
    watch.lookNow();
    EXPECT_TRUE(firstShown.empty()) << firstShown;
    EXPECT_TRUE(status.said.contains(said)) << status.said.join(" | ").toStdString();
    EXPECT_EQ(panel(1).toStdString(), said.toStdString());
    EXPECT_FALSE(window->readoutsCurrent());
}

INSTANTIATE_TEST_SUITE_P(Units, UnitForeignOnPage, ::testing::ValuesIn(unnamingPageCases()),
                         [](const ::testing::TestParamInfo<ForeignCase>& info) {
                             return caseName(info.param);
                         });
