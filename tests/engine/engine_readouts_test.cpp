// The engine window's start shows nothing of an earlier run, also when it fails, until this run reads it;
// a restored link reads the identification again, as the unit there may be another one.
#include "EngineSimFixture.h"

#include "answer/DecodeTexts.h"
#include "frame/FrameTexts.h"
#include "platform/QtText.h"
#include "tests/support/ShownReadOuts.h"
#include "tests/support/TakesClicks.h"
#include "tests/support/TestTime.h"
#include "widgets/XYPlot.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The January 5.1 E2 actuators; the fuel pump is the seventh.
const uint8_t kIds[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x41, 0x42};
constexpr int kFuelPump = 6;

std::string januaryScenario()
{
    std::ifstream in(QM_SOURCE_DIR "/sim/scenarios/january51.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

class EngineReadOuts : public EngineSimFixture
{
  protected:
    std::string adapterPath;

    // The simulator behind a fixed path, as an adapter that keeps its device name when plugged in again.
    void plugIn(const std::string& scenario)
    {
        sim = simlink::adapterAt(adapterPath, scenario);
        ASSERT_TRUE(sim);
    }

    void open()
    {
        useAdapter(true);
        adapterPath = home.filePath(QStringLiteral("ttyADAPTER")).toStdString();
        ASSERT_NO_FATAL_FAILURE(plugIn(januaryScenario()));
        std::ofstream(Hub().ProgramDir + "INI/comports.cfg") << "COM1=" << adapterPath << "\n";
        makeWindow();
        for (size_t i = 0; i < std::size(kIds); ++i) {
            ecu->ActuatorIds[i] = kIds[i];
            ecu->ActuatorNames << QStringLiteral("A%1").arg(i);
        }
        ecu->show();
    }

    QStringList shown() const
    {
        std::vector<QWidget*> pages;
        for (int p = 0; p < ecu->ui.PageControl2->count(); ++p)
            pages.push_back(ecu->ui.PageControl2->widget(p));
        return shownOn(pages);
    }

    void startAndRead()
    {
        ecu->SpeedButton1Click();
        ASSERT_TRUE(ecu->diagnosisRunning());
        ASSERT_TRUE(waitFor([this] { return valueText(9) != "---"; }, testtime::kLongMs)) << logText();
    }
};

TEST_F(EngineReadOuts, AStartShowsNothingOfTheEarlierRunAlsoWhenItFails)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const QStringList unread = shown();
    ASSERT_NO_FATAL_FAILURE(startAndRead());
    // The list page's plot of one value against another has its points of this run.
    ASSERT_TRUE(waitFor([this] { return ecu->ui.Chart1->count() > 0; }, testtime::kLongMs));
    // An actuator switched on, then released by the stop: the label keeps the last state reported.
    ecu->ui.ComboBox1->setCurrentIndex(kFuelPump);
    ASSERT_TRUE(takesClicks(ecu->ui.Button1));
    QTest::mouseClick(ecu->ui.Button1, Qt::LeftButton);
    // The unit confirms the switch-on, then its read-back says off: a window that shows its answers late
    // shows the read-back's state at once, without the switch-on's in between.
    const QStringList reported = {t(decodetexts::kSwitchedOn), t(decodetexts::kSwitchedOff)};
    ASSERT_TRUE(waitFor([&] { return reported.contains(ecu->ui.Label3->text()); }, testtime::kLongMs))
        << logText();
    stopDiagnosis();
    ASSERT_FALSE(requestsOf({0x30, 0x09, 0x00}).empty()) << logText();
    ecu->ui.ComboBox1->setCurrentIndex(0);

    sim->stop(); // the adapter is gone: the start fails
    ecu->SpeedButton1Click();
    EXPECT_TRUE(shown() == unread) << differences(unread, shown());
    EXPECT_EQ(ecu->ui.Chart1->count(), 0);
    ASSERT_TRUE(waitFor([this] { return !ecu->diagnosisRunning(); }, testtime::kLongMs));
    EXPECT_TRUE(shown() == unread) << differences(unread, shown());
}

TEST_F(EngineReadOuts, ARestoredLinkReadsTheIdentificationAgain)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(startAndRead());

    sim->stop();
    sim.reset();
    ASSERT_TRUE(waitFor(
        [this] { return panel(1) == t(frametexts::kLinkLostRestoring) && ecu->ProgressBar->isVisible(); },
        testtime::scaled(20000)))
        << logText();
    ASSERT_NO_FATAL_FAILURE(plugIn(januaryScenario()));
    ASSERT_TRUE(waitFor([this] { return logText().find(frametexts::kLogLinkRestored) != std::string::npos; },
                        testtime::scaled(20000)))
        << logText();
    // The unit found again is asked what it is before the live records go on.
    EXPECT_TRUE(waitFor(
        [this] {
            return !requestsOf({0x1A, 0x80}).empty();
        },
        testtime::kLongMs))
        << logText();
}
