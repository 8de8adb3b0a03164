/*
 * Runs the engine window against a simulated unit and checks both what the window shows and which
 * requests reached the unit. The shared helper starts the simulation from a script, opens the
 * window, starts the diagnosis and waits for a first value; the tests then switch pages or press
 * buttons. Answers arrive while the event loop runs, so a change is awaited with a time limit
 * before related cells are read. The last test needs no simulation: it only opens windows from
 * survey captions.
 */
#include "CatalogueEngineSim.h"
#include "answer/DecodeTexts.h"
#include "app/SurveyCaptionCodes.h"
#include "catalogue/EngineUnitNames.h"
#include "decode/EngineTexts.h"
#include "engine/GraphPage.h"
#include "platform/QtText.h"
#include "tests/support/TestTime.h"
#include "widgets/StringGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <set>

namespace {

// Engine captions of the survey that name a unit of this family.
constexpr const char* kSurveyCaptions[] = {
    "M73 EURO3 (АВТЭЛ)", "Bosch 7.9.7 EURO2",  "Bosch 7.9.7 EURO3",
    "Bosch 7.9.7 EURO4", "M73 EURO3 (Итэлма)", "M74K (Итэлма)",
};

// Tab positions in PageControl2; they have to follow the order of the pages in the window.
constexpr int kGraphPage = 1;
constexpr int kPassportPage = 3;
constexpr int kServicePage = 5;

struct M797Sim : CatalogueEngineSim
{
    // The order matters: the simulation must be up before the window opens and the diagnosis
    // starts. The final wait ends when slot 7 no longer reads "---", so a test begins with data
    // present. The ASSERT macros require a void function and, on failure, leave this helper only.
    void startDiagnosis(int code)
    {
        startSim({"m797.txt"});
        open(code);
        ASSERT_NE(ECU, nullptr);
        ECU->SpeedButton1Click();
        ASSERT_TRUE(ECU->diagnosisRunning());
        ASSERT_TRUE(QTest::qWaitFor([] { return value(7) != "---"; }, testtime::kLongMs));
    }
    bool anyStartRoutine() const
    {
        // The first payload byte identifies the service. The empty test comes first because
        // front() on an empty payload is undefined.
        for (const SimRequest& r : sim->requests())
            if (!r.payload.empty() && r.payload.front() == 0x31)
                return true;
        return false;
    }
};

TEST_F(M797Sim, E2ShowsMovingValuesOnTheListAndGraphPages)
{
    startDiagnosis(5);
    EXPECT_EQ(ECU->windowTitle().toStdString(), engineUnitNames(5)->Caption);
    EXPECT_EQ(ECU->paramCount(), 60);

    // List set 0 starts with the engine speed; the launch word is short on the list page.
    EXPECT_TRUE(moves([] { return ECU->ui.StringGrid1->cell(1, 0); }));
    EXPECT_TRUE(QTest::qWaitFor([] { return value(54) == decodetexts::kRussiaShort; }, testtime::kLongMs));
    EXPECT_EQ(value(53), decodetexts::kAlternate);

    // Graph set 0 starts with the engine speed as well; the words are written in full there.
    ECU->ui.PageControl2->setCurrentIndex(kGraphPage);
    EXPECT_TRUE(moves([] { return ECU->Graphs->ui.Parametr[0]->text(); }));
    // Slot 54 had its short text a moment ago, so the full one is awaited; slots 53 and 52 are
    // then read without a further wait.
    EXPECT_TRUE(QTest::qWaitFor([] { return value(54) == enginetexts::kRussia; }, testtime::kLongMs));
    EXPECT_EQ(value(53), decodetexts::kAlternateFull);
    EXPECT_EQ(value(52), "0AF3");
}

TEST_F(M797Sim, AdcGridWaitsForItsFirstAnswer)
{
    startDiagnosis(13);
    EXPECT_EQ(ECU->paramCount(), 69);
    // A moving value proves that answers are arriving, so the "---" below means that the ADC block
    // was not asked for, not that the unit is slow.
    EXPECT_TRUE(moves([] { return QString::fromStdString(value(68)); })); // the cycle air charge
    ASSERT_EQ(ECU->ui.StringGrid2->rowCount(), 11);
    EXPECT_EQ(ECU->ui.StringGrid2->cell(1, 0), QStringLiteral("---"));
    EXPECT_FALSE(requested({0x21, 0x03}));

    // Ticking the box is what triggers the ADC request; until then 0x21 0x03 must not have been
    // sent.
    ECU->ui.CheckBox1->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->ui.StringGrid2->cell(1, 0) != QStringLiteral("---"); },
                                testtime::kLongMs));
    EXPECT_TRUE(ECU->ui.StringGrid2->cell(1, 7) == QStringLiteral("0,000")); // acceleration 0 g
}

TEST_F(M797Sim, ServicePageFillsTheServiceRecords)
{
    startDiagnosis(6);
    ECU->ui.PageControl2->setCurrentIndex(kServicePage);
    // Column 1 holds the values and the second argument is the row. Once row 0 is filled, the
    // other rows are read without waiting.
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->ui.StringGrid10->cell(1, 0) != QStringLiteral("---"); },
                                testtime::kLongMs));
    EXPECT_EQ(ECU->ui.StringGrid10->cell(1, 0), QStringLiteral("XTA21124070123456"));
    EXPECT_EQ(ECU->ui.StringGrid10->cell(1, 4), QStringLiteral("10000,0"));
    EXPECT_EQ(ECU->ui.StringGrid10->cell(1, 5), QStringLiteral("100,00"));
    EXPECT_EQ(ECU->ui.StringGrid10->cell(1, 10), QStringLiteral("1000"));
    EXPECT_TRUE(requested({0x21, 0x05}));
}

TEST_F(M797Sim, LaunchCharacteristicIsWrittenFromThePassportPage)
{
    startDiagnosis(6);
    ECU->ui.PageControl2->setCurrentIndex(kPassportPage);
    ASSERT_TRUE(ECU->ui.Button16->isVisible());

    // Nothing chosen: the user is asked to choose and no routine is started.
    ECU->ui.Button16->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return warnings.contains(t(enginetexts::kChooseLaunch)); },
                                testtime::kLongMs));
    // The command code returns to 0 when nothing is pending. Without this wait the check below
    // could pass merely because a request had not gone out yet.
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->Commands.CommandCode.load() == 0; }, testtime::kLongMs));
    EXPECT_FALSE(anyStartRoutine());

    // "Russia" is written and confirmed.
    ECU->ui.RadioButton1->setChecked(true);
    ECU->ui.Button16->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return warnings.contains(t(decodetexts::kLaunchCurveWritten)); },
                                testtime::kLongMs));
    EXPECT_TRUE(requested({0x31, 0x11, 0x52}));
    // Warnings accumulate during the test, so the failure text has to be absent here; otherwise
    // the wait in the "Europe" step would prove nothing.
    EXPECT_FALSE(warnings.contains(t(decodetexts::kCommandFailed)));

    // "Europe" is refused by the unit.
    ECU->ui.RadioButton2->setChecked(true);
    ECU->ui.Button16->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return warnings.contains(t(decodetexts::kCommandFailed)); },
                                testtime::kLongMs));
    // The third byte carries the choice: 0x45 here, 0x52 for "Russia".
    EXPECT_TRUE(requested({0x31, 0x11, 0x45}));
}

// The list page's actuator shows the state the unit reports, from its first question on.
TEST_F(M797Sim, ActuatorStateFollowsTheUnit)
{
    startDiagnosis(5);
    // The "off" state has to be seen before the click, so that the later "on" is a real change.
    ASSERT_TRUE(QTest::qWaitFor([] { return ECU->ui.Label3->text() == t(decodetexts::kSwitchedOff); },
                                testtime::kLongMs))
        << ECU->ui.Label3->text().toStdString();
    ECU->ui.Button1->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return ECU->ui.Label3->text() == t(decodetexts::kSwitchedOn); },
                                testtime::kLongMs));
    EXPECT_TRUE(requested({0x30, ECU->ActuatorIds[0], 0x06, 0xFF}));
}

TEST_F(M797Sim, SurveyCaptionsOpenTheWindow)
{
    for (const char* caption : kSurveyCaptions) {
        SCOPED_TRACE(caption);
        const int code = SurveyCaptionCodes(SurveyRow::Engine, SurveyRowState{caption});
        ASSERT_TRUE(code == 5 || code == 6 || code == 13 || code == 34) << code;
        if (ECU)
            UnitWindows().close[UnitWindowHooks::ECU]();
        // Reset in every round, so that a true value afterwards comes from this opening and not
        // from the previous caption.
        mainHidden = false;
        open(code);
        ASSERT_NE(ECU, nullptr);
        EXPECT_TRUE(ECU->isVisible());
        EXPECT_TRUE(mainHidden);
        EXPECT_EQ(ECU->windowTitle().toStdString(), engineUnitNames(code)->Caption);
        EXPECT_EQ(ECU->paramCount(), code == 5 ? 60 : 69);
    }
}

} // namespace
