/*
 * Runs the main window: the start-up reads, the survey buttons and display, the keys, and the way
 * from a survey row to a unit. A show that the program itself asks for goes through FormShow,
 * which reads the settings and the port map and prepares the catalogue. Other windows are reached
 * through the dialogs functions, the survey and the catalogue through the Catalogue() hooks, and
 * an empty one of either is skipped. Hub().Idle ties the survey together: SpeedButton1Click sets
 * it to 0, surveyEndDisplay back to 1, and Esc reads it to choose between closing and cancelling.
 * The survey display methods belong on the GUI thread.
 */
#include "app/TMainForm.h"
#include "link/TCOMPortFunc.h"

#include "app/TAboutBox.h"
#include "app/TAdaptSelect.h"
#include "app/TOptionBox.h"
#include "app/Version.h"
#include "catalogue/CatalogueHooks.h"
#include "frame/FrameTexts.h"
#include "link/FileErrorText.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"
#include "platform/PortMap.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "widgets/DisplayFont.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"
#include "widgets/ZoomAnimation.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

TMainForm* MainForm = nullptr;

namespace {

// The keypad flag is left out, so a key that carries only that flag still counts as unshifted in
// handleKey.
constexpr Qt::KeyboardModifiers kShiftStates =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Calling an empty std::function throws, so hooks and dialogs that may be unset go through here.
void call(const std::function<void()>& fn)
{
    if (fn)
        fn();
}

// Why the port map gives no port, or which of its lines it left out: a few of them, enough to mend the file.
std::string portMapReason(const std::string& path, const PortMap& ports)
{
    constexpr std::size_t kMaxLines = 5;
    switch (RegularFile::check(path)) {
    case RegularFile::Status::Folder:
        return FileErrorText::kFolderInFilePlace;
    case RegularFile::Status::NotRegular:
        return FileErrorText::kNotRegularFile;
    default:
        break;
    }
    std::string reason;
    const std::vector<std::string>& lines = ports.messages();
    // With 7 messages the first 5 are listed, each on its own line, and "..." stands for the rest.
    // With none the result is empty, and reportFile then shows the path without a reason.
    for (std::size_t i = 0; i < std::min(lines.size(), kMaxLines); ++i)
        reason += (i ? "\n " : " ") + lines[i];
    if (lines.size() > kMaxLines)
        reason += "\n ...";
    return reason;
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    MainForm = this;
    ui_.setupUi(this);
    setWindowTitle(QString("%1 %2").arg(ProgramName, ProgramVersion));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ScreenScale::init();
    // Set before the font is registered, which takes this folder; FormShow sets it again when it
    // runs.
    Hub().ProgramDir = programFolder();
    DisplayFont::registerFont(QString::fromStdString(Hub().ProgramDir));

    // The pointer is tested at call time, since the settings dialog may be created after this
    // window, and OptionBox is null again once that dialog is destroyed.
    dialogs.copyOptionsIn = [] {
        if (OptionBox)
            OptionBox->copyIn(Hub().Options, TOptionBox::CopyIn::MainWindowShow);
    };
    dialogs.showOptionBox = [] {
        if (OptionBox)
            OptionBox->exec();
    };
    dialogs.showAdaptSelect = [] { TAdaptSelect::ask(); };
    dialogs.showAboutBox = [this] {
        TAboutBox box(this);
        box.exec();
    };
    dialogs.showErrorBox = [this](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, this);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    };

    connect(ui_.SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(ui_.SpeedButton6, &QToolButton::clicked, this, &TMainForm::SpeedButton6Click);
    connect(ui_.SpeedButton2, &QToolButton::clicked, this, &TMainForm::SpeedButton2Click);
    connect(ui_.SpeedButton3, &QToolButton::clicked, this, &TMainForm::SpeedButton3Click);
    connect(ui_.SpeedButton4, &QToolButton::clicked, this, &TMainForm::SpeedButton4Click);
    connect(ui_.SpeedButton5, &QToolButton::clicked, this, &TMainForm::SpeedButton5Click);
    connectRows();
    COMPortFunc.ElmCanMode = 0;
    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    // Taken off first, so that no event reaches the filter while the window is being destroyed.
    qApp->removeEventFilter(this);
    DisplayFont::unregisterFont();
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::connectRows()
{
    for (int i = 0; i < SurveyRowCount; ++i) {
        const auto row = SurveyRow(i);
        connect(goToButton(row), &QAbstractButton::clicked, this, [this, row] { openUnitOfRow(row); });
    }
}

// --- show step ---------------------------------------------------------------------------------------

void TMainForm::FormShow()
{
    MainHub& hub = Hub();
    hub.Events.resetAll();
    COMPortFunc.InitTuningRunning = 0;
    hub.ProgramDir = programFolder();
    makeProgramSubfolders(hub.ProgramDir);

    // The file names are appended directly, so the path from programFolder() must end with a
    // separator.
    const std::string optionPath = hub.ProgramDir + "option.cfg";
    const auto result = OptionFile::read(optionPath, hub.Options);
    if (result == OptionFile::ReadResult::Folder)
        reportFile(FileErrorText::kFolderInPlace, optionPath, optionsReported_);
    if (result == OptionFile::ReadResult::NotRegular)
        reportFile(FileErrorText::kCannotRead, optionPath, optionsReported_);
    // Comes before the early return, so a bad port map is reported even when option.cfg was not
    // read.
    reportPortMap(hub.ProgramDir + "INI/comports.cfg");
    if (result != OptionFile::ReadResult::Ok)
        return; // the settings dialog keeps what it holds; no adapter question, no catalogue, no zoom
    hub.ToleranceIndication = hub.Options.ToleranceIndication;
    hub.LastTreeIndex = hub.Options.LastTreeIndex;

    call(dialogs.copyOptionsIn);
    hub.UnitType = 0;
    hub.SwitchingUnit = 0;
    // FirstShow stays true when the settings could not be read, as the return above is taken
    // first; the question then waits for the next show that reads them.
    if (FirstShow) {
        call(dialogs.showAdaptSelect);
        FirstShow = false;
    }
    call(Catalogue().ensureCatalogue);
    ZoomAnimation::open(this);
}

// A port map that cannot be read, or one with lines left out, would leave searches and ports to the default
// devices without a word, and the user would only hear that no adapter was found or no port opened.
void TMainForm::reportPortMap(const std::string& path)
{
    PortMap ports;
    ports.load(path);
    if (ports.readable() && ports.messages().empty())
        return;
    const char* text = ports.readable() ? FileErrorText::kLinesSkipped : FileErrorText::kCannotRead;
    reportFile(text, path, portMapReported_, portMapReason(path, ports));
}

// A missing file is the normal first start; a folder or a named pipe in its place keeps the settings from
// being read or saved, so the user hears of it, once a run.
void TMainForm::reportFile(const char* text, const std::string& path, bool& reported,
                           const std::string& reason)
{
    // Without an error box the flag stays unset, so the report is still due once a box is
    // available.
    if (reported || !dialogs.showErrorBox)
        return;
    // Set before the box opens: its modal loop handles events, and another show during it must not
    // report the same file again.
    reported = true;
    const std::string message =
        reason.empty() ? FileErrorText::withPath(text, path) : FileErrorText::withReason(text, path, reason);
    dialogs.showErrorBox(QString::fromUtf8(FileErrorText::kCaption), QString::fromStdString(message));
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; running FormShow then would read the settings again and reset the unit type.
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The survey uses the shared events, lock and log: it must be over before the program ends.
    call(Catalogue().stopSurveyAndJoin);
    ZoomAnimation::close(this);
    event->accept();
    emit closed();
}

void TMainForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0.0, QColor(0xdc, 0xdc, 0xdc));
    background.setColorAt(0.14, QColor(0xc0, 0xc0, 0xc0));
    background.setColorAt(1.0, QColor(0xa8, 0xac, 0xb0));
    painter.fillRect(rect(), background);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawLine(0, 64, width(), 64);
}

// --- keys and double-clicks --------------------------------------------------------------------------

bool TMainForm::ownsWidget(QObject* object) const
{
    const auto* widget = qobject_cast<QWidget*>(object);
    // A dialog is its own window even when this window is its parent, so keys typed in the About
    // box or a message box are not taken here.
    return widget && widget->window() == this;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && ownsWidget(watched))
        return handleKey(static_cast<const QKeyEvent&>(*event));
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < SurveyRowCount; ++i) {
            if (watched == resultLabel(SurveyRow(i))) {
                openUnitOfRow(SurveyRow(i));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Every key stops here. The controls of this window do nothing with F1-F5 and Esc, so taking the keys
// that ran an action as well keeps an action from running again as the key travels up to the window.
bool TMainForm::handleKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers shift = key.modifiers() & kShiftStates;
    // There is no return here: Alt is still set, so the next test ends the call, and plain F4
    // below stays the settings key.
    if (shift == Qt::AltModifier && key.key() == Qt::Key_F4)
        close();
    if (shift != Qt::NoModifier)
        return true;
    switch (key.key()) {
    case Qt::Key_F1:
        SpeedButton1Click();
        break;
    case Qt::Key_F2:
        SpeedButton2Click();
        break;
    case Qt::Key_F3:
        SpeedButton5Click();
        break;
    case Qt::Key_F4:
        SpeedButton3Click();
        break;
    case Qt::Key_F5:
        SpeedButton4Click();
        break;
    case Qt::Key_Escape:
        // Idle is 0 from the start of a survey until surveyEndDisplay, so Esc first cancels a
        // running survey and closes the window only on a later press.
        if (Hub().Idle)
            close();
        else
            SpeedButton6Click();
        break;
    default:
        break;
    }
    return true;
}

// --- buttons -----------------------------------------------------------------------------------------

void TMainForm::SpeedButton1Click()
{
    const CatalogueHooks& catalogue = Catalogue();
    // F1 calls this directly, even while SpeedButton1 is hidden, so a survey already under way has
    // to be caught here.
    if (!catalogue.startSurvey || (catalogue.surveyRunning && catalogue.surveyRunning()))
        return;
    ui_.SpeedButton2->setEnabled(false);
    ui_.SpeedButton3->setEnabled(false);
    ui_.SpeedButton5->setEnabled(false);
    catalogue.startSurvey();
    Hub().Idle = 0;
}

void TMainForm::SpeedButton6Click()
{
    const CatalogueHooks& catalogue = Catalogue();
    if (catalogue.cancelSurvey && catalogue.surveyRunning && catalogue.surveyRunning())
        catalogue.cancelSurvey();
}

void TMainForm::SpeedButton2Click()
{
    call(Catalogue().openCatalogue);
}

void TMainForm::SpeedButton3Click()
{
    call(dialogs.showOptionBox);
}

void TMainForm::SpeedButton4Click()
{
    call(dialogs.showAboutBox);
}

void TMainForm::SpeedButton5Click()
{
    call(dialogs.showResearch);
}

void TMainForm::openUnitOfRow(SurveyRow row)
{
    const CatalogueHooks& catalogue = Catalogue();
    call(catalogue.ensureCatalogue);
    const std::string caption = resultLabel(row)->text().toStdString();
    // isHidden() tells only whether the tick itself was hidden, whatever the state of the window.
    // The tick set by setRowMark is therefore also an input for the unit code, not just display.
    const SurveyRowState state{caption, !ui_.YesEUR->isHidden(), Hub().AbsGazVariant != 0};
    const int code = SurveyCaptionCodes(row, state);
    // Stored also when it is 0, which replaces the unit chosen before. setUpUnit takes no
    // argument, so the code has to be in place before that call.
    Hub().UnitType = code;
    if (code != 0)
        call(catalogue.setUpUnit);
}

// --- survey display ----------------------------------------------------------------------------------

QLabel* TMainForm::resultLabel(SurveyRow row) const
{
    // Indexed by the value of SurveyRow: row 1 gives Label17. The arrays here and in detailLabel,
    // goToButton and setRowMark must keep the same order and one entry for each row, or a row
    // would show another row's result.
    QLabel* const labels[] = {ui_.Label11, ui_.Label17, ui_.Label18, ui_.Label19,
                              ui_.Label20, ui_.Label21, ui_.Label22};
    return labels[int(row)];
}

QLabel* TMainForm::detailLabel(SurveyRow row) const
{
    QLabel* const labels[] = {ui_.Label12, ui_.Label29, ui_.Label30, ui_.Label31,
                              ui_.Label32, ui_.Label33, ui_.Label34};
    return labels[int(row)];
}

QAbstractButton* TMainForm::goToButton(SurveyRow row) const
{
    QAbstractButton* const buttons[] = {ui_.SpeedButton7, ui_.SpeedButton13, ui_.SpeedButton8,
                                        ui_.SpeedButton9, ui_.SpeedButton10, ui_.SpeedButton11,
                                        ui_.SpeedButton12};
    return buttons[int(row)];
}

void TMainForm::showArrow(QAbstractButton* arrow, SurveyArrow state)
{
    arrow->setEnabled(state == SurveyArrow::On);
    // Any state but NoExchange clears the tooltip, so a reason from an earlier survey does not
    // linger.
    arrow->setToolTip(state == SurveyArrow::NoExchange ? QString::fromUtf8(frametexts::kNoExchange)
                                                       : QString());
}

void TMainForm::setRowMark(SurveyRow row, Mark mark)
{
    QLabel* const yes[] = {nullptr, ui_.YesIMMO, ui_.YesEL, ui_.YesSAUO, ui_.YesEUR, ui_.YesABS, ui_.YesPB};
    QLabel* const no[] = {nullptr, ui_.NoIMMO, ui_.NoEL, ui_.NoSAUO, ui_.NoEUR, ui_.NoABS, ui_.NoPB};
    // Row 0 has no marks; a call for it does nothing, which lets surveyStartDisplay loop over all
    // rows.
    if (!yes[int(row)])
        return;
    yes[int(row)]->setVisible(mark == Mark::Found);
    no[int(row)]->setVisible(mark == Mark::Missing);
}

void TMainForm::surveyStartDisplay(int progressMax)
{
    ui_.StatusBar1->setPanelText(0, QString());
    ui_.StatusBar1->setPanelText(2, QString());
    // The range is set first because QProgressBar ignores a value outside its current range.
    ui_.ProgressBar1->setRange(0, progressMax);
    ui_.ProgressBar1->setValue(0);
    ui_.ProgressBar1->show();
    ui_.Label10->show();
    for (QLabel* label : {ui_.Label9, ui_.Label14, ui_.Label16})
        label->clear();
    for (int i = 0; i < SurveyRowCount; ++i) {
        const auto row = SurveyRow(i);
        resultLabel(row)->clear();
        detailLabel(row)->clear();
        setRowMark(row, Mark::None);
        showArrow(goToButton(row), SurveyArrow::Off);
    }
    ui_.SpeedButton1->hide();
    ui_.SpeedButton6->show();
}

void TMainForm::surveyEndDisplay()
{
    // Panel 1 is cleared at the end, panels 0 and 2 only at the next start, so their text outlasts
    // the survey.
    ui_.StatusBar1->setPanelText(1, QString());
    ui_.ProgressBar1->hide();
    ui_.Label10->hide();
    ui_.SpeedButton1->show();
    ui_.SpeedButton6->hide();
    ui_.SpeedButton2->setEnabled(true);
    ui_.SpeedButton3->setEnabled(true);
    ui_.SpeedButton5->setEnabled(true);
    Hub().Idle = 1;
}

void TMainForm::stepProgress()
{
    // Extra steps stop at the maximum: at 10 of 10 the value stays 10.
    ui_.ProgressBar1->setValue(std::min(ui_.ProgressBar1->value() + 1, ui_.ProgressBar1->maximum()));
}
