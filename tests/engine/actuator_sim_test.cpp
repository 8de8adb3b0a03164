#include "EngineSimFixture.h"

#include "answer/DecodeTexts.h"
#include "decode/EngineTexts.h"
#include "frame/FrameTexts.h"
#include "frame/ReleaseTexts.h"
#include "platform/QtText.h"
#include "tests/support/RestoredSession.h"
#include "tests/support/TakesClicks.h"
#include "tests/support/TestTime.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <span>

using Bytes = std::vector<uint8_t>;

namespace {

// The January 5.1 E2 actuator list.
const uint8_t kIds[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x41, 0x42};
constexpr int kFuelPump = 6;   // 0x09
constexpr int kFan = 7;        // 0x0A
constexpr int kIdleValve = 11; // 0x41

// The January 5.1 unit whose outputs remember being switched on until they are switched off or handed
// back, and report that state when asked.
std::string scenario()
{
    std::ifstream in(QM_SOURCE_DIR "/sim/scenarios/january51.txt");
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("30 ", 0) != 0)
            text += line + "\n";
    text += "30 ?? 06 01 -> 70 $1 06 01 +on\n"
            "30 ?? 06 00 -> 70 $1 06 00 -on\n"
            "?on 30 ?? 01 -> 70 $1 01 01\n"
            "30 ?? 01 -> 70 $1 01 00\n"
            "30 ?? 00 -> 70 $1 00 -on\n"
            "30 ?? 07 ?? -> 70 $1 07 $3\n";
    return text;
}

} // namespace

class ActuatorSimTest : public EngineSimFixture
{
  protected:
    void startLive(int page = 0)
    {
        useAdapter(true);
        startSim(SimMode::KLine, scenario());
        ASSERT_NO_FATAL_FAILURE(openAndStart(kIds, "A", page));
        // The start asks the state of the first actuator.
        ASSERT_TRUE(waitFor(
            [this] {
                return !requestsOf({0x30, 0x01, 0x01}).empty();
            },
            testtime::kLongMs))
            << logText();
    }

    // The window with these actuators, named prefix and index, on the page; the diagnosis started and the
    // unit's buttons taking clicks.
    void openAndStart(std::span<const uint8_t> ids, const char* prefix, int page)
    {
        makeWindow();
        for (size_t i = 0; i < ids.size(); ++i) {
            ecu->ActuatorIds[i] = ids[i];
            ecu->ActuatorNames << QString::fromLatin1(prefix) + QString::number(i);
        }
        ecu->show();
        ecu->ui.PageControl2->setCurrentIndex(page);
        ecu->SpeedButton1Click();
        ASSERT_TRUE(ecu->diagnosisRunning());
        ASSERT_TRUE(takesClicks(ecu->ui.Button1)) << logText();
    }

    // The fuel pump chosen and switched on, and the window showing it on.
    void switchFuelPumpOn()
    {
        choose(kFuelPump);
        QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
        ASSERT_TRUE(sent({0x30, 0x09, 0x06, 0x01}));
        ASSERT_TRUE(labelReads(ecu->ui.Label3, decodetexts::kSwitchedOn));
    }

    bool sent(const Bytes& request, int ms = testtime::kLongMs)
    {
        return waitFor([&] { return indexOf(request) >= 0; }, ms);
    }

    int indexOf(const Bytes& request) const
    {
        const auto all = sim->requests();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].payload == request)
                return static_cast<int>(i);
        return -1;
    }

    bool labelReads(QLabel* label, const char* text)
    {
        return waitFor([&] { return label->text() == t(text); }, testtime::kLongMs);
    }

    void choose(int item) { ecu->ui.ComboBox1->setCurrentIndex(item); }

    size_t silentFrom = 0; // the requests before the unit fell silent

    // The requests after the wake-up that restored the link; none before.
    std::vector<SimRequest> restoredSession() const { return ::restoredSession(sim->requests(), silentFrom); }

    // With an actuator driven the unit falls silent until its hand-back went out into the silence: unheard,
    // it goes out once the unit answers again, right after the identification has named the unit it is due
    // to, and once answered never again, not even at the end.
    void handBackAfterALostLink(const Bytes& handBack)
    {
        const auto handBacks = [&](const std::vector<SimRequest>& requests) {
            return std::count_if(requests.begin(), requests.end(),
                                 [&](const SimRequest& r) { return r.payload == handBack; });
        };
        silentFrom = sim->requests().size();
        sim->control("fault noanswer always");
        ASSERT_TRUE(waitFor(
            [&] {
                const std::vector<SimRequest> all = sim->requests();
                return !ecu->unitConnected() &&
                       handBacks({all.begin() + static_cast<std::ptrdiff_t>(silentFrom), all.end()}) > 0;
            },
            testtime::scaled(20000)))
            << logText();
        sim->clearFaults();
        ASSERT_TRUE(waitFor([this] { return restoredSession().size() >= 4; }, testtime::scaled(20000)))
            << logText();
        const std::vector<SimRequest> restored = restoredSession();
        const auto identified = std::find_if(restored.begin(), restored.end(),
                                             [](const SimRequest& r) { return r.payload.front() != 0x1A; });
        EXPECT_NE(identified, restored.begin()) << "nothing identified the unit first\n" << logText();
        ASSERT_NE(identified, restored.end()) << logText();
        EXPECT_EQ(identified->payload, handBack) << logText();
        EXPECT_EQ(handBacks(restored), 1);
        stopDiagnosis();
        EXPECT_EQ(handBacks(restoredSession()), 1) << "an answered hand-back went out again";
        EXPECT_EQ(restoredSession().back().payload, Bytes{0x82});
    }
};

TEST_F(ActuatorSimTest, SwitchOnFromTheListPageSendsTheRequestAndShowsTheReportedState)
{
    startLive();
    choose(kFuelPump);
    ASSERT_TRUE(sent({0x30, 0x09, 0x01}));
    EXPECT_TRUE(labelReads(ecu->ui.Label3, decodetexts::kSwitchedOff));

    sim->clearRecord();
    QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x09, 0x06, 0x01}));
    EXPECT_TRUE(labelReads(ecu->ui.Label3, decodetexts::kSwitchedOn));

    // Asking the state hands the driven output back first; the unit then reports it off.
    sim->clearRecord();
    QTest::mouseClick(ecu->ui.BitBtn7, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x09, 0x01}));
    ASSERT_GE(indexOf({0x30, 0x09, 0x00}), 0);
    EXPECT_LT(indexOf({0x30, 0x09, 0x00}), indexOf({0x30, 0x09, 0x01}));
    EXPECT_TRUE(labelReads(ecu->ui.Label3, decodetexts::kSwitchedOff));

    sim->clearRecord();
    QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x09, 0x06, 0x01}));
    QTest::mouseClick(ecu->ui.Button11, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x09, 0x06, 0x00}));
    EXPECT_TRUE(labelReads(ecu->ui.Label3, decodetexts::kSwitchedOff));
}

TEST_F(ActuatorSimTest, ChoosingAnotherActuatorHandsTheDrivenOneBackThenAsksTheNewOne)
{
    startLive();
    ASSERT_NO_FATAL_FAILURE(switchFuelPumpOn());

    sim->clearRecord();
    choose(kFan);
    ASSERT_TRUE(sent({0x30, 0x0A, 0x01}));
    const auto all = sim->requests();
    const int release = indexOf({0x30, 0x09, 0x00});
    ASSERT_GE(release, 0);
    EXPECT_LT(release, indexOf({0x30, 0x0A, 0x01}));
    EXPECT_EQ(requestsOf({0x30, 0x09, 0x00}).size(), 1u);
    EXPECT_TRUE(labelReads(ecu->ui.Label3, decodetexts::kSwitchedOff));
    EXPECT_EQ(ecu->Commands.ActuatorDriven.load(), 0);
}

TEST_F(ActuatorSimTest, ValueStepsSendTheValueAndStopAtTheByteBounds)
{
    startLive();
    choose(kIdleValve);
    ASSERT_TRUE(sent({0x30, 0x41, 0x01}));
    ASSERT_TRUE(waitFor([this] { return ecu->ui.BitBtn1->isVisible(); }, testtime::kLongMs));

    sim->clearRecord();
    QTest::mouseClick(ecu->ui.BitBtn2, Qt::LeftButton); // already at 0
    ASSERT_TRUE(sent({0x30, 0x41, 0x07, 0x00}));
    QTest::mouseClick(ecu->ui.BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x41, 0x07, 0x01}));
    EXPECT_TRUE(
        waitFor([this] { return ecu->ui.Label3->text() == QStringLiteral("1") + t(decodetexts::kSteps); },
                testtime::kLongMs));

    // The unit reports 255: one more step up stays at 255.
    ecu->Model.with([](EngineData& d) { d.ActuatorValue = 255; });
    sim->clearRecord();
    QTest::mouseClick(ecu->ui.BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x41, 0x07, 0xFF}));
    EXPECT_TRUE(requestsOf({0x30, 0x41, 0x07, 0x00}).empty());
}

TEST_F(ActuatorSimTest, GraphPageDrivesItsOwnActuator)
{
    startLive(1);
    ecu->ui.ComboBox6->setCurrentIndex(kFan);
    ASSERT_TRUE(sent({0x30, 0x0A, 0x01}));
    QTest::mouseClick(ecu->ui.Button14, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x0A, 0x06, 0x01}));
    EXPECT_TRUE(labelReads(ecu->ui.Label4, decodetexts::kSwitchedOn));
    EXPECT_EQ(ecu->Commands.PreviousActuatorG.load(), 0x0A);
    EXPECT_EQ(ecu->Commands.PreviousActuator.load(), 0);
}

TEST_F(ActuatorSimTest, LeavingTheLivePagesHandsBackAndAnActionWaitsForThem)
{
    startLive();
    ASSERT_NO_FATAL_FAILURE(switchFuelPumpOn());

    // The trouble-code page: the output goes back to the unit.
    sim->clearRecord();
    ecu->ui.PageControl2->setCurrentIndex(2);
    ASSERT_TRUE(sent({0x30, 0x09, 0x00}));

    // An action left while the page shows no actuator waits for the list page.
    ecu->Button1Click();
    sim->clearRecord();
    ASSERT_TRUE(waitFor(
        [this] {
            return requestsOf({0x18, 0x00, 0xFF, 0x00}).size() >= 3;
        },
        testtime::kLongMs));
    EXPECT_TRUE(requestsOf({0x30, 0x09, 0x06, 0x01}).empty());
    ecu->ui.PageControl2->setCurrentIndex(0);
    ASSERT_TRUE(sent({0x30, 0x09, 0x06, 0x01}));
}

TEST_F(ActuatorSimTest, EndOfDiagnosisHandsADrivenActuatorBackBeforeStopCommunication)
{
    startLive();
    ASSERT_NO_FATAL_FAILURE(switchFuelPumpOn());

    sim->clearRecord();
    stopDiagnosis();
    ASSERT_FALSE(ecu->diagnosisRunning());
    const auto after = sim->requests();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2].payload, (Bytes{0x30, 0x09, 0x00}));
    EXPECT_EQ(after.back().payload, Bytes{0x82});
}

// The hand-back at the end is answered: the state left on the page is the unit's answer, not the switching
// on.
class HandBackAtTheEndTest : public ActuatorSimTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(HandBackAtTheEndTest, ShowsTheActuatorBackInTheUnitsHands)
{
    const int page = GetParam();
    startLive(page);
    QLabel* const state = page == 0 ? ecu->ui.Label3 : ecu->ui.Label4;
    (page == 0 ? ecu->ui.ComboBox1 : ecu->ui.ComboBox6)->setCurrentIndex(kFuelPump);
    ASSERT_TRUE(sent({0x30, 0x09, 0x01}));
    QTest::mouseClick(page == 0 ? ecu->ui.Button1 : ecu->ui.Button14, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x09, 0x06, 0x01}));
    ASSERT_TRUE(labelReads(state, decodetexts::kSwitchedOn));

    stopDiagnosis();
    ASSERT_FALSE(ecu->diagnosisRunning());
    ASSERT_GE(indexOf({0x30, 0x09, 0x00}), 0);
    EXPECT_TRUE(labelReads(state, enginetexts::kHandBack)) << state->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ListAndGraphPage, HandBackAtTheEndTest, ::testing::Values(0, 1));

TEST_F(ActuatorSimTest, HandBackCutByASilentUnitGoesOutOnceTheUnitIsIdentifiedAgain)
{
    startLive();
    ASSERT_NO_FATAL_FAILURE(switchFuelPumpOn());
    handBackAfterALostLink({0x30, 0x09, 0x00});
}

// "Включить" and Esc within one pass: the switching on still goes out before StopCommunication, and is handed
// back before it too.
TEST_F(ActuatorSimTest, SwitchOnClickedJustBeforeEscGoesOutFirst)
{
    startLive();
    choose(kFuelPump);
    ASSERT_TRUE(sent({0x30, 0x09, 0x01}));
    sim->clearRecord();
    QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
    QTest::keyClick(ecu.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    const int on = indexOf({0x30, 0x09, 0x06, 0x01});
    const int stop = indexOf({0x82});
    ASSERT_GE(on, 0) << "the switching on was not sent";
    ASSERT_GE(stop, 0);
    EXPECT_LT(on, stop);
    EXPECT_LT(indexOf({0x30, 0x09, 0x00}), stop);
    EXPECT_GT(indexOf({0x30, 0x09, 0x00}), on);
}

TEST_F(ActuatorSimTest, NothingDrivenNothingHandedBackAtTheEnd)
{
    startLive();
    sim->clearRecord();
    stopDiagnosis();
    for (const SimRequest& r : sim->requests())
        EXPECT_FALSE(r.payload.size() == 3 && r.payload[0] == 0x30 && r.payload[2] == 0x00) << hex(r.payload);
}

// The user stops while the link is lost with an actuator driven, its hand-back gone out unheard into the
// silence: it goes out once more at the stop, the window says the actuator may still be on, and the next
// start of the unit hands it back first once the identification has told the unit is the same, before
// anything is polled. With either adapter.
class ActuatorLeftOnSimTest : public ActuatorSimTest, public ::testing::WithParamInterface<SimMode>
{
  protected:
    std::vector<SimRequest> since(size_t from) const
    {
        std::vector<SimRequest> all = sim->requests();
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())));
        std::erase_if(
            all, [](const SimRequest& r) { return r.payload == Bytes{0x81} || r.payload == Bytes{0x82}; });
        return all;
    }

    static size_t countIn(const std::vector<SimRequest>& requests, const Bytes& payload)
    {
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(),
                                                 [&](const SimRequest& r) { return r.payload == payload; }));
    }
};

TEST_P(ActuatorLeftOnSimTest, HandBackUnheardAtTheStopGoesOutAfterTheNextIdentification)
{
    const Bytes handBack{0x30, 0x09, 0x00};
    useAdapter(GetParam() == SimMode::KLine);
    startSim(GetParam(), scenario());
    ASSERT_NO_FATAL_FAILURE(openAndStart(kIds, "A", 0));
    ASSERT_TRUE(waitFor(
        [this] {
            return !requestsOf({0x30, 0x01, 0x01}).empty();
        },
        testtime::kLongMs))
        << logText();
    ASSERT_NO_FATAL_FAILURE(switchFuelPumpOn());

    silentFrom = sim->requests().size();
    sim->control("fault noanswer always");
    ASSERT_TRUE(waitFor([&] { return !ecu->unitConnected() && countIn(since(silentFrom), handBack) > 0; },
                        testtime::scaled(20000)))
        << logText();
    const size_t stopFrom = sim->requests().size();
    QTest::keyClick(ecu.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_GT(countIn(since(stopFrom), handBack), 0u) << "nothing went out at the stop";
    EXPECT_EQ(warnings.count(t(releasetexts::kOutputMayBeOn)), 1) << warnings.join(u'|').toStdString();
    EXPECT_EQ(panel(1), t(releasetexts::kOutputMayBeOn)) << "the warning did not stay";

    sim->clearFaults();
    const size_t startFrom = sim->requests().size();
    ecu->SpeedButton1Click();
    ASSERT_TRUE(waitFor([&] { return since(startFrom).size() >= 4; }, testtime::kLongMs)) << logText();
    const std::vector<SimRequest> started = since(startFrom);
    EXPECT_EQ(started[0].payload, (Bytes{0x1A, 0x80})) << logText();
    EXPECT_EQ(started[1].payload, handBack) << logText();
    stopDiagnosis();
    EXPECT_EQ(countIn(since(startFrom), handBack), 1u) << "a hand-back taken went out again";
    EXPECT_EQ(warnings.count(t(releasetexts::kOutputMayBeOn)), 1);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, ActuatorLeftOnSimTest,
                         ::testing::Values(SimMode::KLine, SimMode::Elm327),
                         [](const ::testing::TestParamInfo<SimMode>& info) {
                             return std::string(info.param == SimMode::KLine ? "KLine" : "Elm327");
                         });

// The Bosch MP7.0 units switch their actuators with test routines.
class ActuatorRoutineSimTest : public ActuatorSimTest
{
  protected:
    static constexpr uint8_t kMp7Ids[] = {0x70, 0x17, 0x35, 0x16, 0x34, 0x01,
                                          0x21, 0x03, 0x46, 0x06, 0x23, 0x31};

    void startMp7(int page)
    {
        useAdapter(true);
        startSim(SimMode::KLine, "unit 11 mp7\n"
                                 "83 03 00 50 01 14 00 -> C3 03\n"
                                 "1A 80 -> 5A 80 \"MP7\"/5\n"
                                 "21 01 -> 61 01 00 00 00 00 00 00 00 00 00 00\n"
                                 "31 10 ?? ?? ?? -> 71 $2\n"
                                 "32 10 ?? ?? ?? -> 72 $2\n"
                                 "30 ?? 01 -> 70 $1 01 00\n"
                                 "30 ?? 07 ?? -> 70 $1 07 $3\n");
        Hub().UnitType = 3;
        ASSERT_NO_FATAL_FAILURE(openAndStart(kMp7Ids, "M", page));
        ASSERT_TRUE(sent({0x30, 0x70, 0x01}, 10000)) << logText();
        for (const SimRequest& r : sim->requests())
            ASSERT_EQ(r.unit, 0x11);
    }
};

TEST_F(ActuatorRoutineSimTest, StartedInjectorIsStoppedByNameWhenAnotherActuatorIsChosen)
{
    startMp7(0);
    choose(1); // injector 1
    QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x31, 0x10, 0x17, 0x50, 0x0A}));

    sim->clearRecord();
    choose(7); // fuel pump relay
    ASSERT_TRUE(sent({0x30, 0x03, 0x01}));
    const int stop = indexOf({0x32, 0x10, 0x17, 0x50, 0x0A});
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, indexOf({0x30, 0x03, 0x01}));

    QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x31, 0x10, 0x03, 0xFF, 0xFF}));
}

TEST_F(ActuatorRoutineSimTest, RoutineStopCutByASilentUnitGoesOutOnceTheUnitIsIdentifiedAgain)
{
    startMp7(0);
    choose(1); // injector 1
    QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
    ASSERT_TRUE(sent({0x31, 0x10, 0x17, 0x50, 0x0A}));
    handBackAfterALostLink({0x32, 0x10, 0x17, 0x50, 0x0A});
}

TEST_F(ActuatorRoutineSimTest, GraphPageStopNamesTheGraphPageActuatorAndIdleValveHasNoRoutine)
{
    startMp7(1);
    ecu->ui.ComboBox6->setCurrentIndex(5); // ignition 1 and 4
    ASSERT_TRUE(sent({0x30, 0x01, 0x01}));
    QTest::mouseClick(ecu->ui.Button13, Qt::LeftButton);
    ASSERT_TRUE(sent({0x32, 0x10, 0x01, 0x0A, 0x05}));

    // The idle valve: switching sends nothing, a value goes as input-output control.
    sim->clearRecord();
    ecu->ui.ComboBox6->setCurrentIndex(0);
    ASSERT_TRUE(sent({0x30, 0x70, 0x01}));
    ecu->Button14Click();
    QTest::mouseClick(ecu->ui.BitBtn6, Qt::LeftButton);
    ASSERT_TRUE(sent({0x30, 0x70, 0x07, 0x01}));
    for (const SimRequest& r : sim->requests())
        EXPECT_NE(r.payload.front(), 0x31) << hex(r.payload);
}
