#include "tools/ScreenshotTour.h"
#include "frame/FrameTexts.h"
#include "tools/EngineTourSteps.h"

#include "app/TAdaptSelect.h"
#include "app/TMainForm.h"
#include "app/TWarning.h"
#include "catalogue/TChoiceECUBox.h"
#include "engine/TECU.h"
#include "frame/TIMForm.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TUnitCode.h"
#include "units/body/climate/ClimateTexts.h"
#include "units/body/climate/TSAUO.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/EPNormaTexts.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/BusoFormTexts.h"
#include "units/body/wiper_light/TBUSO.h"
#include "units/chassis/abs/AbsProcedureTexts.h"
#include "units/chassis/abs/AbsTexts.h"
#include "units/chassis/abs/TABS.h"
#include "units/chassis/power_steering/EMURFormTexts.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "units/security/acu3/PBFormTexts.h"
#include "units/security/acu3/TPBForm.h"
#include "units/security/aps/ApsTexts.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"
#include "units/security/takata/TPBTakataForm.h"
#include "widgets/DoorModulePicture.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/StringGrid.h"
#include "widgets/TimeChart.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

constexpr int kPollMs = 100;
// A step gives up after this long; the tour's ticks stopping this long means the program itself hangs.
constexpr int kStepTimeoutMs = 60000;
constexpr int kHangMs = 30000;

// Engine window pages by tab index.
constexpr int kListPage = 0;
constexpr int kGraphPage = 1;
constexpr int kErrorsPage = 2;
constexpr int kPassportPage = 3;

} // namespace

ScreenshotTour::ScreenshotTour(TMainForm& mainForm, Options options)
    : mainForm_(mainForm), options_(std::move(options))
{
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &ScreenshotTour::tick);
    buildSteps();
}

ScreenshotTour::~ScreenshotTour()
{
    watchdog_.request_stop();
}

// Started before the main window is shown: its timer then also runs in the adapter question's loop.
void ScreenshotTour::start()
{
    QDir().mkpath(options_.Folder);
    stepStarted_ = QDateTime::currentMSecsSinceEpoch();
    enterStep(0);
    lastTick_ = stepStarted_;
    poll_.start();
    watchdog_ = std::jthread([this](std::stop_token stop) { watch(stop); });
}

// The ticks stop only when the GUI thread is blocked outside any event loop: the program hangs, and no step
// time-out can fire. The watchdog then names the step and ends the run.
void ScreenshotTour::watch(std::stop_token stop)
{
    std::mutex m;
    std::condition_variable_any wake;
    std::unique_lock lock(m);
    while (!wake.wait_for(lock, stop, std::chrono::milliseconds(kPollMs), [] { return false; }) &&
           !stop.stop_requested()) {
        if (QDateTime::currentMSecsSinceEpoch() - lastTick_.load() <= kHangMs)
            continue;
        const std::lock_guard named(stepLock_);
        std::fprintf(stderr, "screenshots: the program stopped answering (no event for %d s) during \"%s\"\n",
                     kHangMs / 1000, stepName_.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

void ScreenshotTour::enterStep(size_t index)
{
    const std::lock_guard named(stepLock_);
    stepName_ = index < steps_.size() ? steps_[index].What.toStdString() : std::string("end");
}

void ScreenshotTour::buildSteps()
{
    addWait("main window", [this] { return mainForm_.isVisible(); });
    // With a settings file the first showing asks for the adapter: the one the file names is kept.
    add("adapter question", [] {
        if (AdaptSelect)
            AdaptSelect->Button1Click();
    });
    addPause(1000);
    add("main window", [this] { save(&mainForm_, "main-window"); });
    if (options_.Smallest) {
        addModal("settings", [this] { mainForm_.SpeedButton3Click(); });
        addModal("about", [this] { mainForm_.SpeedButton4Click(); });
        addModal("research", [this] { mainForm_.SpeedButton5Click(); });
        addModal("adapter", [this] { TAdaptSelect::ask(&mainForm_); });
    }
    // The catalogue is modal: it opens from the event loop, and the tour goes on inside its own loop.
    add("catalogue", [this] { QTimer::singleShot(0, mainForm_.ui().SpeedButton2, &QToolButton::click); });
    addWait("catalogue", [] { return ChoiceECUBox && ChoiceECUBox->isVisible(); });
    addPause(1000);
    add("catalogue", [this] {
        if (!selectCatalogueUnit(ucJanuary51E2))
            ++failures_;
        save(ChoiceECUBox, "catalogue");
        ChoiceECUBox->TreeView1DblClick();
    });
    // A settings file may have the automatic start off: the tour then starts the diagnosis itself.
    addWait("engine window", [] { return ECU && ECU->isVisible(); });
    add("engine window", [] {
        if (!ECU->diagnosisRunning())
            ECU->SpeedButton1Click();
    });
    addWait("live data", engineReceiving);
    addEnginePages([] { return ECU; },
                   {{kListPage, "engine-list"},
                    {kGraphPage, "engine-graphs"},
                    {kErrorsPage, "engine-errors"},
                    {kPassportPage, "engine-passport"}},
                   options_.LiveMs);
    if (options_.Smallest)
        buildCheckSteps();
    addAirbagUnit();
    addKalinaNorma();
    addKalinaLux();
    addPrioraElectropackage();
    addClimateUnit();
    addWiperUnit();
    addMandoUnit();
    addEmurUnit();
    addAbsUnit();
    addTakataUnit();
    addAps61Unit();
    // exit, not quit: quit first asks every window to close, and the engine window only stops its diagnosis.
    add("end", [] { QCoreApplication::exit(0); });
}

// The engine diagnosis ends; the Autoliv ACU3 airbag unit shows its status, the APS-6 immobilizer its
// identification, state and trouble codes.
void ScreenshotTour::addAirbagUnit()
{
    add("airbag unit", [] { ECU->SpeedButton2Click(); });
    addWait("engine stopped", [] { return !ECU->diagnosisRunning(); });
    addUnit(
        "acu3", ucPbAcu3, [] { return PBForm; },
        [] { return PBForm->StringGrid4->cell(1, 16) != QString::fromUtf8(pbformtexts::kNoValue); });
    addUnit(
        "aps6", ucAps6, [] { return APS6; },
        [] {
            return APS6->StringGrid2->cell(0, 0).startsWith(u' ') &&
                   APS6->Label1->text() != QString::fromUtf8(apstexts::kNoValue);
        });
}

// The APS-6.1 immobilizer with its door module answers at the APS-6's address: its car is on COM2.
void ScreenshotTour::addAps61Unit()
{
    add("aps61", [] { Live().KLinePortIndex = 2; });
    addUnit(
        "aps61", ucAps61, [] { return APS61; },
        [] {
            return APS61->StringGrid2->cell(0, 0).startsWith(u'S') &&
                   APS61->StringGrid1->cell(1, 13) != QString::fromUtf8(apstexts::kNoValue);
        });
}

// A unit chosen as the catalogue chooses it: its diagnosis runs on the page given until its data shows, the
// window is saved, and the diagnosis ends.
void ScreenshotTour::addUnit(const QString& file, int code, std::function<UnitWindow*()> window,
                             std::function<bool()> shown, int page)
{
    addSetUp(file + " window", code, [window]() -> QWidget* { return window(); });
    // Its records are the ones the picture waits for (a window keeps its last page).
    add(file, [window, page] {
        window()->ui.PageControl->setCurrentIndex(page);
        window()->SpeedButton1Click();
    });
    addWait(file + " data", [window, shown] {
        return window()->ui.StatusBar1->panelText(1) == QString::fromUtf8(frametexts::kDataReceived) &&
               shown();
    });
    addPause(options_.LiveMs / 2);
    add(file, [this, window, file] { save(window(), file); });
    add(file, [window] { window()->SpeedButton2Click(); });
    addWait(file + " stopped", [window] { return !window()->diagnosisRunning(); });
}

// The Kalina Norma electropackage is chosen as the catalogue chooses it, and its window shows the
// controller's values.
void ScreenshotTour::addKalinaNorma()
{
    addUnit(
        "kalina-norma", ucEpKalinaNorma, [] { return EPNormaForm; },
        [] {
            const QString first = EPNormaForm->StringGrid4->cell(1, 0);
            return !first.isEmpty() && first != QString::fromUtf8(epnormatexts::kNoValue);
        });
}

// The Kalina Lux electropackage shares its addresses with the immobilizer and the Kalina Norma unit, so its
// car is simulated on COM3 (COM2 has the APS-6.1's). Its window shows the door module with its keys lit, the
// door-module option switched on by a click on the lock, and the configuration read.
void ScreenshotTour::addKalinaLux()
{
    constexpr int kLuxPort = 3;
    add("kalina-lux port", [] { Live().KLinePortIndex = kLuxPort; });
    addSetUp("kalina-lux window", ucEpKalinaLux, [] { return EPLux; });
    add("kalina-lux", [] {
        EPLux->ui.PageControl->setCurrentIndex(1);
        EPLux->SpeedButton1Click();
    });
    addWait("kalina-lux data", [] {
        const QWidget* key = EPLux->Panel1->indicator(QStringLiteral("key"));
        return EPLux->ui.StatusBar1->panelText(1) == QString::fromUtf8(frametexts::kDataReceived) &&
               key->isVisibleTo(EPLux->Panel1) && EPLux->BitBtn1->isEnabled() &&
               EPLux->StringGrid2->cell(1, 16) != QStringLiteral("---");
    });
    add("kalina-lux lock", [] { EPLux->mdv1Click(); });
    addWait("kalina-lux lock",
            [] { return EPLux->Panel1->indicator(QStringLiteral("block"))->isVisibleTo(EPLux->Panel1); });
    addPause(options_.LiveMs / 2);
    add("kalina-lux", [this] { save(EPLux, "kalina-lux"); });
    add("kalina-lux", [] { EPLux->SpeedButton2Click(); });
    addWait("kalina-lux stopped", [] { return !EPLux->diagnosisRunning(); });
    add("kalina-lux port", [] { Live().KLinePortIndex = 0; });
}

// The Priora electropackage shows its inputs and outputs on the car picture, with the configuration read into
// its editor.
void ScreenshotTour::addPrioraElectropackage()
{
    constexpr int kPicturePage = 1;
    addUnit(
        "priora-ep", ucEpPriora, [] { return EPPriora; },
        [] { return EPPriora->BitBtn1->isEnabled() && !EPPriora->StringGrid2->cell(1, 0).isEmpty(); },
        kPicturePage);
}

// The Panasonic climate unit is chosen next, and its window shows the unit's status and passport with one
// actuator driven and the calibration read.
void ScreenshotTour::addClimateUnit()
{
    addSetUp("climate window", ucClimatePanasonicPriora, [] { return SAUO; });
    // The status page: the window keeps the page it was left at, and only this page reads the status.
    add("climate unit", [] {
        SAUO->ui.PageControl->setCurrentIndex(0);
        SAUO->SpeedButton1Click();
        SAUO->ComboBox6->setCurrentIndex(4);
        SAUO->CheckBox1->setChecked(true);
        SAUO->CheckBox2->setChecked(true);
        SAUO->Button3Click();
    });
    addWait("climate data", [] {
        const QString none = QString::fromUtf8(climatetexts::kNoValue);
        return SAUO->ui.StatusBar1->panelText(1) == QString::fromUtf8(frametexts::kDataReceived) &&
               SAUO->StringGrid4->cell(1, 28) != none && SAUO->Label3->text() != none &&
               SAUO->StringGrid2->cell(1, 2) != none && SAUO->Edit2->text() != QStringLiteral("0");
    });
    addPause(options_.LiveMs / 2);
    add("climate", [this] { save(SAUO, "climate"); });
    add("climate unit", [] { SAUO->SpeedButton2Click(); });
    addWait("climate stopped", [] { return !SAUO->diagnosisRunning(); });
}

// The Priora wiper and light unit: its window shows the unit's status and identification.
void ScreenshotTour::addWiperUnit()
{
    addUnit(
        "buso", ucBusoPriora, [] { return BUSO; },
        [] {
            const QString none = QString::fromUtf8(busoformtexts::kNoValue);
            return BUSO->StringGrid4->cell(1, 13) != none && BUSO->StringGrid2->cell(1, 0) != none;
        });
}

// The Mando power-steering unit is chosen next, and its window shows the live charts once they have moved
// a while.
void ScreenshotTour::addMandoUnit()
{
    addUnit(
        "mando", ucEmurMando, [] { return EMUR2Form; },
        [] {
            return EMUR2Form->charts.Graph[0]->model().pointCount() > 20 &&
                   !EMUR2Form->Identification[3]->text().isEmpty();
        });
}

// The three-maker power-steering unit: its window shows the charts of its record layout, the read-outs and
// the mode lamps.
void ScreenshotTour::addEmurUnit()
{
    addUnit(
        "emur", ucEmur, [] { return EMURForm; },
        [] {
            return EMURForm->charts.Graph[0]->model().pointCount() > 20 &&
                   EMURForm->StringGrid4->cell(1, 0) != QString::fromUtf8(emurformtexts::kNoValue);
        });
}

// The ABS 8.1 shows its wheel speeds, status, passport, coding data and the hydraulic unit's filling
// status.
void ScreenshotTour::addAbsUnit()
{
    addUnit(
        "abs", ucAbs81, [] { return ABS; },
        [] {
            const QString none = QString::fromUtf8(abstexts::kNoValue);
            return !ABS->Label3->text().isEmpty() && ABS->Parametr[4]->text() != none &&
                   ABS->StringGrid4->cell(1, 0) != none && ABS->StringGrid2->cell(1, 5) != none &&
                   ABS->ComboBox1->currentIndex() >= 0;
        });
    addAbsBleeding();
}

// The bleeding dialog of the ABS 8.1 once the unit has bled the first circuit.
void ScreenshotTour::addAbsBleeding()
{
    add("abs bleeding", [] { ABS->SpeedButton1Click(); });
    addWait("abs connected", [] { return ABS->BitBtn1->isEnabled(); });
    add("abs bleeding", [] {
        ABS->BitBtn1Click();
        ABS->ProkABS->BitBtn3Click();
    });
    addWait("abs circuit bled", [] {
        return ABS->ProkABS && ABS->ProkABS->state() == AbsProcedureDialog::State::Ready &&
               ABS->ProkABS->Label2->text() == QString::fromUtf8(absproceduretexts::kCircuitDone);
    });
    addPause(500);
    add("abs-bleeding", [this] { save(ABS->ProkABS, "abs-bleeding"); });
    add("abs bleeding", [] {
        ABS->ProkABS->reject();
        ABS->SpeedButton2Click();
    });
    addWait("abs stopped", [] { return !ABS->diagnosisRunning(); });
}

// The Takata airbag unit, which nothing in the catalogue chooses, opened by the set-up for its code: its
// diagnosis exchanges nothing and ends at once.
void ScreenshotTour::addTakataUnit()
{
    addSetUp("takata window", ucPbTakata, [] { return PBTakataForm; });
    add("takata", [] { PBTakataForm->SpeedButton1Click(); });
    addWait("takata ended", [] { return !PBTakataForm->diagnosisRunning(); });
    addPause(1000);
    add("takata", [this] { save(PBTakataForm, "takata"); });
}

// The windows the README does not show, for checking them at their smallest: the engine window's editors and
// dialogs, the short message, then the gearbox and the airbag windows opened from the catalogue in turn.
void ScreenshotTour::buildCheckSteps()
{
    addModal("set-editor", [] { ECU->ui.N1->trigger(); });
    addModal("tolerance-editor", [] { ECU->ui.N2->trigger(); });
    addModal("value-entry", [] { TIMForm::instance()->showFor(ECU); });
    add("message", [] { TWarning::showWarning(QString::fromUtf8(frametexts::kLogSaved), ECU); });
    addWait("message", [] { return Warning && Warning->isVisible(); });
    add("message", [this] { save(Warning, "message"); });
    addCloseToMainWindow("gearbox", [] { return ECU; });
    addSetUp("gearbox", ucJatco, [] { return ECUuni; });
    addPause(3000);
    addEnginePages(
        [] { return ECUuni; },
        {{kListPage, "gearbox-list"}, {kGraphPage, "gearbox-graphs"}, {kErrorsPage, "gearbox-errors"}}, 500);
    add("airbag", [] { ECUuni->close(); });
    addWait("airbag", [this] { return mainForm_.isVisible(); });
    addUnitPages("airbag", ucPbAcu3, [] { return PBForm; });
    addUnitPages("immobilizer", ucAps6, [] { return APS6; });
    addUnitPages("immobilizer61", ucAps61, [] { return APS61; });
    addUnitPages("abs", ucAbs81, [] { return ABS; });
    addUnitPages("kalina-norma", ucEpKalinaNorma, [] { return EPNormaForm; });
    addUnitPages("kalina-lux", ucEpKalinaLux, [] { return EPLux; });
    addUnitPages("priora-ep", ucEpPriora, [] { return EPPriora; });
    addUnitPages("climate", ucHeater2110Kalina, [] { return SAUO; });
    addUnitPages("wiper", ucBusoPriora, [] { return BUSO; });
    addUnitPages("mando", ucEmurMando, [] { return EMUR2Form; });
    addUnitPages("emur", ucEmur, [] { return EMURForm; });
}

// Pages of the engine or gearbox window, each taken after the pause that lets its values come in.
void ScreenshotTour::addEnginePages(std::function<TECU*()> window, const std::vector<PageShot>& pages,
                                    int pauseMs)
{
    for (const PageShot& shot : pages) {
        add(shot.name, [window, page = shot.page] { window()->ui.PageControl2->setCurrentIndex(page); });
        addPause(pauseMs);
        add(shot.name, [this, window, file = QString(shot.name)] { save(window(), file); });
    }
}

// A unit window set up as the catalogue sets it up, each of its pages taken, then closed. Its port search
// runs on until the close stops it; the program ends only after that.
void ScreenshotTour::addUnitPages(const QString& name, int code, std::function<UnitWindow*()> window)
{
    add(name, [code] {
        Hub().UnitType = code;
        ChoiceECUBox->choiceRUN();
    });
    addWait(name, [window] { return window() && window()->isVisible(); });
    addPause(3000);
    add(name, [this, name, window] {
        UnitWindow* w = window();
        for (int page = 0; page < w->ui.PageControl->count(); ++page) {
            w->ui.PageControl->setCurrentIndex(page);
            QApplication::processEvents();
            save(w, QStringLiteral("%1-%2").arg(name).arg(page));
        }
        w->close();
    });
    addWait(name, [window] { return !window() || !window()->diagnosisRunning(); });
}

// The unit of the code set up as a choice in the catalogue sets it up, until its window shows.
void ScreenshotTour::addSetUp(const QString& name, int code, std::function<QWidget*()> window)
{
    add(name, [code] {
        Hub().UnitType = code;
        ChoiceECUBox->choiceRUN();
    });
    addWait(name, [window = std::move(window)] {
        const QWidget* shown = window();
        return shown && shown->isVisible();
    });
}

// Closes a unit window as its close box would, until the main window is back.
void ScreenshotTour::addCloseToMainWindow(const QString& name, std::function<QWidget*()> window)
{
    add(name, [window = std::move(window)] { window()->close(); });
    addWait(name, [this] { return mainForm_.isVisible(); });
}

// Opens a modal dialog from the event loop, takes it, and closes it as its close box would.
void ScreenshotTour::addModal(const QString& name, std::function<void()> open)
{
    add(name, [open = std::move(open)] { QTimer::singleShot(0, open); });
    addWait(name, [] { return QApplication::activeModalWidget() != nullptr; });
    addPause(500);
    add(name, [this, name] {
        QWidget* dialog = QApplication::activeModalWidget();
        save(dialog, name);
        dialog->close();
    });
}

void ScreenshotTour::addWait(const QString& what, std::function<bool()> ready)
{
    steps_.push_back({what, std::move(ready), [] {}});
}

void ScreenshotTour::addPause(int ms)
{
    steps_.push_back({QStringLiteral("pause"),
                      [this, ms] { return QDateTime::currentMSecsSinceEpoch() - stepStarted_ >= ms; },
                      [] {}});
}

void ScreenshotTour::add(const QString& what, std::function<void()> act)
{
    steps_.push_back({what, [] { return true; }, std::move(act)});
}

// A step may open a nested event loop; the index moves on first so that the next ticks go on from there.
void ScreenshotTour::tick()
{
    lastTick_ = QDateTime::currentMSecsSinceEpoch();
    if (next_ >= steps_.size())
        return;
    const Step& step = steps_[next_];
    if (!step.Ready()) {
        if (QDateTime::currentMSecsSinceEpoch() - stepStarted_ > kStepTimeoutMs) {
            std::fprintf(stderr, "screenshots: gave up waiting for %s after %d s\n", qPrintable(step.What),
                         kStepTimeoutMs / 1000);
            ++failures_;
            next_ = steps_.size();
            QCoreApplication::exit(1);
        }
        return;
    }
    ++next_;
    enterStep(next_);
    stepStarted_ = QDateTime::currentMSecsSinceEpoch();
    step.Act();
}

void ScreenshotTour::save(QWidget* window, const QString& name)
{
    QString file = name;
    if (options_.Smallest) {
        window->resize(1, 1); // held at the smallest size its layout and limits allow
        file += QStringLiteral("-smallest");
        QApplication::processEvents();
    }
    const QString path = QDir(options_.Folder).filePath(file + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "screenshots: could not write %s\n", qPrintable(path));
        ++failures_;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}
