// The settings dialog's search and tuning buttons drive the port search against a simulator in the port list.
#include "app/PortSearchWiring.h"
#include "app/TOptionBox.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/PortSearch.h"
#include "link/TCOMPortFunc.h"
#include "platform/WorkerThread.h"
#include "sim/Simulator.h"
#include "tests/support/SimLink.h"
#include "tests/support/TestTime.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>

namespace {

const QString kElmCom4 = QString::fromUtf8(" Обнаружен адаптер ELM, \n подключенный к COM4");
const QString kFoundCom4 = QString::fromUtf8(" Обнаружен адаптер, \n подключенный к COM4");

// Remembers whether a widget was ever in a state. The search's steps reach the dialog as queued calls,
// and one round of event processing can run its start and its end together, undoing the start before
// the test looks.
class SeenState : public QObject
{
  public:
    SeenState(QWidget* widget, std::function<bool(const QWidget&)> state)
        : widget_(widget), state_(std::move(state))
    {
        widget_->installEventFilter(this);
    }
    bool seen() const { return seen_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::HideToParent || type == QEvent::ShowToParent || type == QEvent::EnabledChange)
            seen_ = seen_ || state_(*widget_);
        return false;
    }

  private:
    QWidget* widget_;
    std::function<bool(const QWidget&)> state_;
    bool seen_ = false;
};

bool hidden(const QWidget& w)
{
    return w.isHidden();
}

bool disabled(const QWidget& w)
{
    return !w.isEnabled();
}

class SearchDialogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkpath("INI");
        Hub().ProgramDir = dir_.path().toStdString() + "/";
        Hub().Options = OptionValues{};
        Hub().UnitType = 0;
        Hub().Events.resetAll();
        COMPortFunc.SetBoxFunction([](std::string_view, std::string_view, std::stop_token) {});
        box_ = std::make_unique<TOptionBox>();
        connectPortSearch(box_.get());
        ui_ = &box_->ui();
        ui_->Edit4->setValue(55);
        ui_->PageControl1->setCurrentWidget(ui_->TabSheet2);
        box_->show();
    }

    void TearDown() override
    {
        box_.reset(); // stops and joins what the dialog started
        COMPortFunc.ClosePort();
        COMPortFunc.SetBoxFunction(nullptr);
        if (sim_)
            sim_->stop();
    }

    // The simulator answers on "COM4"; every other entry names a device that does not exist.
    Simulator& startSim(SimOptions options, std::vector<FaultDef> faults = {})
    {
        options.p2Ms = 5;
        sim_ = std::make_unique<Simulator>(simlink::ownPath(options));
        std::string error;
        EXPECT_TRUE(sim_->addScenarioText("unit 10 engine\n", &error)) << error;
        EXPECT_TRUE(sim_->start(&error)) << error;
        for (const FaultDef& f : faults)
            sim_->setFault(f);
        std::ofstream map(Hub().ProgramDir + "INI/comports.cfg");
        for (int n = 1; n <= 99; ++n)
            map << "COM" << n << "=" << (n == 4 ? sim_->devicePath() : Hub().ProgramDir + "none") << "\n";
        return *sim_;
    }

    // The message box a worker put up, closed after its text was taken.
    QString takeMessage()
    {
        QMessageBox* shown = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible())
                        shown = mb;
                return shown != nullptr;
            },
            testtime::scaled(20000));
        if (!shown)
            return {};
        const QString text = shown->text();
        shown->accept();
        return text;
    }

    QTemporaryDir dir_;
    std::unique_ptr<Simulator> sim_;
    std::unique_ptr<TOptionBox> box_;
    OptionBoxUi* ui_ = nullptr;
};

TEST_F(SearchDialogTest, SearchButtonFindsTheAdapterAndSelectsItsPort)
{
    startSim({});
    ASSERT_EQ(ui_->ComboBox1->currentIndex(), 0);
    const SeenState buttonHidden(ui_->BitBtn3, hidden);
    const SeenState okDisabled(ui_->Button6, disabled);
    ui_->BitBtn3->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonHidden.seen(); }, testtime::kLongMs));
    EXPECT_TRUE(okDisabled.seen());
    EXPECT_EQ(ui_->ProgressBar2->maximum(), 99);

    EXPECT_EQ(takeMessage(), kFoundCom4);
    ASSERT_TRUE(QTest::qWaitFor([] { return !PortSearch::searchRunning(); }, testtime::kLongMs));
    QTest::qWait(0);
    EXPECT_EQ(ui_->ComboBox1->currentIndex(), 4);
    EXPECT_EQ(Live().KLinePortIndex, 4);
    EXPECT_TRUE(ui_->Edit1->isEnabled()); // the list's own handler saw the fixed port
    EXPECT_FALSE(ui_->BitBtn3->isHidden());
    EXPECT_TRUE(ui_->BitBtn3->isEnabled());
    EXPECT_TRUE(ui_->Button6->isEnabled());
    EXPECT_TRUE(ui_->ProgressBar2->isHidden());
    EXPECT_EQ(ui_->ProgressBar2->value(), 4);
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(SearchDialogTest, ElmPanelSearchSelectsTheElm327Port)
{
    SimOptions options;
    options.mode = SimMode::Elm327;
    startSim(options);
    ui_->RadioButton4->setChecked(true);
    const SeenState buttonHidden(ui_->BitBtn6, hidden);
    ui_->BitBtn6->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return buttonHidden.seen(); }, testtime::kLongMs));
    EXPECT_EQ(ui_->ProgressBar4->maximum(), 99);
    EXPECT_EQ(takeMessage(), kElmCom4);
    ASSERT_TRUE(QTest::qWaitFor([] { return !PortSearch::searchRunning(); }, testtime::kLongMs));
    QTest::qWait(0);
    EXPECT_EQ(ui_->ComboBox4->currentIndex(), 4);
    EXPECT_EQ(ui_->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(Live().ElmPortIndex, 4);
    EXPECT_FALSE(ui_->BitBtn6->isHidden());
    EXPECT_TRUE(ui_->ProgressBar4->isHidden());
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(SearchDialogTest, TuningButtonWritesTheTunedLowTime)
{
    SimOptions options;
    options.invisibleBreak = true;
    FaultDef refuse;
    refuse.kind = FaultKind::Negative;
    refuse.count = 2;
    refuse.when = {0x81};
    refuse.value = 0x10;
    startSim(options, {refuse});
    ui_->ComboBox1->setCurrentIndex(4);
    ui_->RadioButton2->setChecked(true);
    ASSERT_TRUE(ui_->BitBtn2->isEnabled());
    ui_->BitBtn2->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PortSearch::tuningRunning(); }, testtime::scaled(20000)));
    // Its steps for the dialog were all queued before it ended; the bar was hidden before they ran.
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(ui_->ProgressBar1->isHidden());
    EXPECT_EQ(ui_->Edit3->text(), "17");
    EXPECT_EQ(Live().TiniL, 17);
    EXPECT_EQ(ui_->ProgressBar1->value(), 2);
    EXPECT_FALSE(ui_->BitBtn2->isHidden());
    EXPECT_TRUE(ui_->Button6->isEnabled());
    EXPECT_FALSE(COMPortFunc.PortOpen());
}

TEST_F(SearchDialogTest, CancelStopsTheSearchWithoutAReport)
{
    FaultDef silent;
    silent.kind = FaultKind::NoEcho;
    silent.count = -1;
    startSim({}, {silent});
    ui_->BitBtn3->click();
    // The search has come to the simulator's port: it holds it open only while it waits for the echo.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sim_->stats().bytesIn > 0; }, testtime::kLongMs));
    ui_->BitBtn1->click();
    EXPECT_FALSE(box_->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([] { return !PortSearch::searchRunning(); }, testtime::kLongMs));
    // Whatever the search handed to the window before it ended has been shown.
    auto shown = std::make_shared<std::atomic<bool>>(false);
    WorkerThread::post([shown] { *shown = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->load(); }, testtime::kLongMs));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible());
    EXPECT_TRUE(Hub().Events.isSet(EventHub::PortSearchDoneEvent));
    EXPECT_EQ(COMPortFunc.PortScanRunning, 0);
    EXPECT_FALSE(COMPortFunc.PortOpen());
    // The port tried when the dialog was cancelled does not stay in the live settings.
    EXPECT_EQ(ui_->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(Live().KLinePortIndex, 0);
}

} // namespace
