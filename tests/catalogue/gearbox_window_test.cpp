/*
 * Runs the real gearbox window, unit 46, next to the engine window and a simulated adapter.
 * Opening 46 fills ECUuni, while engine units go to ECU, and the tests check that the two keep
 * separate titles, pages, parameters and logs. They also follow a diagnosis from start to stop,
 * the saving of logs after a survey, the value-entry dialog, and the editors that change sets and
 * limits. A diagnosis runs on its own thread, so the tests wait for its end before they read its
 * files.
 */
#include "CatalogueEngineSim.h"
#include "RecordingSurveyView.h"

#include "catalogue/CatalogueHooks.h"
#include "catalogue/CatalogueServices.h"
#include "catalogue/SurveyRunner.h"
#include "engine/GraphPage.h"
#include "engine/TNabor.h"
#include "engine/TPredel.h"
#include "frame/FrameTexts.h"
#include "frame/TIMForm.h"
#include "tests/support/TestTime.h"
#include "widgets/StringGrid.h"
#include "widgets/TimeChart.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kCaption = " Диагностика АКПП Jatco";
constexpr const char* kElmOnly = "Диагностика блока возможна только адаптером ELM";

// Captions in which the gearbox window differs from the engine window, by object name.
struct Difference
{
    const char* Name;
    const char* Text;
};
constexpr Difference kDifferences[] = {
    {"StaticText8", "Ось X"}, {"StaticText7", "Ось Y"}, {"Button11", "В&ыкл."},
    {"Button1", "&Вкл."},     {"BitBtn3", "Ввод"},      {"StaticText3", "Выбор параметров:"},
};

// A file that does not exist reads as an empty string, so a test that expects an empty log has to
// check for the file separately. Binary mode keeps line ends as they are on disk.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Labels and buttons share no text() in a common base class, so both types are tried. Another type
// of widget gives an empty string, which matches no expected caption.
QString widgetText(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    return {};
}

struct GearboxWindow : CatalogueEngineSim
{
    std::string path(const char* relative) const { return Hub().ProgramDir + relative; }

    // The adapter kind is kept both in the live state and in the options; both are set so that
    // they cannot disagree.
    void useAdapter(bool kLine)
    {
        Live().KLineAdapter = kLine;
        Hub().Options.AdapterKind = kLine ? akKLine : akElm327;
    }

    // Starts a gearbox diagnosis and waits for its end.
    void diagnose()
    {
        // The click only starts the diagnosis; qWaitFor keeps the event loop running until it
        // ends. A failed ASSERT leaves this helper alone and the calling test goes on.
        ECUuni->SpeedButton1Click();
        ASSERT_TRUE(ECUuni->diagnosisRunning());
        ASSERT_TRUE(QTest::qWaitFor([] { return !ECUuni->diagnosisRunning(); }, testtime::kLongMs));
    }
};

TEST_F(GearboxWindow, SetUpShowsTheWindowWithWhatTheGearboxOffers)
{
    // The callback takes the place of hiding the main window and only notes that it was asked to.
    installCatalogueServices([this] { mainHidden = true; });
    Hub().UnitType = 46;
    Catalogue().setUpUnit();
    ASSERT_NE(ECUuni, nullptr);
    // The gearbox must not create the engine window: it has a pointer and a window of its own.
    EXPECT_EQ(ECU, nullptr);
    EXPECT_NE(IMForm, nullptr);
    TECU& w = *ECUuni;
    EXPECT_TRUE(w.isGearbox());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(mainHidden);
    EXPECT_EQ(w.objectName(), QStringLiteral("ECUuni"));
    EXPECT_EQ(w.windowTitle().toStdString(), kCaption);
    EXPECT_EQ(w.IniFileName.toStdString(), path("INI/jatco.ini"));

    // Pages: no extra parameters, no service records; the trouble codes first.
    for (int page = 0; page < 6; ++page)
        EXPECT_EQ(w.ui.PageControl2->isTabVisible(page), page < 4) << page;
    EXPECT_EQ(w.ui.PageControl2->currentIndex(), 2);

    // The passport page holds the identification grid only.
    EXPECT_FALSE(w.ui.StringGrid4->isHidden());
    ASSERT_EQ(w.ui.StringGrid4->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(w.ui.StringGrid4->cell(1, r), QStringLiteral("---"));
    // isHidden() is asked instead of isVisible(), because these widgets are not on the current
    // page and would count as not visible in any case.
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.ui.StringGrid5, w.ui.StringGrid9, w.ui.Edit1,
                                                           w.ui.Edit5, w.ui.Button3, w.ui.Shape17})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // The trouble-code page offers printing, then the plain reset.
    const std::pair<QPushButton*, bool> errorButtons[] = {{w.ui.Button17, true}, {w.ui.Button2, true},
                                                          {w.ui.Button8, false}, {w.ui.Button12, false},
                                                          {w.ui.Button4, false}, {w.ui.Button15, false}};
    for (const auto& [button, shown] : errorButtons)
        EXPECT_EQ(button->isHidden(), !shown) << button->objectName().toStdString();
    // A layout places its widgets lazily. It is forced here, since the positions compared next
    // could otherwise still be the ones from before.
    w.ui.TabSheet3->layout()->activate();
    EXPECT_LT(w.ui.Button17->y(), w.ui.Button2->y());

    // Both actuator groups are there but disabled.
    for (QWidget* c : std::initializer_list<QWidget*>{w.ui.ComboBox1, w.ui.Button1, w.ui.BitBtn3,
                                                      w.ui.ComboBox6, w.ui.Button14, w.ui.BitBtn4})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    for (const Difference& d : kDifferences) {
        auto* control = w.findChild<QWidget*>(QString::fromLatin1(d.Name));
        ASSERT_NE(control, nullptr) << d.Name;
        EXPECT_EQ(widgetText(control).toStdString(), d.Text) << d.Name;
    }
    // These widgets of the engine window are not merely hidden here; they are never created, so
    // code shared by both windows has to expect them to be missing.
    for (const char* absent : {"StringGrid2", "Label7", "CheckBox1"})
        EXPECT_EQ(w.findChild<QWidget*>(QString::fromLatin1(absent)), nullptr) << absent;
    for (TimeChart* chart : w.Graphs->ui.Graph)
        EXPECT_TRUE(chart->valueGrid());

    // The parameter lists and the plot axes.
    EXPECT_EQ(w.paramCount(), 56);
    EXPECT_EQ(w.ui.CheckParamList->count(), 56);
    EXPECT_EQ(w.ui.ComboBox2->currentIndex(), 3);
    EXPECT_EQ(w.ui.ComboBox3->currentIndex(), 8);
    EXPECT_EQ(w.ui.ComboBox2->currentText().toStdString(), std::string(GearboxWindowProfile().ParamLine[3]));
    // Done before the fixture goes, because the installed service still holds a callback that
    // refers to it.
    TChoiceECUBox::destroyInstance();
    Catalogue() = CatalogueHooks();
}

// The catalogue never closes the gearbox window, and an engine unit chosen meanwhile changes nothing in it.
TEST_F(GearboxWindow, TheTwoWindowsNeverShareState)
{
    open(46);
    ASSERT_NE(ECUuni, nullptr);
    open(9);
    ASSERT_NE(ECU, nullptr);
    EXPECT_NE(ECU, ECUuni);
    EXPECT_TRUE(ECUuni->isVisible());
    // Page 5 tells the windows apart: the engine unit shows it and the gearbox does not, so shared
    // page settings would fail one of the two checks.
    EXPECT_TRUE(ECU->ui.PageControl2->isTabVisible(5));
    EXPECT_FALSE(ECUuni->ui.PageControl2->isTabVisible(5));
    EXPECT_FALSE(ECUuni->ui.StringGrid5->isVisibleTo(ECUuni));
    EXPECT_EQ(ECUuni->windowTitle().toStdString(), kCaption);
    EXPECT_EQ(ECUuni->paramCount(), 56);
    EXPECT_TRUE(ECU->ui.ComboBox1->isEnabled());

    // Opening the gearbox again, now with an engine window present, must not push the gearbox's 56
    // parameters or its pages into that window.
    open(46);
    EXPECT_EQ(ECU->windowTitle().toStdString(), EngineWindowProfile().Caption);
    EXPECT_NE(ECU->paramCount(), 56);
    EXPECT_TRUE(ECU->ui.PageControl2->isTabVisible(5));
}

// An adapter and whether the "only by ELM" message is expected with it: K-Line gives the message,
// ELM327 does not.
struct AdapterCase
{
    bool kLine;
    bool message;
};

// The gearbox diagnosis only opens its log: nothing reaches the line with either adapter.
TEST_F(GearboxWindow, ADiagnosisSendsNothingAndEndsIdle)
{
    for (const AdapterCase c : {AdapterCase{true, true}, AdapterCase{false, false}}) {
        SCOPED_TRACE(c.kLine ? "K-Line" : "ELM327");
        // The second pass replaces the simulator of the first, which has to stop before another
        // one starts.
        if (sim)
            sim->stop();
        startSim({"january51.txt"}, c.kLine ? SimMode::KLine : SimMode::Elm327);
        useAdapter(c.kLine);
        warnings.clear();
        open(46);
        {
            // The inner block closes the stream, so the text is on disk before the diagnosis
            // starts. The old content makes it visible that the log is emptied and not just left
            // alone.
            std::ofstream(path("LOG/jatco.log")) << "from before\n";
        }
        diagnose();
        EXPECT_EQ(sim->stats().frames, 0u);
        EXPECT_EQ(sim->stats().wakeups, 0u);
        EXPECT_EQ(sim->stats().bytesIn, 0u);
        EXPECT_FALSE(COMPortFunc.PortOpen());
        EXPECT_EQ(warnings.contains(QString::fromUtf8(kElmOnly)), c.message);
        // Needed beside the comparison below, which would also pass if the file were missing.
        EXPECT_TRUE(std::filesystem::exists(path("LOG/jatco.log")));
        EXPECT_EQ(readFile(path("LOG/jatco.log")), "");
        // The idle state of the buttons: start is available again and stop is not.
        EXPECT_TRUE(ECUuni->ui.SpeedButton1->isEnabled());
        EXPECT_FALSE(ECUuni->ui.SpeedButton2->isEnabled());
        EXPECT_TRUE(ECUuni->ui.SpeedButton7->isEnabled());
        EXPECT_EQ(Hub().Idle.load(), 1);
    }
}

TEST_F(GearboxWindow, StartsOnlyForTheGearboxAndOnlyOnce)
{
    startSim({"january51.txt"});
    open(46);
    // Set by hand, so that a refused start which still changed the flag would be noticed.
    Hub().Idle = 1;
    Hub().UnitType = 7; // another unit chosen while the gearbox window stays open
    ECUuni->SpeedButton1Click();
    EXPECT_FALSE(ECUuni->diagnosisRunning());
    EXPECT_EQ(Hub().Idle.load(), 1);

    Hub().UnitType = 46;
    ECUuni->SpeedButton1Click();
    ASSERT_TRUE(ECUuni->diagnosisRunning());
    ECUuni->SpeedButton1Click(); // refused: the first diagnosis runs on
    ASSERT_TRUE(QTest::qWaitFor([] { return !ECUuni->diagnosisRunning(); }, testtime::kLongMs));
    // One message for two clicks shows that the second click did not start another run, not even a
    // delayed one.
    EXPECT_EQ(warnings.count(QString::fromUtf8(kElmOnly)), 1);
}

// Stop, Alt+F4 and a close the program asks for all end the diagnosis through its stop request; only the
// program's close then closes the window.
TEST_F(GearboxWindow, StopAndCloseWhileRunningEndTheThread)
{
    startSim({"january51.txt"});
    open(46);
    // Way 0 is the stop button, 1 is Alt+F4 and 2 is close() called by the program.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        ECUuni->show();
        ECUuni->SpeedButton1Click();
        ASSERT_TRUE(ECUuni->diagnosisRunning());
        if (way == 0)
            ECUuni->SpeedButton2Click();
        else if (way == 1)
            QTest::keyClick(ECUuni, Qt::Key_F4, Qt::AltModifier);
        else
            ECUuni->close();
        // Even after close() the window has to stay while the thread runs; the closing takes
        // effect only once the diagnosis has ended.
        EXPECT_TRUE(ECUuni->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([] { return !ECUuni->diagnosisRunning(); }, testtime::kLongMs));
        EXPECT_EQ(ECUuni->isVisible(), way != 2);
        EXPECT_EQ(Hub().Idle.load(), 1);
    }
    EXPECT_EQ(sim->stats().frames, 0u);
}

// After a survey the shared log holds the survey's file: each window still saves its own log, and the
// survey's is left as it was.
TEST_F(GearboxWindow, EachWindowSavesItsOwnLogAfterASurvey)
{
    startSim({"january51.txt"});
    Live().ConnectAttempts = 1;
    auto view = std::make_shared<RecordingSurveyView>();
    ASSERT_EQ(SurveyRunner::start(view, {}), SurveyRunner::Start::Started);
    ASSERT_TRUE(view->waitEnd(30000));
    // The survey's thread is joined before its log is read, so the file is complete and cannot
    // change during the comparison.
    SurveyRunner::stopAndJoin();
    const std::string survey = readFile(path("LOG/define.log"));
    ASSERT_FALSE(survey.empty());

    open(8);
    ASSERT_NE(ECU, nullptr);
    ECU->SpeedButton1Click();
    // Waits for a real value in row 3, so that the diagnosis has exchanged data and its log cannot
    // be empty when it is stopped.
    ASSERT_TRUE(QTest::qWaitFor([] { return value(3) != "---"; }, testtime::kLongMs));
    ECU->SpeedButton2Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !ECU->diagnosisRunning(); }, testtime::kLongMs));
    const std::string engine = readFile(path("LOG/ecu.log"));
    ASSERT_FALSE(engine.empty());

    // A survey run after the diagnosis leaves its own file in the shared log.
    ASSERT_EQ(SurveyRunner::start(view, {}), SurveyRunner::Start::Started);
    ASSERT_TRUE(view->waitEnd(30000));
    SurveyRunner::stopAndJoin();
    const std::string secondSurvey = readFile(path("LOG/define.log"));

    // Takes the place of the file dialog and returns the target path; an empty path means the user
    // cancelled.
    ECU->chooseLogFile = [this] { return home.filePath(QStringLiteral("engine.log")); };
    // The shared log now belongs to the second survey, so the window must copy from its own
    // ecu.log and must not touch define.log.
    ECU->SpeedButton3Click();
    EXPECT_EQ(readFile(path("engine.log")), engine);
    EXPECT_EQ(readFile(path("LOG/ecu.log")), ""); // emptied once the copy was safe
    EXPECT_EQ(readFile(path("LOG/define.log")), secondSurvey);

    open(46);
    {
        std::ofstream(path("LOG/jatco.log")) << "gearbox\n";
    }
    // A cancelled choice must leave the log unchanged and give no "saved" message, which the count
    // at the end confirms.
    ECUuni->chooseLogFile = [] { return QString(); }; // cancelled
    ECUuni->SpeedButton3Click();
    EXPECT_EQ(readFile(path("LOG/jatco.log")), "gearbox\n");
    ECUuni->chooseLogFile = [this] { return home.filePath(QStringLiteral("gearbox.log")); };
    // Alt+S has to do the same as the save button.
    QTest::keyClick(ECUuni, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(readFile(path("gearbox.log")), "gearbox\n");
    EXPECT_EQ(readFile(path("LOG/jatco.log")), "gearbox\n"); // the gearbox keeps its log
    EXPECT_EQ(readFile(path("LOG/define.log")), secondSurvey);
    // Two messages for three attempts: the engine's save and the gearbox's second one.
    EXPECT_EQ(warnings.count(QString::fromUtf8(frametexts::kLogSaved)), 2);
}

// The value-entry dialog opens from the gearbox's list and graph pages by its key, yet stores nothing there.
TEST_F(GearboxWindow, ValueEntryOpensAndStoresNothing)
{
    open(46);
    TECU& w = *ECUuni;
    w.activateWindow();
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        w.ui.PageControl2->setCurrentIndex(page);
        const int actuatorRequest = w.Commands.ActuatorRequest.load();
        bool shown = false;
        bool stayedOpen = false;
        QString typed;
        // The key press below does not return while the dialog is open, so the steps inside it are
        // queued beforehand and run from the dialog's own event loop. They finish before the key
        // press returns, which keeps the captured locals valid.
        QTimer::singleShot(0, [&] {
            shown = IMForm->isVisible();
            QTest::keyClicks(IMForm->ui.Edit1, QStringLiteral("12x"));
            typed = IMForm->ui.Edit1->text();
            IMForm->ui.Button2->click(); // "ОК"
            stayedOpen = IMForm->isVisible();
            // OK leaves the dialog open, so Cancel is what ends it and lets the test go on.
            IMForm->ui.Button1->click(); // "Отмена"
        });
        QTest::keyClick(&w, Qt::Key_F);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(typed, QStringLiteral("12x")); // the key filter serves the engine window only
        // An unchanged request shows that the typed value never reached the actuator commands.
        EXPECT_EQ(w.Commands.ActuatorRequest.load(), actuatorRequest);
        EXPECT_FALSE(IMForm->isVisible());
    }
}

// The editors find every shown window of this design, the engine's first; opened from the gearbox window
// alone they read and write its sets, limits and labels, and its tolerance files round-trip.
TEST_F(GearboxWindow, EditorsWorkOnTheGearboxWindow)
{
    open(46);
    TECU& w = *ECUuni;
    EditedWindows shown = TECU::shownEditedWindows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].State, &w);

    {
        // The block ends the life of the first editor before the second one opens on the same
        // window.
        TNabor sets(shown, &w);
        // Replaced by an empty function, so that no message box waits for an answer.
        sets.showBox = [](const QString&, const QString&) {};
        sets.show();
        EXPECT_EQ(sets.ui.ListBox1->count(), 56);
        // Row 20 of the list is parameter 20. BitBtn6 adds it to the current set, and BitBtn7Click
        // carries the edited sets over to the window.
        sets.ui.ListBox1->setCurrentRow(20);
        sets.ui.BitBtn6->click();
        sets.BitBtn7Click();
    }
    // The length grows from 7 to 8 and the new parameter goes to the end, at position 8. The label
    // text follows the same form, length first and then the numbers: "8,0,1,2,3,4,5,6,20,".
    EXPECT_EQ(w.ListSets[0][0], 8);
    EXPECT_EQ(w.ListSets[0][8], 20);
    EXPECT_TRUE(w.ComboList_label.startsWith(QStringLiteral("8,0,1,2,3,4,5,6,20,")));
    EXPECT_EQ(w.ui.StringGrid1->rowCount(), 8);

    {
        TPredel limits(shown, &w);
        std::vector<QString> boxes;
        limits.showBox = [&](const QString&, const QString& text) { boxes.push_back(text); };
        limits.show();
        ASSERT_EQ(limits.ui.StringGrid1->rowCount(), 56);
        // Column 2, row 4 is the upper limit of parameter 4 for the first condition, as the checks
        // after the block show.
        limits.ui.StringGrid1->setCell(2, 4, QStringLiteral("5000"));
        const QString path = home.filePath(QStringLiteral("gearbox.prd"));
        limits.writeFile(path);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The file begins with the unit code, 46, and its lines end in CR LF whatever the
        // platform.
        EXPECT_TRUE(bytes.startsWith("46\r\n0\r\n"));
        // Overwritten so that the 5000 found after loading can come only from the file.
        limits.ui.StringGrid1->setCell(2, 4, QStringLiteral("1"));
        limits.loadFile(path);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(limits.ui.StringGrid1->cell(2, 4), QStringLiteral("5000"));
        limits.writeFile(path);
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        // Writing the loaded values again must give the same bytes, so nothing is lost or
        // reformatted on the way through a file.
        EXPECT_EQ(again.readAll(), bytes);
        limits.BitBtn7Click();
    }
    // Fields are counted from 0, so section 4 belongs to parameter 4. The limit must arrive both
    // in the label text and in the parsed tolerance; updating only one would leave the window at
    // odds with itself.
    EXPECT_EQ(w.on_max_label.section(u':', 4, 4), QStringLiteral("5000"));
    EXPECT_FLOAT_EQ(w.Tolerance[0][1][4], 5000.0f);

    // With the engine window shown too, the editors take both, the engine's first.
    open(9);
    // Asked for again, because the earlier list was made before the engine window was shown. The
    // engine comes first although the gearbox was opened earlier.
    shown = TECU::shownEditedWindows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].State, ECU);
    EXPECT_EQ(shown[1].State, ECUuni);
}

} // namespace
