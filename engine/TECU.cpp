#include "engine/TECU.h"

#include "catalogue/CatalogueHooks.h"
#include "engine/EngineHooks.h"
#include "engine/decode/EngineDispatch.h"
#include "engine/decode/EngineTexts.h"
#include "link/LinkOwner.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/OptionFile.h"
#include "link/TCOMPortFunc.h"
#include "platform/NumberText.h"
#include "widgets/DisplayFont.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"
#include "widgets/XYPlot.h"
#include "widgets/ZoomAnimation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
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

TECU* ECU = nullptr;

using namespace enginetexts;
using namespace enginewindow;

namespace {

QString t(const char* text)
{
    return QString::fromUtf8(text);
}

const QColor kGrey(208, 208, 208);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);

int s(double v)
{
    return ScreenScale::scaled(v);
}

QFont arial(int designSize, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, s(designSize) * 4 / 3));
    f.setBold(bold);
    return f;
}

QFont crystal()
{
    QFont f(DisplayFont::family().isEmpty() ? QStringLiteral("DejaVu Sans Mono") : DisplayFont::family());
    f.setPixelSize(std::max(1, s(15) * 4 / 3));
    f.setBold(true);
    return f;
}

void drawText(QPainter& p, const QRect& rect, const QColor& brush, const QColor& pen, const QFont& font,
              const QString& text, bool centred)
{
    p.fillRect(rect, brush);
    p.setPen(pen);
    p.setFont(font);
    p.drawText(rect, Qt::AlignVCenter | Qt::TextSingleLine | (centred ? Qt::AlignHCenter : Qt::AlignLeft), text);
}

bool isKey(int key, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Key codes of the Cyrillic letters on the S, D and F keys of the Russian layout.
constexpr int kCyrillicYeru = 0x042B;
constexpr int kCyrillicVe = 0x0412;
constexpr int kCyrillicA = 0x0410;

// Letters are matched by their place on the keyboard, so the Russian layout works the same.
constexpr int kKeyS[] = {Qt::Key_S, kCyrillicYeru};
constexpr int kKeyD[] = {Qt::Key_D, kCyrillicVe};
constexpr int kKeyF[] = {Qt::Key_F, kCyrillicA};

bool matches(int key, const int (&keys)[2])
{
    return key == keys[0] || key == keys[1];
}

// Value actuators per unit code: the items driven by a value instead of on and off.
bool valueItem(int unit, int item)
{
    struct Row
    {
        std::initializer_list<int> codes;
        std::initializer_list<int> items;
    };
    static const Row rows[] = {
        {{1, 7, 11}, {7, 8, 9}},       {{2, 8, 12}, {11, 12}},          {{3, 4}, {0, 11}},
        {{5, 6, 13, 34}, {14, 15, 16}}, {{10, 14, 27, 28}, {14, 15}},  {{33}, {13, 14}},
        {{9, 32, 42}, {12, 13, 14}},   {{31}, {10, 11, 12}},           {{30}, {13, 14, 15}},
        {{29, 43, 44}, {8, 9, 10, 11, 12}},
    };
    for (const Row& r : rows)
        if (isKey(unit, r.codes))
            return isKey(item, r.items);
    return false;
}

} // namespace

TECU::TECU(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
    setWindowState(Qt::WindowMaximized);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGrey);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(QFont(QStringLiteral("Arial")));
    ui.PageControl2->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: rgb(208,208,208); color: black; min-width: %1px; padding: 3px; }"
        "QTabBar::tab:selected { font-weight: bold; }")
                                                 .arg(s(145)));
    // The two drop-down menus: grey items, the chosen one light blue with a blue frame.
    const QString menuStyle = QStringLiteral(
        "QMenu { background: rgb(208,208,208); font-family: Arial; }"
        "QMenu::item { padding: 3px 20px 3px 24px; color: black; }"
        "QMenu::item:selected { background: rgb(198,211,239); border: 1px solid rgb(49,105,198); }"
        "QMenu::item:disabled { color: gray; }"
        "QMenu::separator { height: 1px; background: gray; margin: 2px 0 2px 20px; }");
    for (QMenu* menu : {ui.RxPopupMenu1, ui.RxPopupMenu2, ui.N4})
        menu->setStyleSheet(menuStyle);
    chooseLogFile = [this] {
        QFileDialog dialog(this, t(kSaveLogTitle), QString::fromStdString(Hub().ProgramDir + "LOG"),
                           QString::fromUtf8(kSaveLogFilter).section(u'|', 0, 0));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("log"));
        dialog.selectFile(QStringLiteral("*.log"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    setUpGrids();
    connectControls();
    qApp->installEventFilter(this);
}

TECU::~TECU()
{
    qApp->removeEventFilter(this);
    if (ecuThread_)
        ecuThread_->stopAndJoin();
    if (canThread_)
        canThread_->stopAndJoin();
    if (propsLoaded_)
        saveProps();
    if (ECU == this)
        ECU = nullptr;
}

TECU* TECU::instance()
{
    if (!ECU)
        ECU = new TECU;
    return ECU;
}

bool TECU::diagnosisRunning() const
{
    return ecuThread_ || canThread_;
}

int TECU::activePage() const
{
    return ui.PageControl2->currentIndex();
}

int TECU::listSetRow() const
{
    const int s = ui.ComboBox4->currentIndex();
    if (s >= 0 && s <= 8)
        return s;
    return s == 9 ? kUserListSet : -1;
}

// Grids: column widths scaled by the screen, cells drawn by their owner.
void TECU::setUpGrids()
{
    ui.StringGrid1->setColumnWidths({s(350), s(70)});
    ui.StringGrid2->setColumnWidths({s(216), s(70)});
    ui.StringGrid3->setColumnWidths({s(70), s(50), s(50), s(510)});
    ui.StringGrid4->setColumnWidths({s(300), s(150)});
    ui.StringGrid5->setColumnWidths({s(300), s(150)});
    ui.StringGrid6->setColumnWidths({s(390), s(70)});
    ui.StringGrid7->setColumnWidths({s(390), s(70)});
    ui.StringGrid9->setColumnWidths({s(300), s(50)});
    ui.StringGrid10->setColumnWidths({s(380), s(160)});
    // The names take what the frame leaves beside the values.
    for (StringGrid* grid : {ui.StringGrid1, ui.StringGrid2, ui.StringGrid6, ui.StringGrid7})
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    // Value grids: grey names, lime digital values; the selected row shows once the grid had the focus.
    const auto valueGrid = [this](StringGrid* grid, int flag, bool alarms) {
        grid->setDrawCell([this, grid, flag, alarms](QPainter& p, int col, int row, const QRect& rect,
                                                     StringGrid::CellState state) {
            if (state.focused)
                GridFocusFlags[static_cast<size_t>(flag)] = 1;
            const bool highlight = state.selected && GridFocusFlags[static_cast<size_t>(flag)] == 1;
            const QString text = grid->cell(col, row);
            if (col == 0) {
                drawText(p, rect, kGrey, Qt::black, arial(9, false), text, false);
                if (highlight)
                    drawText(p, rect, kYellow, Qt::black, arial(9, true), text, false);
            } else if (col == 1) {
                QColor pen = kLime;
                if (alarms && row >= 0 && row < enginemodel::kParamSlots && RowAlarm[static_cast<size_t>(row)] == 1 &&
                    Hub().ToleranceIndication == 1)
                    pen = kRed;
                else if (highlight)
                    pen = kYellow;
                drawText(p, rect, Qt::black, pen, crystal(), text, true);
            }
        });
    };
    valueGrid(ui.StringGrid1, 0, true);
    valueGrid(ui.StringGrid2, 1, false);
    valueGrid(ui.StringGrid6, 2, false);
    valueGrid(ui.StringGrid7, 3, false);

    ui.StringGrid10->setDrawCell([grid = ui.StringGrid10](QPainter& p, int col, int row, const QRect& r,
                                                          StringGrid::CellState) {
        if (col == 0)
            drawText(p, r, kGrey, Qt::black, arial(9, false), grid->cell(col, row), false);
        else if (col == 1)
            drawText(p, r, Qt::black, kLime, arial(9, true), grid->cell(col, row), true);
    });
    ui.StringGrid3->setDrawCell([grid = ui.StringGrid3](QPainter& p, int col, int row, const QRect& r,
                                                        StringGrid::CellState) {
        const QString text = grid->cell(col, row);
        switch (col) {
        case 0: drawText(p, r, kGrey, Qt::black, arial(9, true), text, false); break;
        case 1: drawText(p, r, kGrey, kRed, arial(8, true), text, false); break;
        case 2: drawText(p, r, kGrey, kMaroon, arial(8, true), text, false); break;
        case 3: drawText(p, r, kGrey, Qt::black, arial(8, false), text, false); break;
        default: break;
        }
    });
    const auto passportGrid = [](StringGrid* grid, int valueSize) {
        grid->setDrawCell([grid, valueSize](QPainter& p, int col, int row, const QRect& r, StringGrid::CellState) {
            if (col == 0)
                drawText(p, r, kGrey, Qt::black, arial(9, false), grid->cell(col, row), false);
            else if (col == 1)
                drawText(p, r, kGrey, Qt::black, arial(valueSize, true), grid->cell(col, row), false);
        });
    };
    passportGrid(ui.StringGrid4, 9);
    passportGrid(ui.StringGrid5, 9);
    passportGrid(ui.StringGrid9, 10);
}

void TECU::connectControls()
{
    connect(ui.SpeedButton1, &QToolButton::clicked, this, &TECU::SpeedButton1Click);
    connect(ui.SpeedButton2, &QToolButton::clicked, this, &TECU::SpeedButton2Click);
    connect(ui.SpeedButton3, &QToolButton::clicked, this, &TECU::SpeedButton3Click);
    connect(ui.SpeedButton7, &QToolButton::clicked, this, &TECU::SpeedButton7Click);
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
        setCommand(6);
    });
    connect(ui.Button3, &QPushButton::clicked, this, [this] { Commands.WriteRequest = 1; });
    connect(ui.Button5, &QPushButton::clicked, this, [this] { Commands.ServiceRecordsRequest = 1; });
    connect(ui.Button9, &QPushButton::clicked, this, [this] { Commands.ServiceRecordsRequest = 2; });
    connect(ui.ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!rebuilding_)
            ShowActuatorControl();
    });
    connect(ui.ComboBox6, &QComboBox::currentIndexChanged, this, [this] {
        if (!rebuilding_)
            ShowActuatorControlG();
    });
    connect(ui.ComboBox4, &QComboBox::activated, this, &TECU::FillParamList);
    connect(ui.ComboBox5, &QComboBox::activated, this, &TECU::BuildGraphPage);
    connect(ui.ComboBox2, &QComboBox::activated, this, &TECU::SelectPlotAxisY);
    connect(ui.ComboBox3, &QComboBox::activated, this, &TECU::SelectPlotAxisX);
    connect(ui.CheckParamList, &QListWidget::itemChanged, this, [this] {
        if (!rebuilding_)
            CheckParamListClickCheck();
    });
    connect(ui.CheckParamList1, &QListWidget::itemChanged, this, [this] {
        if (!rebuilding_)
            CheckParamList1ClickCheck();
    });
    connect(ui.Button6, &QPushButton::clicked, this, &TECU::Button6Click);
    connect(ui.Button7, &QPushButton::clicked, this, &TECU::Button7Click);
    connect(ui.Button10, &QPushButton::clicked, this, &TECU::Button10Click);
    connect(ui.CheckBox1, &QCheckBox::toggled, this, [this](bool on) { Commands.ShowAdc = on; });
    connect(ui.PageControl2, &QTabWidget::currentChanged, this, [this] {
        Model.ActivePage = activePage();
        if (!rebuilding_)
            UpdatePageControls();
    });
    connect(ui.N3, &QAction::triggered, this, &TECU::N3Click);
    connect(ui.Kline1, &QAction::triggered, this, &TECU::Kline1Click);
    connect(ui.ELM3271, &QAction::triggered, this, &TECU::ELM3271Click);
    connect(ui.RxPopupMenu1, &QMenu::aboutToShow, this, &TECU::RxPopupMenu1Popup);
    connect(ui.N6, &QAction::triggered, this, [] {
        if (EngineServices().showOptionBox)
            EngineServices().showOptionBox();
    });
}

// ---- Showing and closing ------------------------------------------------------------------------------

void TECU::applyProfile()
{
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
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    for (QComboBox* combo : {ui.ComboBox2, ui.ComboBox3}) {
        combo->clear();
        combo->addItems(names);
    }
    ui.ComboBox2->setCurrentIndex(n ? EngineStoredProps::clampIndex(PlotAxisY, n) : -1);
    ui.ComboBox3->setCurrentIndex(n ? EngineStoredProps::clampIndex(PlotAxisX, n) : -1);
    for (QComboBox* combo : {ui.ComboBox1, ui.ComboBox6}) {
        combo->clear();
        combo->addItems(ActuatorNames);
        combo->setCurrentIndex(ActuatorNames.isEmpty() ? -1 : 0);
    }
    ui.Edit1->setMaxLength(Edit1MaxLength);
    ui.Label14->setVisible(Label14Visible);
    ui.Label15->setVisible(Label15Visible);
    ui.Button15->setVisible(Button15Visible);
    if (!Button4Caption.isEmpty())
        ui.Button4->setText(Button4Caption);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.RadioButton1, ui.RadioButton2, ui.Shape17, ui.Label16,
                                                      ui.Button16})
        w->setVisible(LaunchControlsVisible);
    ui.PageControl2->setTabVisible(4, TabSheet5Visible);
    ui.PageControl2->setTabVisible(5, TabSheet6Visible);

    const std::pair<StringGrid*, const QStringList*> layouts[] = {
        {ui.StringGrid2, &StringGrid2Rows}, {ui.StringGrid4, &StringGrid4Rows}, {ui.StringGrid5, &StringGrid5Rows},
        {ui.StringGrid9, &StringGrid9Rows}, {ui.StringGrid10, &StringGrid10Rows}};
    for (const auto& [grid, rows] : layouts) {
        if (rows->isEmpty())
            continue;
        grid->setRowCount(static_cast<int>(rows->size()));
        for (int r = 0; r < rows->size(); ++r)
            grid->setCell(0, r, rows->at(r));
    }
    Model.with([&](EngineData& d) {
        const std::pair<GridColumn*, const QStringList*> columns[] = {
            {&d.StringGrid2, &StringGrid2Rows}, {&d.StringGrid4, &StringGrid4Rows}, {&d.StringGrid5, &StringGrid5Rows},
            {&d.StringGrid9, &StringGrid9Rows}, {&d.StringGrid10, &StringGrid10Rows}};
        for (const auto& [column, rows] : columns)
            if (!rows->isEmpty())
                column->setRowCount(static_cast<int>(rows->size()));
    });
    rebuilding_ = false;
}

void TECU::loadProps()
{
    EngineStoredProps props;
    props.load(IniFileName);
    propsLoaded_ = true;
    if (!props.Loaded)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    props.clampPlacement(screen ? screen->availableGeometry() : QRect());
    rebuilding_ = true;
    if (props.WindowState == 2) {
        setWindowState(Qt::WindowMaximized);
    } else {
        setWindowState(Qt::WindowNoState);
        setGeometry(props.Left, props.Top, props.Width, props.Height);
    }
    ui.PageControl2->setCurrentIndex(EngineStoredProps::clampIndex(props.TabIndex, kPages));
    const std::pair<QComboBox*, int> combos[] = {{ui.ComboBox1, props.ComboBox1}, {ui.ComboBox2, props.ComboBox2},
                                                 {ui.ComboBox3, props.ComboBox3}, {ui.ComboBox4, props.ComboBox4},
                                                 {ui.ComboBox5, props.ComboBox5}, {ui.ComboBox6, props.ComboBox6}};
    for (const auto& [combo, index] : combos)
        if (combo->count() > 0)
            combo->setCurrentIndex(EngineStoredProps::clampIndex(index, combo->count()));
    GHeight_label = props.GHeight_label;
    ComboList10 = props.ComboList10;
    ComboList9 = props.ComboList9;
    rebuilding_ = false;
    Model.ActivePage = activePage();
}

void TECU::saveProps()
{
    if (IniFileName.isEmpty())
        return;
    EngineStoredProps props;
    const QRect g = normalGeometry();
    props.Left = g.left();
    props.Top = g.top();
    props.Width = g.width();
    props.Height = g.height();
    props.PixelsPerInch = logicalDpiX();
    props.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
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
    props.save(IniFileName);
}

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
    if (!ProgressBar) {
        ProgressBar = new QProgressBar(ui.StatusBar1);
        ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
        ProgressBar->setRange(0, 100);
        ProgressBar->setTextVisible(false);
        ProgressBar->hide();
        if (QLabel* panel2 = ui.StatusBar1->panel(2)) {
            ProgressBar->setParent(panel2);
            ProgressBar->setGeometry(1, 1, std::max(1, panel2->width() - 2), std::max(1, panel2->height() - 2));
        }
    }
    Commands.CommandCode = 0;
    Commands.ActuatorRequest = 1;
    Commands.ActuatorAction = 0;
    Commands.ActuatorDriven = 0;
    Commands.ActuatorReleasePending = 0;
    Commands.PreviousActuator = 0;
    Commands.PreviousActuatorG = 0;
    Commands.WriteRequest = 0;
    Commands.ServiceRecordsRequest = 0;
    Model.SelectedActuator = 0;
    Model.SelectedActuatorG = 0;
    Paused = 0;
    GraphWidthStep = 0;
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
    refreshGrids(~0u);

    rebuildFromLabels();
    Model.publishLimits(limits());

    const bool kLine = Hub().Options.AdapterKind == akKLine;
    ui.Kline1->setChecked(kLine);
    ui.ELM3271->setChecked(!kLine);
    setStatusText(4, kLine ? QStringLiteral("K-Line") : QStringLiteral("ELM327"));
    ui.N3->setChecked(Hub().ToleranceIndication == 1);
    paintTolerancePanel();
    const bool graphPage = activePage() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{ui.SpeedButton4, ui.SpeedButton5, ui.SpeedButton6})
        w->setVisible(graphPage);
    ui.RxSpeedButton3->setEnabled(graphPage);

    FillParamList();
    BuildGraphPage();
    ShowActuatorControl();
    SelectPlotAxisY();
    SelectPlotAxisX();
    ShowActuatorControlG();
    Model.ActivePage = activePage();
    Commands.ShowAdc = ui.CheckBox1->isChecked();
    if (Live().AutoStart)
        SpeedButton1Click();
}

void TECU::closeEvent(QCloseEvent* event)
{
    // A running diagnosis is stopped first. The close box only stops it; a close the program asked for
    // (a unit switch, Alt+Esc) goes through once the thread has ended.
    if (diagnosisRunning()) {
        if (!event->spontaneous())
            closeWhenEnded_ = true;
        SpeedButton2Click();
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TECU::requestProgramClose()
{
    if (diagnosisRunning()) {
        closeWhenEnded_ = true;
        SpeedButton2Click();
        return;
    }
    close();
}

void TECU::FormClose()
{
    for (int panel = 0; panel < 4; ++panel)
        setStatusText(panel, QString());
    delete ProgressBar;
    ProgressBar = nullptr;
    saveProps();
    if (Hub().SwitchingUnit != 0)
        return;
    ZoomAnimation::close(this);
    if (EngineServices().showMainWindow)
        EngineServices().showMainWindow();
}

// ---- Diagnosis control ----------------------------------------------------------------------------------

void TECU::SpeedButton1Click()
{
    if (diagnosisRunning())
        return;
    LinkOwner owner("diagnosis");
    if (!owner) {
        showWarning(QString::fromUtf8(LinkOwner::busyText().data(), static_cast<qsizetype>(LinkOwner::busyText().size())));
        return;
    }
    COMPortFunc.AnswerValid = 0;
    Commands.clearPending();
    const int page = activePage();
    if (page == 0 || page == 1) {
        Commands.ActuatorRequest = 1;
        Commands.ActuatorAction = 0;
        Commands.ActuatorDriven = 0;
        Commands.ActuatorReleasePending = 0;
        Commands.PreviousActuator = 0;
        Commands.PreviousActuatorG = 0;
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
    for (int panel = 0; panel < 4; ++panel)
        setStatusText(panel, QString());
    const int unit = Hub().UnitType;
    Commands.ChartTimeStep = 0.2;
    Paused = 0;
    ui.SpeedButton4->setChecked(false);
    closeWhenEnded_ = false;
    Hub().Idle = 0;
    if (unit == 27) {
        owner.release();
        canThread_ = std::make_unique<ECUCAN_Thread>(this);
        canThread_->start();
        return;
    }
    ECU_Thread::Setup setup;
    setup.Host = this;
    setup.Model = &Model;
    setup.Commands = &Commands;
    setup.Dispatch = Dispatch;
    setup.UnitCode = unit;
    setup.Owner = std::move(owner);
    ecuThread_ = std::make_unique<ECU_Thread>(std::move(setup));
    ecuThread_->start();
}

void TECU::SpeedButton2Click()
{
    if (ecuThread_)
        ecuThread_->terminate();
    if (canThread_)
        canThread_->terminate();
}

// The window-manager's Alt+F4 and the close box come through closeEvent; the key stops only.
void TECU::EmergencyStop()
{
    SpeedButton2Click();
}

void TECU::END_ECUthread()
{
    Hub().Idle = 1;
    if (closeWhenEnded_) {
        closeWhenEnded_ = false;
        close();
    }
}

// The exchange log is copied to the chosen file and emptied only when the copy succeeded.
void TECU::SpeedButton3Click()
{
    const QString target = chooseLogFile ? chooseLogFile() : QString();
    if (!target.isEmpty()) {
        const bool copied = Hub().LogFile.copyTo(target.toStdString());
        showWarning(t(copied ? kLogSaved : kLogSaveFailed));
    }
    if (Hub().LogFile.isOpen())
        setStatusText(1, t(kFileOpened));
}

void TECU::SpeedButton7Click()
{
    if (Catalogue().openCatalogue)
        Catalogue().openCatalogue();
}

void TECU::setCommand(int code)
{
    Commands.CommandCode = code;
}

// ---- Thread host --------------------------------------------------------------------------------------

void TECU::ShowSearching()
{
    ui.SpeedButton2->setEnabled(true);
    ui.SpeedButton1->setEnabled(false);
    ui.SpeedButton7->setEnabled(false);
    ui.N4->menuAction()->setEnabled(false);
    ui.N6->setEnabled(false);
    setStatusText(0, t(kSearchingAdapter));
}

void TECU::ShowConnecting(const QString& portText)
{
    setStatusText(0, portText);
    setStatusText(1, t(kConnecting));
}

void TECU::ClearErrorGrid()
{
    Model.with([](EngineData& d) { d.StringGrid3.assign(1, TroubleCodeRow{}); });
    for (int r = 0; r < ui.StringGrid3->rowCount(); ++r)
        ui.StringGrid3->clearRow(r);
    ui.StringGrid3->setRowCount(1);
}

void TECU::FinishDiagnosis(const QString& portStatus, bool connected)
{
    if (ecuThread_) {
        ecuThread_->join();
        ecuThread_.reset();
    }
    if (canThread_) {
        canThread_->join();
        canThread_.reset();
    }
    setProgress(-1);
    setStatusText(0, portStatus);
    setStatusText(1, t(connected ? kDiagnosisEnded : kConnectFailed));
    ui.SpeedButton2->setEnabled(false);
    ui.SpeedButton1->setEnabled(true);
    ui.SpeedButton7->setEnabled(true);
    ui.N4->menuAction()->setEnabled(true);
    ui.N6->setEnabled(true);
    END_ECUthread();
}

void TECU::setStatusText(int panel, const QString& text)
{
    ui.StatusBar1->setPanelText(panel, text);
}

void TECU::setProgress(int position)
{
    if (!ProgressBar)
        return;
    ProgressBar->setVisible(position >= 0);
    if (position >= 0)
        ProgressBar->setValue(position);
}

void TECU::showWarning(const QString& text)
{
    if (EngineServices().showWarning)
        EngineServices().showWarning(text);
}

void TECU::showErrorBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, this);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

EngineDisplay TECU::answerDisplay()
{
    EngineDisplay display;
    display.ShowParameters = [this] { ShowParameters(); };
    display.Refresh = [this](unsigned steps) { refreshGrids(steps); };
    display.ShowWarning = [this](const std::string& text) { showWarning(QString::fromStdString(text)); };
    display.Context = this;
    return display;
}

void TECU::fillGridColumn(StringGrid* grid, const GridColumn& column)
{
    const int rows = std::min(grid->rowCount(), column.rowCount());
    for (int r = 0; r < rows; ++r)
        grid->setCell(1, r, QString::fromStdString(column.at(r)));
}

void TECU::fillTroubleCodes()
{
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
        auto lock = Model.lock();
        const EngineData& d = Model.data();
        if (steps & StepAdcGrid)
            fillGridColumn(ui.StringGrid2, d.StringGrid2);
        if (steps & StepMisfireGrid) {
            fillGridColumn(ui.StringGrid6, d.StringGrid6);
            fillGridColumn(ui.StringGrid7, d.StringGrid7);
        }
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
    if (steps & StepTroubleCodes)
        fillTroubleCodes();
}

// ---- List page ----------------------------------------------------------------------------------------

void TECU::FillParamList()
{
    const int row = listSetRow();
    if (row < 0)
        return;
    rebuilding_ = true;
    const auto& set = ListSets[static_cast<size_t>(row)];
    for (int i = 0; i < ui.CheckParamList->count(); ++i) {
        ui.CheckParamList->item(i)->setCheckState(Qt::Unchecked);
        ui.StringGrid1->clearRow(i);
    }
    const int count = std::clamp<int>(set[0], 0, HiddenLabels::kSetEntries - 1);
    {
        auto lock = Model.lock();
        const EngineData& d = Model.data();
        for (int r = 0; r < count; ++r) {
            const int k = set[static_cast<size_t>(r + 1)];
            if (k < 0 || k >= enginemodel::kParamSlots)
                continue;
            if (QListWidgetItem* item = ui.CheckParamList->item(k))
                item->setCheckState(Qt::Checked);
            ui.StringGrid1->setVisible(true);
            if (ui.StringGrid1->rowCount() < r + 1)
                ui.StringGrid1->setRowCount(r + 1);
            ui.StringGrid1->setCell(0, r, ParamName[static_cast<size_t>(k)]);
            ui.StringGrid1->setCell(1, r, QString::fromStdString(d.ValueText[static_cast<size_t>(k)]));
            ui.StringGrid1->setRowCount(r + 1);
        }
    }
    if (count == 0)
        ui.StringGrid1->setVisible(false);
    const bool user = row == kUserListSet;
    for (QWidget* w : std::initializer_list<QWidget*>{ui.CheckParamList, ui.Button6, ui.Button7})
        w->setEnabled(user);
    if (user && activePage() == 0)
        ui.CheckParamList->setFocus();
    rebuilding_ = false;
}

void TECU::writeUserList()
{
    ComboList10 = HiddenLabels::formatSet(ListSets[kUserListSet]);
}

void TECU::writeUserGraphs()
{
    ComboList9 = HiddenLabels::formatSet(GraphSets[enginewindow::kUserGraphSet]);
}

// The set follows the ticks in the order the user made them.
void TECU::CheckParamListClickCheck()
{
    auto& set = ListSets[kUserListSet];
    for (int i = 0; i < ui.CheckParamList->count(); ++i) {
        const bool ticked = ui.CheckParamList->item(i)->checkState() == Qt::Checked;
        int count = set[0];
        const auto begin = set.begin() + 1;
        const auto end = begin + count;
        const auto at = std::find(begin, end, i);
        if (ticked && at == end && count < HiddenLabels::kSetEntries - 1) {
            set[static_cast<size_t>(++count)] = i;
            set[0] = count;
        } else if (!ticked && at != end) {
            std::move(at + 1, end, at);
            set[0] = count - 1;
        }
    }
    writeUserList();
    FillParamList();
}

void TECU::CheckParamList1ClickCheck()
{
    auto& set = GraphSets[enginewindow::kUserGraphSet];
    auto& modes = GraphMode[enginewindow::kUserGraphSet];
    for (int i = 0; i < ui.CheckParamList1->count(); ++i) {
        const bool ticked = ui.CheckParamList1->item(i)->checkState() == Qt::Checked;
        const int count = set[0];
        const auto begin = set.begin() + 1;
        const auto end = begin + count;
        const auto at = std::find(begin, end, i);
        if (ticked && at == end) {
            if (count >= kMaxUserGraphs) {
                QMessageBox::critical(this, t(kAttention), t(kMaxGraphs));
                break;
            }
            set[static_cast<size_t>(count + 1)] = i;
            modes[static_cast<size_t>(count)] = 0;
            set[0] = count + 1;
        } else if (!ticked && at != end) {
            const auto position = static_cast<size_t>(at - begin);
            std::move(at + 1, end, at);
            std::move(modes.begin() + static_cast<long>(position) + 1, modes.end(),
                      modes.begin() + static_cast<long>(position));
            set[0] = count - 1;
            for (int p = count - 1; p < kPanels; ++p)
                modes[static_cast<size_t>(p)] = 0;
        }
    }
    writeUserGraphs();
    BuildGraphPage();
}

void TECU::Button6Click()
{
    auto& set = ListSets[kUserListSet];
    const int n = std::min(ui.CheckParamList->count(), HiddenLabels::kSetEntries - 1);
    set[0] = n;
    for (int i = 0; i < n; ++i)
        set[static_cast<size_t>(i + 1)] = i;
    writeUserList();
    GridFocusFlags[0] = 0;
    FillParamList();
    if (activePage() == 0)
        ui.CheckParamList->setFocus();
}

void TECU::Button7Click()
{
    ListSets[kUserListSet].fill(0);
    ComboList10.clear();
    GridFocusFlags[0] = 0;
    FillParamList();
    if (activePage() == 0)
        ui.CheckParamList->setFocus();
}

void TECU::Button10Click()
{
    GraphSets[enginewindow::kUserGraphSet].fill(0);
    ComboList9.clear();
    BuildGraphPage();
    if (activePage() == 1)
        ui.CheckParamList1->setFocus();
}

// The graph panels themselves are laid out by the graph page; here the set's ticks and controls follow it.
void TECU::BuildGraphPage()
{
    const int s = ui.ComboBox5->currentIndex();
    if (s < 0 || s > 9)
        return;
    rebuilding_ = true;
    const auto& set = GraphSets[static_cast<size_t>(s)];
    for (int i = 0; i < ui.CheckParamList1->count(); ++i)
        ui.CheckParamList1->item(i)->setCheckState(Qt::Unchecked);
    GraphCount = std::clamp<int>(set[0], 0, kPanels);
    for (int p = 0; p < GraphCount; ++p)
        if (QListWidgetItem* item = ui.CheckParamList1->item(set[static_cast<size_t>(p + 1)]))
            item->setCheckState(Qt::Checked);
    const bool user = s == 9;
    ui.CheckParamList1->setEnabled(user);
    ui.Button10->setEnabled(user);
    rebuilding_ = false;
}

void TECU::selectAxis(QComboBox* combo, XYPlot* plot, bool vertical)
{
    int i = combo->currentIndex();
    if (i < 0)
        i = 0;
    if (static_cast<int>(ParamScale[static_cast<size_t>(i)].Kind) == TParamScale::Text) {
        QMessageBox::critical(this, t(kAttention), t(kTextParam));
        combo->setCurrentIndex(0);
        i = 0;
    }
    const TParamScale& scale = ParamScale[static_cast<size_t>(i)];
    if (vertical)
        plot->setAxisY(scale.Min, scale.Max, scale.GridStep);
    else
        plot->setAxisX(scale.Min, scale.Max, scale.GridStep);
    plot->clear();
}

void TECU::SelectPlotAxisY()
{
    selectAxis(ui.ComboBox2, ui.Chart1, true);
}

void TECU::SelectPlotAxisX()
{
    selectAxis(ui.ComboBox3, ui.Chart1, false);
}

// After each decoded live-data block: the value column of the shown set, its alarms and one plot point.
void TECU::ShowParameters()
{
    if (activePage() != 0)
        return;
    const int row = listSetRow();
    if (row < 0)
        return;
    const auto& set = ListSets[static_cast<size_t>(row)];
    const int count = std::min<int>(std::clamp<int>(set[0], 0, HiddenLabels::kSetEntries - 1),
                                    ui.StringGrid1->rowCount());
    double x = 0;
    double y = 0;
    {
        auto lock = Model.lock();
        const EngineData& d = Model.data();
        for (int r = 0; r < count; ++r) {
            const int k = set[static_cast<size_t>(r + 1)];
            if (k < 0 || k >= enginemodel::kParamSlots)
                continue;
            ui.StringGrid1->setCell(1, r, QString::fromStdString(d.ValueText[static_cast<size_t>(k)]));
            RowAlarm[static_cast<size_t>(r)] = d.LimitAlarm[static_cast<size_t>(k)];
        }
        const auto value = [&d](int k) {
            return k >= 0 && k < enginemodel::kParamSlots ? NumberText::read(d.ValueText[static_cast<size_t>(k)]) : 0.0;
        };
        x = value(ui.ComboBox3->currentIndex());
        y = value(ui.ComboBox2->currentIndex());
    }
    ui.Chart1->addPoint(x, y);
}

// ---- Actuator controls --------------------------------------------------------------------------------

void TECU::ShowActuatorControl()
{
    const int i = ui.ComboBox1->currentIndex();
    const int unit = Hub().UnitType;
    const bool value = valueItem(unit, i);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.BitBtn1, ui.BitBtn2, ui.BitBtn3})
        w->setVisible(value);
    ui.Button1->setVisible(!value);
    ui.Button11->setVisible(!value);
    if (unit == 3 || unit == 4) {
        ui.BitBtn7->setVisible(value);
        ui.Button11->setText(t(kHandBack));
        ui.Button1->setText(t(i >= 1 && i <= 4 ? kSwitchOffAmp : kSwitchOnAmp));
    } else {
        ui.Button1->setText(t(kSwitchOnAmp));
        ui.Button11->setText(t(kSwitchOff));
        ui.BitBtn7->setVisible(true);
    }
    Model.SelectedActuator = i >= 0 && i < enginemodel::kActuatorIds ? ActuatorIds[static_cast<size_t>(i)] : 0;
    Commands.ActuatorStateQuery = 1;
    if (Commands.ActuatorDriven == 1)
        Commands.ActuatorReleasePending = 1;
    Commands.ActuatorRequest = 1;
}

void TECU::ShowActuatorControlG()
{
    const int i = ui.ComboBox6->currentIndex();
    const int unit = Hub().UnitType;
    const bool value = valueItem(unit, i);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.BitBtn4, ui.BitBtn5, ui.BitBtn6})
        w->setVisible(value);
    ui.Button14->setVisible(!value);
    ui.Button13->setVisible(!value);
    if (unit == 3 || unit == 4) {
        ui.BitBtn8->setVisible(value);
        ui.Button13->setText(t(kHandBackShort));
        ui.Button14->setText(t(i >= 1 && i <= 4 ? kOffShortAmp : kOnShort));
    } else {
        ui.Button14->setText(t(kOnShort));
        ui.Button13->setText(t(kOffShort));
        ui.BitBtn8->setVisible(true);
    }
    Model.SelectedActuatorG = i >= 0 && i < enginemodel::kActuatorIds ? ActuatorIds[static_cast<size_t>(i)] : 0;
    Commands.ActuatorStateQuery = 1;
    if (Commands.ActuatorDriven == 1)
        Commands.ActuatorReleasePending = 1;
    Commands.ActuatorRequest = 1;
}

void TECU::UpdatePageControls()
{
    const int p = activePage();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.SpeedButton4, ui.SpeedButton5, ui.SpeedButton6})
        w->setVisible(p == 1);
    ui.RxSpeedButton3->setEnabled(p == 1);
    armPageChange(p);
}

void TECU::armPageChange(int p)
{
    if (p == 0 || p == 1) {
        const int i = ui.ComboBox1->currentIndex();
        const int g = ui.ComboBox6->currentIndex();
        Model.SelectedActuator = i >= 0 && i < enginemodel::kActuatorIds ? ActuatorIds[static_cast<size_t>(i)] : 0;
        Model.SelectedActuatorG = g >= 0 && g < enginemodel::kActuatorIds ? ActuatorIds[static_cast<size_t>(g)] : 0;
        Commands.ActuatorStateQuery = 1;
    }
    if (p <= 4) {
        Commands.ActuatorRequest = 1;
        if (Commands.ActuatorDriven == 1)
            Commands.ActuatorReleasePending = 1;
    }
}

// ---- Menus and the tolerance indicator ----------------------------------------------------------------

void TECU::paintTolerancePanel()
{
    QLabel* panel = ui.StatusBar1->panel(5);
    if (!panel)
        return;
    panel->setText(t(kTolerancePanel));
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->setStyleSheet(Hub().ToleranceIndication == 1 ? QStringLiteral("background: rgb(255,0,0); color: white;")
                                                        : QStringLiteral("background: rgb(208,208,208); color: black;"));
    ui.StringGrid1->viewport()->update();
}

void TECU::N3Click()
{
    const int on = ui.N3->isChecked() ? 1 : 0;
    Hub().ToleranceIndication = static_cast<uint8_t>(on);
    Hub().Options.ToleranceIndication = static_cast<uint8_t>(on);
    paintTolerancePanel();
    OptionFile::saveAndReport();
}

void TECU::setAdapter(bool kLine)
{
    Hub().Options.AdapterKind = kLine ? akKLine : akElm327;
    Live().KLineAdapter = kLine;
    ui.Kline1->setChecked(kLine);
    ui.ELM3271->setChecked(!kLine);
    setStatusText(4, kLine ? QStringLiteral("K-Line") : QStringLiteral("ELM327"));
    if (EngineServices().adapterChanged)
        EngineServices().adapterChanged();
    OptionFile::saveAndReport();
}

void TECU::Kline1Click()
{
    setAdapter(true);
}

void TECU::ELM3271Click()
{
    setAdapter(false);
}

void TECU::RxPopupMenu1Popup()
{
    ui.Kline1->setChecked(Hub().Options.AdapterKind != 0);
    ui.ELM3271->setChecked(Hub().Options.AdapterKind == 0);
}

// ---- Keys ---------------------------------------------------------------------------------------------

bool TECU::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if ((press || release) && isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && widget->isWindow() == (widget == this)) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool consumed = press ? handleKey(key) : handleKeyRelease(key);
            // Characters typed into a text field always reach it.
            const bool textField = qobject_cast<QLineEdit*>(widget) != nullptr;
            return consumed && !(textField && !key->text().isEmpty() &&
                                 !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        }
    }
    return QWidget::eventFilter(watched, event);
}

QAbstractButton* TECU::keyButton(int key, int page) const
{
    if (page != 0 && page != 1)
        return nullptr;
    const bool list = page == 0;
    if (matches(key, kKeyF))
        return list ? static_cast<QAbstractButton*>(ui.BitBtn3) : ui.BitBtn4;
    if (matches(key, kKeyS)) {
        QPushButton* step = list ? ui.BitBtn2 : ui.BitBtn5;
        return step->isVisible() ? step : (list ? ui.Button11 : ui.Button13);
    }
    if (matches(key, kKeyD)) {
        QPushButton* step = list ? ui.BitBtn1 : ui.BitBtn6;
        return step->isVisible() ? step : (list ? ui.Button1 : ui.Button14);
    }
    return nullptr;
}

void TECU::pressByKey(QAbstractButton* button)
{
    if (button && button->isEnabled()) {
        button->setDown(true);
        button->click();
    }
}

bool TECU::handleKeyRelease(QKeyEvent* key)
{
    if (key->isAutoRepeat())
        return false;
    const int page = activePage();
    if (QAbstractButton* button = keyButton(key->key(), page)) {
        button->setDown(false);
        (page == 0 ? ui.ComboBox1 : ui.ComboBox6)->setFocus();
    }
    return false;
}

bool TECU::handleKey(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int page = activePage();
    const auto scroll = [](QAbstractScrollArea* area, bool vertical, int step) {
        QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
        bar->setValue(bar->value() + step * bar->singleStep());
    };
    if (mods == Qt::AltModifier) {
        QAbstractScrollArea* box = page == 0 ? static_cast<QAbstractScrollArea*>(ui.ScrollBox1)
                                   : page == 1 ? static_cast<QAbstractScrollArea*>(ui.ScrollBox2)
                                               : nullptr;
        if (matches(key, kKeyS))
            SpeedButton3Click();
        else if (key == Qt::Key_Escape)
            requestProgramClose();
        else if (key == Qt::Key_F4)
            EmergencyStop();
        else if (box && isKey(key, {Qt::Key_Left, Qt::Key_Right}))
            scroll(box, false, key == Qt::Key_Left ? -1 : 1);
        else if (box && isKey(key, {Qt::Key_Up, Qt::Key_Down}))
            scroll(box, true, key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (mods == Qt::ControlModifier) {
        if (key >= Qt::Key_1 && key <= Qt::Key_6) {
            const int target = key - Qt::Key_1;
            if (ui.PageControl2->isTabVisible(target)) {
                ui.PageControl2->setCurrentIndex(target);
                UpdatePageControls();
            }
        }
        return true;
    }
    if (mods == (Qt::ShiftModifier | Qt::AltModifier)) {
        const bool up = isKey(key, {Qt::Key_Up, Qt::Key_Left});
        if (page == 0 && isKey(key, {Qt::Key_Up, Qt::Key_Down}))
            scroll(ui.StringGrid1, true, up ? -1 : 1);
        else if (page == 0 && isKey(key, {Qt::Key_Left, Qt::Key_Right}))
            scroll(ui.StringGrid2, true, up ? -1 : 1);
        else if (page == 4 && isKey(key, {Qt::Key_Up, Qt::Key_Down}))
            scroll(ui.StringGrid6, true, up ? -1 : 1);
        else if (page == 4 && isKey(key, {Qt::Key_Left, Qt::Key_Right}))
            scroll(ui.StringGrid7, true, up ? -1 : 1);
        else if (page == 1 && isKey(key, {Qt::Key_Up, Qt::Key_Down}))
            scroll(ui.ScrollBox3, true, up ? -1 : 1);
        return true;
    }
    if (mods != Qt::NoModifier)
        return true;

    // Plain keys: passed on when they acted on this page; arrows always; the rest consumed.
    if (key == Qt::Key_Left || key == Qt::Key_Right)
        return false;
    if (key == Qt::Key_F1) {
        SpeedButton1Click();
        return false;
    }
    if (key == Qt::Key_Escape) {
        if (Hub().Idle == 0)
            SpeedButton2Click();
        else
            requestProgramClose();
        return false;
    }
    if (key == Qt::Key_F5 && page == 0) {
        ui.ComboBox1->setFocus();
        ui.ComboBox1->showPopup();
        return false;
    }
    if (key == Qt::Key_F5 && page == 1) {
        ui.ComboBox6->setFocus();
        return false;
    }
    if (key == Qt::Key_F6 && page == 0) {
        ui.ComboBox2->setFocus();
        return false;
    }
    if (key == Qt::Key_F7 && page == 0) {
        ui.ComboBox3->setFocus();
        return false;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && (page == 0 || page == 1)) {
        const int item = key == Qt::Key_0 ? 9 : key - Qt::Key_1;
        if (page == 0) {
            ui.ComboBox4->setCurrentIndex(item);
            FillParamList();
            if (item == 9)
                ui.CheckParamList->setFocus();
        } else {
            ui.ComboBox5->setCurrentIndex(item);
            BuildGraphPage();
            if (item == 9)
                ui.CheckParamList1->setFocus();
        }
        return false;
    }
    if (QAbstractButton* button = keyButton(key, page)) {
        if (!event->isAutoRepeat())
            pressByKey(button);
        return false;
    }
    return true;
}
