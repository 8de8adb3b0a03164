/*
 * Fills the list page and keeps it current, and holds the user's own parameter sets for the list
 * and graph pages, the plot axes and the choice of actuator controls. A set is an array whose
 * entry 0 is the number of parameters and whose following entries are parameter indices in display
 * order; changes to the user's sets are also written to their text form. FillParamList lays out
 * the rows of a set, after which refreshListPage updates just the values, alarms and plot point
 * for each ShowParameters call. Values come from the model the answer thread writes, so they are
 * read under its lock. The actuator part stores the chosen identifiers and raises requests that
 * the polling thread picks up.
 */
#include "engine/TECU.h"

#include "engine/GraphPage.h"

#include "catalogue/CatalogueHooks.h"
#include "decode/EngineDispatch.h"
#include "decode/EngineTexts.h"
#include "frame/EngineHooks.h"
#include "link/LinkOwner.h"
#include "link/LiveSettings.h"
#include "link/MainHub.h"
#include "link/TCOMPortFunc.h"
#include "link/TUnitCode.h"
#include "platform/NumberText.h"
#include "platform/QtText.h"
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
#include <QFontMetrics>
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

#include <algorithm>
#include <utility>

#include "engine/TECUStyle.h"

using namespace enginetexts;
using namespace enginewindow;
using namespace tecustyle;

namespace {

// Room beside a name drawn in its cell, so that its last letter does not touch the grid line.
constexpr int kNameMargin = 6;

// Value actuators per unit code: the items driven by a value instead of on and off.
bool valueItem(int unit, int item)
{
    struct Row
    {
        std::initializer_list<int> codes;
        std::initializer_list<int> items;
    };
    static const Row rows[] = {
        {{1, 7, 11}, {7, 8, 9}},
        {{2, 8, 12}, {11, 12}},
        {{3, 4}, {0, 11}},
        {{5, 6, 13, 34}, {14, 15, 16}},
        {{10, 14, 27, 28}, {14, 15}},
        {{33}, {13, 14}},
        {{9, 32, 42}, {12, 13, 14}},
        {{31}, {10, 11, 12}},
        {{30}, {13, 14, 15}},
        {{29, 43, 44}, {8, 9, 10, 11, 12}},
    };
    // A unit stands in one row at most, so the first match decides. Unit 33 has value items 13 and
    // 14, so item 12 is switched on and off. A unit in no row has no value items. The numbers are
    // positions in the combo box, not actuator identifiers.
    for (const Row& r : rows)
        if (isKey(unit, r.codes))
            return isKey(item, r.items);
    return false;
}

// The actuator controls of one page (list or graph) and the captions its buttons take.
struct ActuatorPanel
{
    // The pointers are borrowed from the window's ui; the panel is built for one call and owns
    // nothing.
    QComboBox* items;
    std::array<QWidget*, 3> valueButtons; // up, down, value entry
    QPushButton* on;
    QPushButton* off;
    QWidget* state;
    const char* handBack;
    const char* offAmp;
    const char* onText;
    const char* offText;
};

// Shows the on/off or the value buttons for the chosen item and captions them; gives the chosen index.
int showActuatorPanel(const ActuatorPanel& p, int unit)
{
    // This is -1 when nothing is chosen. valueItem then finds no match and the on and off buttons
    // show; actuatorAt turns the same index into identifier 0.
    const int i = p.items->currentIndex();
    const bool value = valueItem(unit, i);
    for (QWidget* w : p.valueButtons)
        w->setVisible(value);
    p.on->setVisible(!value);
    p.off->setVisible(!value);
    // On these two units the off button takes the hand-back caption, and the state button shows
    // for value items alone. The other units take the plain captions and keep the state button
    // visible, which also undoes what an earlier unit left.
    if (unit == ucBoschMP70E2 || unit == ucBoschMP70E3) {
        p.state->setVisible(value);
        p.off->setText(t(p.handBack));
        p.on->setText(t(i >= 1 && i <= 4 ? p.offAmp : p.onText));
    } else {
        p.on->setText(t(p.onText));
        p.off->setText(t(p.offText));
        p.state->setVisible(true);
    }
    return i;
}

// The actuator identifier of a list item; 0 for no item.
uint8_t actuatorAt(const std::array<uint8_t, enginemodel::kActuatorIds>& ids, int i)
{
    // The index is checked before the cast to size_t, where -1 would become a huge position.
    return i >= 0 && i < enginemodel::kActuatorIds ? ids[static_cast<size_t>(i)] : 0;
}

} // namespace

// The analogue codes' names read whole: their column is as wide as the widest name drawn, and the grid no
// narrower than its columns.
void TECU::fitAdcNames()
{
    StringGrid* grid = ui.StringGrid2;
    if (!grid)
        return;
    // This must stay the font that setUpGrids draws column 0 with, or the measured widths no
    // longer fit the names.
    const QFontMetrics metrics(arial(9, false));
    // The design width is the lower limit, so short names leave the column as it was.
    int widest = s(216);
    for (int row = 0; row < grid->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(grid->cell(0, row)) + kNameMargin);
    grid->holdColumnWidths({widest, s(70)});
}

void TECU::setUpGrids()
{
    // The gearbox's parameter names are longer.
    ui.StringGrid1->setColumnWidths({s(isGearbox() ? 400 : 350), s(70)});
    if (ui.StringGrid2)
        ui.StringGrid2->setColumnWidths({s(216), s(70)});
    ui.StringGrid3->setColumnWidths({s(70), s(50), s(50), s(510)});
    ui.StringGrid4->setColumnWidths({s(300), s(150)});
    ui.StringGrid5->setColumnWidths({s(300), s(150)});
    ui.StringGrid6->setColumnWidths({s(390), s(70)});
    ui.StringGrid7->setColumnWidths({s(390), s(70)});
    ui.StringGrid9->setColumnWidths({s(300), s(50)});
    ui.StringGrid10->setColumnWidths({s(380), s(160)});
    // The names take what the frame leaves beside the values, no less than their design width; the analogue
    // codes' names no less than the widest of the unit's (fitAdcNames).
    for (StringGrid* grid : {ui.StringGrid1, ui.StringGrid2, ui.StringGrid6, ui.StringGrid7})
        if (grid) {
            // The held widths serve as minimum; the stretch mode then gives column 0 the remaining
            // room, and the value column keeps its place at the right.
            grid->holdColumnWidths();
            grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        }

    // Value grids: grey names, lime digital values; the selected row shows once the grid had the focus.
    const auto valueGrid = [this](StringGrid* grid, int flag, bool alarms) {
        grid->setDrawCell([this, grid, flag, alarms](QPainter& p, int col, int row, const QRect& rect,
                                                     StringGrid::CellState state) {
            // The flag is set during painting and stays set when the focus moves on, so the
            // selected row remains highlighted. Button6Click and Button7Click clear the flag of
            // the list grid again.
            if (state.focused)
                GridFocusFlags[static_cast<size_t>(flag)] = 1;
            const bool highlight = state.selected && GridFocusFlags[static_cast<size_t>(flag)] == 1;
            const QString text = grid->cell(col, row);
            if (col == 0) {
                drawText(p, rect, kGrey, Qt::black, arial(9, false), text, false);
                if (highlight)
                    drawText(p, rect, kYellow, Qt::black, arial(9, true), text, false);
            } else if (col == 1) {
                // An alarm goes before the highlight: a selected row outside its tolerance shows
                // red, not yellow. RowAlarm is indexed by grid row and not by parameter, as
                // refreshListPage stores it.
                QColor pen = kLime;
                if (alarms && row >= 0 && row < enginemodel::kParamSlots &&
                    RowAlarm[static_cast<size_t>(row)] == 1 && Hub().ToleranceIndication == 1)
                    pen = kRed;
                else if (highlight)
                    pen = kYellow;
                drawWholeText(p, rect, Qt::black, pen, crystal(text), text);
            }
        });
    };
    valueGrid(ui.StringGrid1, 0, true);
    if (ui.StringGrid2)
        valueGrid(ui.StringGrid2, 1, false);
    valueGrid(ui.StringGrid6, 2, false);
    valueGrid(ui.StringGrid7, 3, false);

    ui.StringGrid10->setDrawCell(
        [grid = ui.StringGrid10](QPainter& p, int col, int row, const QRect& r, StringGrid::CellState) {
            if (col == 0)
                drawText(p, r, kGrey, Qt::black, arial(9, false), grid->cell(col, row), false);
            else if (col == 1)
                drawText(p, r, Qt::black, kLime, arial(9, true), grid->cell(col, row), true);
        });
    ui.StringGrid3->setDrawCell(
        [grid = ui.StringGrid3](QPainter& p, int col, int row, const QRect& r, StringGrid::CellState) {
            const QString text = grid->cell(col, row);
            switch (col) {
            case 0:
                drawText(p, r, kGrey, Qt::black, arial(9, true), text, false);
                break;
            case 1:
                drawText(p, r, kGrey, kRed, arial(8, true), text, false);
                break;
            case 2:
                drawText(p, r, kGrey, kMaroon, arial(8, true), text, false);
                break;
            case 3:
                drawText(p, r, kGrey, Qt::black, arial(8, false), text, false);
                break;
            default:
                break;
            }
        });
    const auto passportGrid = [](StringGrid* grid, int valueSize) {
        grid->setDrawCell(
            [grid, valueSize](QPainter& p, int col, int row, const QRect& r, StringGrid::CellState) {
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

// ---- List page ----------------------------------------------------------------------------------------

void TECU::FillParamList()
{
    const int row = listSetRow();
    if (row < 0)
        return;
    // Changing a tick from code raises the same change signal of the list as a click by the user;
    // the flag marks the span in which the ticks are the code's own.
    rebuilding_ = true;
    const auto& set = ListSets[static_cast<size_t>(row)];
    for (int i = 0; i < ui.CheckParamList->count(); ++i) {
        ui.CheckParamList->item(i)->setCheckState(Qt::Unchecked);
        ui.StringGrid1->clearRow(i);
    }
    // Entry 0 holds the count, so one entry fewer than the array size can be parameters. The clamp
    // keeps a damaged or negative count from reading outside the set.
    const int count = std::clamp<int>(set[0], 0, HiddenLabels::kSetEntries - 1);
    {
        // The texts are strings the answer thread may be rewriting, so the lock is held until they
        // are copied into the grid.
        auto lock = Model.lock();
        const EngineData& d = Model.data();
        for (int r = 0; r < count; ++r) {
            // The set {2, 7, 3} puts parameter 7 in row 0 and parameter 3 in row 1. An index
            // outside the parameter slots is skipped, and the later entries keep their own row
            // numbers.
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
            // This also removes rows of a longer set shown before: going from 20 rows to 3, the
            // first pass cuts the grid to 1 row and the next two extend it to 2 and 3.
            ui.StringGrid1->setRowCount(r + 1);
        }
    }
    if (count == 0)
        ui.StringGrid1->setVisible(false);
    const bool user = row == kUserListSet;
    for (QWidget* w : std::initializer_list<QWidget*>{ui.CheckParamList, ui.Button6, ui.Button7})
        w->setEnabled(user);
    // The focus moves just when the list page is in front, so a fill made from another page does
    // not take the keyboard away from it.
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

// The set follows the ticks in the order the user made them. Items change for other reasons too (the
// set-up renames them with the short lines): only ticks on the user's own set, the one shown, count.
void TECU::CheckParamListClickCheck()
{
    if (listSetRow() != kUserListSet)
        return;
    auto& set = ListSets[kUserListSet];
    // The whole list is compared with the set, so it does not matter which item changed. With {2,
    // 7, 3}, ticking 5 gives {3, 7, 3, 5}; unticking 7 then moves the rest up and gives a count of
    // 2 with 3 and 5. What lies behind the count is left over and not read.
    for (int i = 0; i < ui.CheckParamList->count(); ++i) {
        const bool ticked = ui.CheckParamList->item(i)->checkState() == Qt::Checked;
        int count = set[0];
        const auto begin = set.begin() + 1;
        const auto end = begin + count;
        const auto at = std::find(begin, end, i);
        // A tick beyond the room of the set is not stored, and the FillParamList call below takes
        // it off the list again.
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
    if (ui.ComboBox5->currentIndex() != enginewindow::kUserGraphSet)
        return;
    auto& set = GraphSets[enginewindow::kUserGraphSet];
    auto& modes = GraphMode[enginewindow::kUserGraphSet];
    for (int i = 0; i < ui.CheckParamList1->count(); ++i) {
        const bool ticked = ui.CheckParamList1->item(i)->checkState() == Qt::Checked;
        const int count = set[0];
        const auto begin = set.begin() + 1;
        const auto end = begin + count;
        const auto at = std::find(begin, end, i);
        if (ticked && at == end) {
            // The refused tick is still on the list at this point; BuildGraphPage after the loop
            // sets the ticks from the set and so removes it.
            if (count >= kMaxUserGraphs) {
                QMessageBox::critical(this, t(kAttention), t(kMaxGraphs));
                break;
            }
            set[static_cast<size_t>(count + 1)] = i;
            modes[static_cast<size_t>(count)] = 0;
            set[0] = count + 1;
        } else if (!ticked && at != end) {
            // Modes belong to the graph's position, not to its parameter, so they have to move up
            // together with the set. With graphs 5, 8 and 9, unticking 8 is position 1: the mode
            // of 9 moves from 2 to 1, and the modes from position 2 on become 0.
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
    // A list longer than the set can hold is cut at the end, so the first parameters are the ones
    // shown.
    const int n = std::min(ui.CheckParamList->count(), HiddenLabels::kSetEntries - 1);
    set[0] = n;
    for (int i = 0; i < n; ++i)
        set[static_cast<size_t>(i + 1)] = i;
    writeUserList();
    // The selected row now belongs to another arrangement, so its highlight is dropped until the
    // grid has the focus again.
    GridFocusFlags[0] = 0;
    FillParamList();
    if (activePage() == 0)
        ui.CheckParamList->setFocus();
}

void TECU::Button7Click()
{
    // A count of 0 is an empty set, for which FillParamList hides the grid.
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

// The graph page builds its panels; here the set's ticks and controls follow it.
void TECU::BuildGraphPage()
{
    const int s = ui.ComboBox5->currentIndex();
    if (s < 0 || s > 9)
        return;
    // The graph page goes first because the ticks below are set from the GraphCount it leaves
    // behind.
    Graphs->BuildGraphPage();
    rebuilding_ = true;
    const auto& set = GraphSets[static_cast<size_t>(s)];
    for (int i = 0; i < ui.CheckParamList1->count(); ++i)
        ui.CheckParamList1->item(i)->setCheckState(Qt::Unchecked);
    for (int p = 0; p < Graphs->GraphCount; ++p)
        if (QListWidgetItem* item = ui.CheckParamList1->item(set[static_cast<size_t>(p + 1)]))
            item->setCheckState(Qt::Checked);
    const bool user = s == enginewindow::kUserGraphSet;
    ui.CheckParamList1->setEnabled(user);
    ui.Button10->setEnabled(user);
    rebuilding_ = false;
}

void TECU::selectAxis(QComboBox* combo, XYPlot* plot, bool vertical)
{
    // With nothing chosen the first parameter's scale is used, because -1 cannot index the scales.
    int i = combo->currentIndex();
    if (i < 0)
        i = 0;
    // A parameter shown as text has no range to scale an axis by, so the choice falls back to the
    // first item after the message.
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
    // The points already drawn belong to the previous parameter, so the plot starts afresh with
    // the new axis.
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
    const int page = activePage();
    if (page == 0)
        refreshListPage();
    // The graphs are fed on the list page too, so their curves go on while the user reads the
    // list. On the other pages neither is updated.
    if (page == 0 || page == 1)
        Graphs->feed();
}

void TECU::refreshListPage()
{
    const int row = listSetRow();
    if (row < 0)
        return;
    const auto& set = ListSets[static_cast<size_t>(row)];
    // The grid may have fewer rows than the set has entries, so the smaller number limits the
    // loop; this function adds no rows.
    const int count =
        std::min<int>(std::clamp<int>(set[0], 0, HiddenLabels::kSetEntries - 1), ui.StringGrid1->rowCount());
    double x = 0;
    double y = 0;
    {
        auto lock = Model.lock();
        const EngineData& d = Model.data();
        for (int r = 0; r < count; ++r) {
            const int k = set[static_cast<size_t>(r + 1)];
            if (k < 0 || k >= enginemodel::kParamSlots)
                continue;
            // A cell is drawn again when its text or its alarm colour changed, and only then.
            ui.StringGrid1->setCell(1, r, QString::fromStdString(d.ValueText[static_cast<size_t>(k)]));
            if (std::exchange(RowAlarm[static_cast<size_t>(r)], d.LimitAlarm[static_cast<size_t>(k)]) !=
                RowAlarm[static_cast<size_t>(r)])
                ui.StringGrid1->updateCell(1, r);
        }
        // The plot takes its numbers from the display texts. A combo box with nothing chosen gives
        // index -1 and counts as 0.
        const auto value = [&d](int k) {
            return k >= 0 && k < enginemodel::kParamSlots
                       ? NumberText::read(d.ValueText[static_cast<size_t>(k)])
                       : 0.0;
        };
        x = value(ui.ComboBox3->currentIndex());
        y = value(ui.ComboBox2->currentIndex());
    }
    // The point is added after the lock is released, so drawing does not hold up the answer
    // thread.
    ui.Chart1->addPoint(x, y);
}

// ---- Actuator controls --------------------------------------------------------------------------------

void TECU::ShowActuatorControl()
{
    // The gearbox's list page has the short captions of the graph page.
    const ActuatorPanel list = isGearbox()
                                   ? ActuatorPanel{ui.ComboBox1, {ui.BitBtn1, ui.BitBtn2, ui.BitBtn3},
                                                   ui.Button1,   ui.Button11,
                                                   ui.BitBtn7,   kHandBackShort,
                                                   kOffShortAmp, kOnShort,
                                                   kOffShort}
                                   : ActuatorPanel{ui.ComboBox1,  {ui.BitBtn1, ui.BitBtn2, ui.BitBtn3},
                                                   ui.Button1,    ui.Button11,
                                                   ui.BitBtn7,    kHandBack,
                                                   kSwitchOffAmp, kSwitchOnAmp,
                                                   kSwitchOff};
    // The identifier is stored before askActuatorState raises the request, so the polling thread
    // acting on that request finds the new choice. Choosing an item thus asks for its state and,
    // if an actuator is being driven, also marks its release as pending.
    Model.SelectedActuator = actuatorAt(ActuatorIds, showActuatorPanel(list, Hub().UnitType));
    askActuatorState();
}

void TECU::ShowActuatorControlG()
{
    const ActuatorPanel graph{ui.ComboBox6, {ui.BitBtn4, ui.BitBtn5, ui.BitBtn6},
                              ui.Button14,  ui.Button13,
                              ui.BitBtn8,   kHandBackShort,
                              kOffShortAmp, kOnShort,
                              kOffShort};
    // The graph page has a selection of its own, so the actuator chosen on the list page stays as
    // it is.
    Model.SelectedActuatorG = actuatorAt(ActuatorIds, showActuatorPanel(graph, Hub().UnitType));
    askActuatorState();
}

void TECU::UpdatePageControls()
{
    const int p = activePage();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.SpeedButton4, ui.SpeedButton5, ui.SpeedButton6})
        w->setVisible(p == 1);
    ui.RxSpeedButton3->setEnabled(p == 1);
    // Outside the list and graph pages ShowParameters does not feed the graphs, so their clock is
    // restarted there.
    if (p != 0 && p != 1)
        Graphs->restartClock();
    armPageChange(p);
}

void TECU::armPageChange(int p)
{
    // Both selections are taken over whichever of the two pages is opened, since the lists may
    // have changed without a click.
    if (p == 0 || p == 1) {
        const int i = ui.ComboBox1->currentIndex();
        const int g = ui.ComboBox6->currentIndex();
        Model.SelectedActuator = actuatorAt(ActuatorIds, i);
        Model.SelectedActuatorG = actuatorAt(ActuatorIds, g);
        Commands.ActuatorStateQuery = 1;
    }
    // Pages 2 to 4 have no actuator lists and ask for no state, but a driven actuator is still
    // marked for release when one of them is opened. Page 5 leaves the requests untouched.
    if (p <= 4) {
        Commands.ActuatorRequest = 1;
        if (Commands.ActuatorDriven == 1)
            Commands.ActuatorReleasePending = 1;
    }
}
