/*
 * Runs the engine diagnosis window, and the gearbox window as a second kind of the same class: it
 * fills the widgets, starts and ends the worker threads, and shows what they read. Each show by
 * the program runs applyProfile, loadProps and FormShow in that order, as stored indexes fit only
 * filled lists and the pages are built from restored settings. Clicks reach a running thread as
 * values in Commands, while readings come back through Model and are copied into the grids by
 * refreshGrids. A thread object exists from its start until FinishDiagnosis joins and frees it,
 * and diagnosisRunning rests on that. The flag rebuilding_ keeps list changes made by code from
 * passing for the user's choices.
 */
#include "engine/TECU.h"

#include "engine/GraphPage.h"
#include "engine/TNabor.h"
#include "engine/TPredel.h"

#include "decode/EngineDispatch.h"
#include "decode/EngineTexts.h"
#include "link/FileErrorText.h"
#include "link/LinkOwner.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "widgets/DisplayFont.h"
#include "widgets/MenuItemStyle.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"
#include "widgets/TimeChart.h"
#include "widgets/XYPlot.h"
#include "widgets/ZoomAnimation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "engine/TECUStyle.h"

// Filled by instance() and gearboxInstance() on first use and cleared by the destructor, so either
// may be null, and a later call then makes a new window.
TECU* ECU = nullptr;
TECU* ECUuni = nullptr;

using namespace enginetexts;
using namespace enginewindow;
using namespace tecustyle;

TECU::TECU(QWidget* parent) : TECU(EcuWindowKind::Engine, parent) {}

// The order matters here: setupUi creates the widgets everything else refers to, and Graphs must
// exist before connectControls, which connects buttons and menu items straight to it.
TECU::TECU(EcuWindowKind kind, QWidget* parent) : DiagnosisWindow(parent), Kind(kind)
{
    ui.setupUi(this, kind);
    registerEntryHost();
    setFrameControls(&ui.Bar, ui.StatusBar1, ui.PageControl2);
    ui.StatusBar1->fitPanelTo(5, {t(kTolerancePanel)});
    trackRequests();
    // The gearbox keeps shorter traces, and its pause leaves the charts' mouse action alone.
    const GraphBehaviour graphs = isGearbox() ? GraphBehaviour{1000, false} : GraphBehaviour{};
    // The page keeps references to this window, to Model and to Commands.ChartTimeStep, so all
    // three have to outlive it.
    Graphs = std::make_unique<GraphPage>(
        GraphPage::Controls{ui.ScrollBox3, ui.ComboBox5, ui.SpeedButton1, ui.SpeedButton4, ui.Pause1}, *this,
        Model, Commands.ChartTimeStep, graphs);
    if (isGearbox())
        Graphs->ui.Graph[0]->setValueGrid(true); // every gearbox chart has value lines
    // What was not read is not drawn: the traces break where the read-outs stop being current.
    connect(this, &DiagnosisWindow::readoutsCurrentChanged, this, [this](bool current) {
        // Only the change to "not current" breaks the traces; when the read-outs become current
        // again, nothing needs doing, as the next point starts a new piece.
        if (!current)
            Graphs->linkLost();
    });
    setWindowState(Qt::WindowMaximized);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Arial")));
    ui.PageControl2->tabBar()->setStyleSheet(
        QStringLiteral(
            "QTabBar::tab { background: rgb(208,208,208); color: black; min-width: %1px; padding: 3px; }"
            "QTabBar::tab:selected { font-weight: bold; }")
            .arg(s(145)));
    // The two drop-down menus draw their items the program's way.
    auto* menuStyle = new MenuItemStyle;
    // QWidget::setStyle takes no ownership, so the window becomes the parent and frees the style
    // that the three menus share.
    menuStyle->setParent(this);
    for (QMenu* menu : {ui.RxPopupMenu1, ui.RxPopupMenu2, ui.N4})
        menu->setStyle(menuStyle);
    choosePrinter = EnginePrinting::dialog(this);
    setUpGrids();
    connectControls();
    listReadOuts();
    // Installed on the application, so the window sees events of every object in the program, not
    // just its own; the destructor has to remove it.
    qApp->installEventFilter(this);
}

// The values live in the model, which the list page and the grids show. The model's readings are forgotten
// by whoever reads the unit next, before its answers come: the start, or the polling thread once it has woken
// the unit again; here only what shows them.
void TECU::listReadOuts()
{
    readOuts().column(ui.StringGrid1, 1, enginemodel::kNoValue);
    readOuts().also([this] {
        RowAlarm.fill(0);
        // With all bits set, every branch of refreshGrids runs, so each grid is redrawn from what
        // the model holds at that moment.
        refreshGrids(~0u);
        ui.Chart1->clear();
    });
}

TECU::~TECU()
{
    // The filter goes first, so that no event reaches a window half taken down. The threads are
    // joined next, because they work with pointers to this window, Model and Commands. Saving
    // comes while the widgets still exist, since saveProps reads them.
    qApp->removeEventFilter(this);
    if (ecuThread_)
        ecuThread_->stopAndJoin();
    if (placeholder_)
        placeholder_->stopAndJoin();
    // A window that was never shown has loaded nothing, and saving it would replace the stored
    // settings with bare defaults. An error text from saveProps is dropped here, as there is no
    // longer a window to show it over.
    if (propsLoaded_)
        saveProps();
    if (ECU == this)
        ECU = nullptr;
    if (ECUuni == this)
        ECUuni = nullptr;
}

TECU* TECU::instance()
{
    if (!ECU)
        ECU = new TECU;
    return ECU;
}

TECU* TECU::gearboxInstance()
{
    if (!ECUuni)
        ECUuni = new TECU(EcuWindowKind::Gearbox);
    return ECUuni;
}

// Stays true after a stop has been asked for, until FinishDiagnosis has joined the thread and
// reset its pointer.
bool TECU::diagnosisRunning() const
{
    return ecuThread_ || placeholder_;
}

int TECU::activePage() const
{
    return ui.PageControl2->currentIndex();
}

// Maps the chosen entry to a set row: entries 0 to 8 are their own row, entry 9 gives
// kUserListSet, and anything else, such as -1 for an empty list, gives -1.
int TECU::listSetRow() const
{
    const int s = ui.ComboBox4->currentIndex();
    if (s >= 0 && s <= 8)
        return s;
    return s == 9 ? kUserListSet : -1;
}

// Grids: column widths scaled by the screen, cells drawn by their owner.
void TECU::connectControls()
{
    // Lists filled while the window lays out a profile or its saved state change too: no user choice.
    const auto unlessRebuilding = [this](void (TECU::*step)()) {
        // The flag is tested when the signal arrives, not when the connection is made, so one
        // connection serves both user changes and rebuilding.
        return [this, step] {
            if (!rebuilding_)
                (this->*step)();
        };
    };
    connect(ui.Button2, &QPushButton::clicked, this, [this] { setCommand(1); });
    connect(ui.Button8, &QPushButton::clicked, this, [this] { setCommand(2); });
    connect(ui.Button12, &QPushButton::clicked, this, [this] { setCommand(3); });
    connect(ui.Button4, &QPushButton::clicked, this, [this] { setCommand(4); });
    connect(ui.Button15, &QPushButton::clicked, this, [this] { setCommand(5); });
    connect(ui.Button16, &QPushButton::clicked, this, [this] {
        // The choice goes with the command: the thread never reads the buttons.
        Commands.LaunchChoice = ui.RadioButton1->isChecked()   ? EngineCommands::LaunchRussia
                                : ui.RadioButton2->isChecked() ? EngineCommands::LaunchEurope
                                                               : EngineCommands::LaunchNone;
        // Given after LaunchChoice has been stored, so that whoever takes up command 6 finds the
        // choice that belongs to this click.
        setCommand(6);
    });
    // The commands and the actuator buttons only ask the unit: on only while it is connected.
    addUnitControls({ui.Button2, ui.Button8, ui.Button12, ui.Button4, ui.Button15, ui.Button16});
    connect(ui.Button17, &QPushButton::clicked, this, &TECU::Button17Click);
    connect(ui.Button18, &QPushButton::clicked, this, &TECU::Button18Click);
    connect(ui.N12, &QAction::triggered, this, &TECU::N12Click);
    connect(ui.Button3, &QPushButton::clicked, this, [this] { Commands.WriteRequest = 1; });
    connect(ui.Button5, &QPushButton::clicked, this, [this] { Commands.ServiceRecordsRequest = 1; });
    connect(ui.Button9, &QPushButton::clicked, this, [this] { Commands.ServiceRecordsRequest = 2; });
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this,
            unlessRebuilding(&TECU::ShowActuatorControl));
    connect(ui.ComboBox6, &QComboBox::currentIndexChanged, this,
            unlessRebuilding(&TECU::ShowActuatorControlG));
    connectActuatorControls();
    // The activated signal comes only from the user's own choice, not from setCurrentIndex, so
    // these four need no rebuilding guard. In return, code that sets their index must call the
    // step itself, as FormShow does.
    connect(ui.ComboBox4, &QComboBox::activated, this, &TECU::FillParamList);
    connect(ui.ComboBox5, &QComboBox::activated, this, &TECU::BuildGraphPage);
    connect(ui.ComboBox2, &QComboBox::activated, this, &TECU::SelectPlotAxisY);
    connect(ui.ComboBox3, &QComboBox::activated, this, &TECU::SelectPlotAxisX);
    connect(ui.CheckParamList, &QListWidget::itemChanged, this,
            unlessRebuilding(&TECU::CheckParamListClickCheck));
    connect(ui.CheckParamList1, &QListWidget::itemChanged, this,
            unlessRebuilding(&TECU::CheckParamList1ClickCheck));
    connect(ui.Button6, &QPushButton::clicked, this, &TECU::Button6Click);
    connect(ui.Button7, &QPushButton::clicked, this, &TECU::Button7Click);
    connect(ui.Button10, &QPushButton::clicked, this, &TECU::Button10Click);
    // The check box may be absent, so its pointer is tested here and again in FormShow.
    if (ui.CheckBox1)
        connect(ui.CheckBox1, &QCheckBox::toggled, this, [this](bool on) { Commands.ShowAdc = on; });
    connect(ui.PageControl2, &QTabWidget::currentChanged, this, [this] {
        // The model has to know the visible page even when code switches it, so this line runs
        // during rebuilding too; only the update of the page's controls is held back.
        Model.ActivePage = activePage();
        if (!rebuilding_)
            UpdatePageControls();
    });
    // Each tool button shares its slot with a menu item, so both ways do the same thing. They are
    // tied to clicked and triggered, which setChecked does not emit.
    connect(ui.SpeedButton4, &QToolButton::clicked, Graphs.get(), &GraphPage::SpeedButton4Click);
    connect(ui.SpeedButton5, &QToolButton::clicked, Graphs.get(), &GraphPage::SpeedButton5Click);
    connect(ui.SpeedButton6, &QToolButton::clicked, Graphs.get(), &GraphPage::SpeedButton6Click);
    connect(ui.Pause1, &QAction::triggered, Graphs.get(), &GraphPage::SpeedButton4Click);
    connect(ui.N10, &QAction::triggered, Graphs.get(), &GraphPage::SpeedButton5Click);
    connect(ui.N11, &QAction::triggered, Graphs.get(), &GraphPage::SpeedButton6Click);
    connect(ui.N1, &QAction::triggered, this, &TECU::N1Click);
    connect(ui.N2, &QAction::triggered, this, &TECU::N2Click);
    connect(ui.N3, &QAction::triggered, this, &TECU::N3Click);
}

// ---- Showing and closing ------------------------------------------------------------------------------

void TECU::applyProfile()
{
    // From here to the end of the method, clearing and filling the lists emits change signals that
    // the guarded handlers must ignore.
    rebuilding_ = true;
    setWindowTitle(Caption);
    const int n = paramCount();
    QStringList names;
    for (int k = 0; k < n; ++k)
        names << ParamName[static_cast<size_t>(k)];
    for (QListWidget* list : {ui.CheckParamList, ui.CheckParamList1}) {
        list->clear();
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, list);
            // The item already belongs to the list, so setting its flags and its check state emits
            // itemChanged; rebuilding_ keeps the handlers from taking that for a click.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    for (QComboBox* combo : {ui.ComboBox2, ui.ComboBox3}) {
        combo->clear();
        combo->addItems(names);
    }
    // With no parameters there is no valid index, and -1 leaves the box without a choice;
    // otherwise the profile's axis is fitted to the n names just added.
    ui.ComboBox2->setCurrentIndex(n ? EngineStoredProps::clampIndex(PlotAxisY, n) : -1);
    ui.ComboBox3->setCurrentIndex(n ? EngineStoredProps::clampIndex(PlotAxisX, n) : -1);
    for (QComboBox* combo : {ui.ComboBox1, ui.ComboBox6}) {
        combo->clear();
        combo->addItems(ActuatorNames);
        combo->setCurrentIndex(ActuatorNames.isEmpty() ? -1 : 0);
    }
    ui.Edit1->setMaxLength(Edit1MaxLength);
    ui.Button15->setVisible(Button15Visible);
    // An empty caption in the profile means that the button keeps the text it already has.
    if (!Button4Caption.isEmpty())
        ui.Button4->setText(Button4Caption);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.RadioButton1, ui.RadioButton2, ui.Shape17,
                                                      ui.Label16, ui.Button16})
        w->setVisible(LaunchControlsVisible);
    ui.PageControl2->setTabVisible(4, TabSheet5Visible);
    ui.PageControl2->setTabVisible(5, TabSheet6Visible);

    const std::pair<StringGrid*, const QStringList*> layouts[] = {{ui.StringGrid2, &StringGrid2Rows},
                                                                  {ui.StringGrid4, &StringGrid4Rows},
                                                                  {ui.StringGrid5, &StringGrid5Rows},
                                                                  {ui.StringGrid9, &StringGrid9Rows},
                                                                  {ui.StringGrid10, &StringGrid10Rows}};
    for (const auto& [grid, rows] : layouts) {
        // A grid may be missing from this window, and an empty list of row names means the profile
        // leaves that grid's rows alone.
        if (!grid || rows->isEmpty())
            continue;
        grid->setRowCount(static_cast<int>(rows->size()));
        for (int r = 0; r < rows->size(); ++r)
            grid->setCell(0, r, rows->at(r));
    }
    fitAdcNames();
    // The model's columns get the same row counts as the grids, because fillGridColumn copies only
    // the rows both have. With 12 grid rows and a column left at 8, the last four would never show
    // a value.
    Model.with([&](EngineData& d) {
        const std::pair<GridColumn*, const QStringList*> columns[] = {{&d.StringGrid2, &StringGrid2Rows},
                                                                      {&d.StringGrid4, &StringGrid4Rows},
                                                                      {&d.StringGrid5, &StringGrid5Rows},
                                                                      {&d.StringGrid9, &StringGrid9Rows},
                                                                      {&d.StringGrid10, &StringGrid10Rows}};
        for (const auto& [column, rows] : columns)
            if (!rows->isEmpty())
                column->setRowCount(static_cast<int>(rows->size()));
    });
    rebuilding_ = false;
}

// Needs the lists filled by applyProfile, since every stored index is fitted to the number of
// entries its box has now.
void TECU::loadProps()
{
    EngineStoredProps props;
    QString error;
    // A failed load without an error text passes silently; only a failure that has something to
    // tell brings up a box.
    if (!props.load(IniFileName, &error) && !error.isEmpty()) {
        // After the show step, so that the box stands over the window it is about.
        QMetaObject::invokeMethod(
            this, [this, error] { showErrorBox(QString::fromUtf8(FileErrorText::kCaption), error); },
            Qt::QueuedConnection);
    }
    // Set even if nothing could be loaded, so that the destructor will save the settings of any
    // window that has been through this step.
    propsLoaded_ = true;
    if (!props.Loaded)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The stored place may lie outside the present screen, for instance after a monitor was
    // changed, so it is checked against the usable area before use. With no screen an empty
    // rectangle is passed.
    props.clampPlacement(screen ? screen->availableGeometry() : QRect());
    rebuilding_ = true;
    // Only 2, maximized, is restored as a state. A window closed while minimized was stored as 1
    // and comes back at its normal size, so it does not open out of sight.
    if (props.WindowState == 2) {
        setWindowState(Qt::WindowMaximized);
    } else {
        setWindowState(Qt::WindowNoState);
        setGeometry(props.Left, props.Top, props.Width, props.Height);
    }
    ui.PageControl2->setCurrentIndex(EngineStoredProps::clampIndex(props.TabIndex, kPages));
    const std::pair<QComboBox*, int> combos[] = {
        {ui.ComboBox1, props.ComboBox1}, {ui.ComboBox2, props.ComboBox2}, {ui.ComboBox3, props.ComboBox3},
        {ui.ComboBox4, props.ComboBox4}, {ui.ComboBox5, props.ComboBox5}, {ui.ComboBox6, props.ComboBox6}};
    for (const auto& [combo, index] : combos)
        if (combo->count() > 0)
            combo->setCurrentIndex(EngineStoredProps::clampIndex(index, combo->count()));
    GHeight_label = props.GHeight_label;
    ComboList10 = props.ComboList10;
    ComboList9 = props.ComboList9;
    rebuilding_ = false;
    // Set directly because currentChanged is silent when the stored tab is already the current
    // one.
    Model.ActivePage = activePage();
}

// Returns an empty string both when the settings were written and when there is no file name to
// write to; otherwise the text of the error, which FormClose shows.
QString TECU::saveProps()
{
    if (IniFileName.isEmpty())
        return {};
    EngineStoredProps props;
    // The geometry of the unmaximized window, also while it is maximized, so that a later return
    // to normal size has a sensible place to go to.
    const QRect g = normalGeometry();
    props.Left = g.left();
    props.Top = g.top();
    props.Width = g.width();
    props.Height = g.height();
    props.PixelsPerInch = logicalDpiX();
    props.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    // The same page number goes into both fields; loadProps uses TabIndex.
    props.ActivePage = props.TabIndex = activePage();
    props.ComboBox1 = ui.ComboBox1->currentIndex();
    props.ComboBox2 = ui.ComboBox2->currentIndex();
    props.ComboBox3 = ui.ComboBox3->currentIndex();
    props.ComboBox4 = ui.ComboBox4->currentIndex();
    props.ComboBox5 = ui.ComboBox5->currentIndex();
    props.ComboBox6 = ui.ComboBox6->currentIndex();
    props.GHeight_label = GHeight_label;
    props.ComboList10 = ComboList10;
    props.ComboList9 = ComboList9;
    QString error;
    if (!props.save(IniFileName, &error))
        return error;
    return {};
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. They must not repeat the set-up, which would reset the charts' pause, the values and
// the pending commands.
void TECU::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    applyProfile();
    if (!IniFileName.isEmpty())
        ZoomAnimation::open(this);
    loadProps();
    FormShow();
}

void TECU::FormShow()
{
    makeProgressBar();
    // Requests left from the last time the window was open are dropped, so that a new diagnosis
    // does not carry out old clicks.
    Commands.CommandCode = 0;
    Commands.restartActuators();
    Commands.WriteRequest = 0;
    Commands.ServiceRecordsRequest = 0;
    Model.SelectedActuator = 0;
    Model.SelectedActuatorG = 0;
    Graphs->Paused = 0;
    Graphs->GraphWidthStep = 0;
    GridFocusFlags.fill(0);
    Model.with([](EngineData& d) {
        d.resetValueTexts();
        d.ActuatorValue = 0;
        d.ActuatorValueG = 0;
        for (int r = 0; r < 8; ++r)
            d.StringGrid4.set(r, enginemodel::kNoValue);
        for (int r = 0; r < 3; ++r)
            d.StringGrid5.set(r, enginemodel::kNoValue);
    });
    // The widgets still show the former texts until the values just reset in the model are copied
    // to them.
    refreshGrids(~0u);

    rebuildFromLabels();
    Model.publishLimits(limits());

    markAdapter(Hub().Options.AdapterKind == akKLine);
    ui.N3->setChecked(Hub().ToleranceIndication == 1);
    paintTolerancePanel();
    // Page 1 carries the charts; the pause and width buttons are visible only there. This is set
    // by hand, as the tab handler skips UpdatePageControls while the stored page is being
    // restored.
    const bool graphPage = activePage() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{ui.SpeedButton4, ui.SpeedButton5, ui.SpeedButton6})
        w->setVisible(graphPage);
    ui.RxSpeedButton3->setEnabled(graphPage);

    // The stored choices were set with the handlers held back or not signalled at all, so each
    // dependent view is built here once.
    FillParamList();
    BuildGraphPage();
    ShowActuatorControl();
    SelectPlotAxisY();
    SelectPlotAxisX();
    ShowActuatorControlG();
    Model.ActivePage = activePage();
    Commands.ShowAdc = ui.CheckBox1 && ui.CheckBox1->isChecked();
    startOnShow();
}

void TECU::FormClose()
{
    clearStatusPanels(4);
    delete ProgressBar;
    // Cleared so that nobody uses the deleted bar; FormShow calls makeProgressBar again at the
    // next show.
    ProgressBar = nullptr;
    // The old file stays as it was; the user learns that this window's changes were not kept.
    const QString error = saveProps();
    if (!error.isEmpty())
        showErrorBox(QString::fromUtf8(FileErrorText::kCaption), error);
    returnToMainWindow();
}

// ---- Diagnosis control ----------------------------------------------------------------------------------

void TECU::SpeedButton1Click()
{
    Graphs->GraphClear();
    // The unit is captured here: a diagnosis goes on with it whatever is chosen meanwhile. The gearbox
    // window diagnoses nothing but the gearbox.
    const int unit = Hub().UnitType;
    // The gearbox window is checked against the unit chosen in the main options, because the
    // choice may have changed since the window was opened.
    if (diagnosisRunning() || (isGearbox() && unit != ucJatco))
        return;
    // An empty owner means the link could not be had, and nothing has been started yet. From here
    // on, leaving the method gives the link back unless it was released or moved on.
    LinkOwner owner = takeLink();
    if (!owner)
        return;
    COMPortFunc.AnswerValid = 0;
    Model.with([](EngineData& d) { d.forgetReadings(); });
    forgetReadOuts();
    // Clicks made before the start were meant for no running diagnosis and must not be sent to the
    // unit now.
    Commands.clearPending();
    const int page = activePage();
    // Only pages 0 and 1 have actuator controls: both values go back to zero, the unit's state is
    // asked for, and the controls of the visible page are redrawn.
    if (page == 0 || page == 1) {
        Commands.restartActuators();
        Model.with([](EngineData& d) {
            d.ActuatorValue = 0;
            d.ActuatorValueG = 0;
        });
        Commands.ActuatorStateQuery = 1;
        if (page == 0)
            ShowActuatorControl();
        else
            ShowActuatorControlG();
    }
    clearStatusPanels(4);
    // The graph page reads this value through its reference, so it must be back at 0.2 before the
    // first refresh of the new run.
    Commands.ChartTimeStep = 0.2;
    Graphs->Paused = 0;
    // The button and the menu item show the same pause and are released together. setChecked does
    // not run SpeedButton4Click, which would toggle Paused again.
    ui.SpeedButton4->setChecked(false);
    ui.Pause1->setChecked(false);
    keepOpen();
    Hub().Idle = 0;
    if (unit == ucItelmaM74Can || isGearbox()) {
        // Units this program cannot talk to here: the diagnosis only opens the window's log.
        owner.release();
        // The names are the ones SpeedButton3Click passes to saveLog, so the two places must be
        // changed together.
        placeholder_ = std::make_unique<PlaceholderThread>(this, isGearbox() ? "jatco" : "ecu");
        placeholder_->start();
        return;
    }
    // No release place is given, which makes this an ordinary diagnosis; startReleaseRun passes
    // one.
    startThread(std::move(owner), unit, std::nullopt);
}

// Starts a run for the unit named by the given place instead of the one chosen in the options. It
// leaves the charts and actuator values alone, and the result tells whether a thread really
// exists, since startThread can end without making one.
bool TECU::startReleaseRun(const ReleasePlace& place)
{
    if (diagnosisRunning() || isGearbox())
        return false;
    LinkOwner owner = takeLink();
    if (!owner)
        return false;
    COMPortFunc.AnswerValid = 0;
    Model.with([](EngineData& d) { d.forgetReadings(); });
    forgetReadOuts();
    Commands.clearPending();
    keepOpen();
    Hub().Idle = 0;
    startThread(std::move(owner), place.Code, place);
    return ecuThread_ != nullptr;
}

// Takes the link by value: it moves into the thread, or, on the early return, goes back when the
// parameter is destroyed.
void TECU::startThread(LinkOwner owner, int unit, std::optional<ReleasePlace> endRun)
{
    std::optional<ReleaseRole> releases = releaseRole(std::move(endRun));
    if (!releases) {
        diagnosisEnded(); // nothing runs: the link goes back with the owner, and the program is idle again
        return;
    }
    ECU_Thread::Setup setup;
    // Host, Model, Commands and Pending are plain pointers to what this window owns or hands out,
    // so the window must not go before the thread; the destructor joins it for that reason.
    setup.Host = this;
    setup.Display = answerDisplay();
    setup.Model = &Model;
    setup.Commands = &Commands;
    setup.Dispatch = Dispatch;
    setup.UnitCode = unit;
    setup.Owner = std::move(owner);
    setup.Pending = &pendingRequests();
    setup.Releases = std::move(*releases);
    // The pointer is stored before start(), so diagnosisRunning() is already true when the thread
    // begins to report.
    ecuThread_ = std::make_unique<ECU_Thread>(std::move(setup));
    ecuThread_->start();
}

// Only asks for the stop and does not wait. The thread objects stay, and a new start is refused,
// until FinishDiagnosis has joined them.
void TECU::SpeedButton2Click()
{
    if (ecuThread_)
        ecuThread_->stopAfterClicks();
    if (placeholder_)
        placeholder_->terminate();
    if (diagnosisRunning())
        readoutsNoLongerPolled();
    // With no new points to follow, the user may drag the charts along the time axis.
    Graphs->setPanning(true);
}

// The window-manager's Alt+F4 and the close box come through closeEvent; the key stops only.
void TECU::EmergencyStop()
{
    SpeedButton2Click();
}

void TECU::END_ECUthread()
{
    diagnosisEnded();
}

// The window's own log is copied to the chosen file. The engine's is emptied once the copy is safe; the
// gearbox's is kept and goes on growing.
void TECU::SpeedButton3Click()
{
    if (isGearbox())
        saveLog("jatco", ExchangeLog::AfterCopy::Keep);
    else
        saveLog("ecu", ExchangeLog::AfterCopy::Empty);
}

// ---- Printing: each page's heading is its tab caption ------------------------------------------------

void TECU::Button17Click()
{
    EnginePrinting::print(choosePrinter, EnginePrinting::plainTitle(ui.PageControl2->tabText(2)),
                          *ui.StringGrid3);
}

void TECU::Button18Click()
{
    EnginePrinting::print(choosePrinter, EnginePrinting::plainTitle(ui.PageControl2->tabText(5)),
                          *ui.StringGrid10);
}

void TECU::N12Click()
{
    // Before any panels are placed in the scroll area it has no widget, and there is nothing to
    // print.
    if (QWidget* panels = ui.ScrollBox3->widget())
        EnginePrinting::print(choosePrinter, EnginePrinting::plainTitle(ui.PageControl2->tabText(1)),
                              *panels);
}

// Gives an editor the state and the two steps that make its changes visible. The callbacks hold
// this window's pointer, so they may be used only while the window exists, which the modal editors
// keep to.
EditedWindow TECU::editedWindow()
{
    EditedWindow w;
    w.State = this;
    w.RebuildPages = [this] {
        FillParamList();
        BuildGraphPage();
    };
    w.PublishLimits = [this] { Model.publishLimits(limits()); };
    return w;
}

EditedWindows TECU::shownEditedWindows()
{
    EditedWindows windows;
    // Reads the pointers directly, because instance() would create a window that was never opened.
    // Hidden windows are left out: FormShow rebuilds their pages and publishes their limits at the
    // next show.
    for (TECU* window : {ECU, ECUuni})
        if (window && window->isVisible())
            windows.push_back(window->editedWindow());
    return windows;
}

// The editors are made for each use and gone when they close.
void TECU::N1Click()
{
    TNabor editor(shownEditedWindows(), this);
    editor.exec();
}

void TECU::N2Click()
{
    TPredel editor(shownEditedWindows(), this);
    editor.exec();
}

// ---- Thread host --------------------------------------------------------------------------------------

StringGrid* TECU::errorGrid()
{
    return ui.StringGrid3;
}

void TECU::ClearErrorGrid()
{
    // The model is emptied too, otherwise the next refresh of the trouble codes would bring the
    // old rows back. One blank row stays, as the grid also keeps at least one.
    Model.with([](EngineData& d) { d.StringGrid3.assign(1, TroubleCodeRow{}); });
    DiagnosisWindow::ClearErrorGrid();
}

// Joins wait for the worker to end, so this must not be called on the worker's own thread. Both
// pointers are reset before the end is shown, so that diagnosisRunning() is false for everything
// that follows.
void TECU::FinishDiagnosis(const QString& portStatus, bool connected)
{
    if (ecuThread_) {
        ecuThread_->join();
        ecuThread_.reset();
    }
    if (placeholder_) {
        placeholder_->join();
        placeholder_.reset();
    }
    showDiagnosisEnd(portStatus, connected);
    END_ECUthread();
}

EngineDisplay TECU::answerDisplay()
{
    EngineDisplay display;
    display.ShowParameters = [this] { ShowParameters(); };
    // The argument is a mask of Step bits, so one call can refresh several grids at once.
    display.Refresh = [this](unsigned steps) { refreshGrids(steps); };
    display.ShowWarning = [this](const std::string& text) { showWarning(QString::fromStdString(text)); };
    display.Context = this;
    return display;
}

void TECU::fillGridColumn(StringGrid* grid, const GridColumn& column)
{
    // Rows beyond the shorter side are left as they are: a grid of 10 rows and a column of 8 get
    // rows 0 to 7 written, and 8 and 9 keep their text.
    const int rows = std::min(grid->rowCount(), column.rowCount());
    for (int r = 0; r < rows; ++r)
        grid->setCell(1, r, QString::fromStdString(column.at(r)));
}

void TECU::fillTroubleCodes()
{
    // The rows are copied out first, so the widgets are filled from a private copy while the model
    // is free for the answer thread.
    const std::vector<TroubleCodeRow> rows = Model.with([](const EngineData& d) { return d.StringGrid3; });
    ui.StringGrid3->setRowCount(std::max<int>(1, static_cast<int>(rows.size())));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TroubleCodeRow& row = rows[static_cast<size_t>(r)];
        ui.StringGrid3->setCell(0, r, QString::fromStdString(row.Code));
        ui.StringGrid3->setCell(1, r, QString::fromStdString(row.Current));
        ui.StringGrid3->setCell(2, r, QString::fromStdString(row.Stored));
        ui.StringGrid3->setCell(3, r, QString::fromStdString(row.Description));
    }
}

// The grids and labels the answer thread changed, from the model.
void TECU::refreshGrids(unsigned steps)
{
    {
        // Held for the whole block, because d refers to the live data that the answer thread
        // writes.
        auto lock = Model.lock();
        const EngineData& d = Model.data();
        if ((steps & StepAdcGrid) && ui.StringGrid2)
            fillGridColumn(ui.StringGrid2, d.StringGrid2);
        if (steps & StepMisfireGrid) {
            fillGridColumn(ui.StringGrid6, d.StringGrid6);
            fillGridColumn(ui.StringGrid7, d.StringGrid7);
        }
        // The knock step shares StringGrid7 with the misfire step, so this column is filled for
        // either bit.
        if (steps & StepKnockGrid)
            fillGridColumn(ui.StringGrid7, d.StringGrid7);
        if (steps & StepPassport) {
            fillGridColumn(ui.StringGrid4, d.StringGrid4);
            fillGridColumn(ui.StringGrid5, d.StringGrid5);
            fillGridColumn(ui.StringGrid9, d.StringGrid9);
        }
        if (steps & StepServiceRecords)
            fillGridColumn(ui.StringGrid10, d.StringGrid10);
        if (steps & StepActuatorLabels) {
            ui.Label3->setText(QString::fromStdString(d.Label3));
            ui.Label4->setText(QString::fromStdString(d.Label4));
        }
    }
    // Kept outside the block above, since fillTroubleCodes goes to the model by itself and the
    // lock has to be given back first.
    if (steps & StepTroubleCodes)
        fillTroubleCodes();
}
