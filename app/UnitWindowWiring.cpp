#include "app/UnitWindowWiring.h"

#include "app/UnitWindowOpening.h"
#include "catalogue/EngineWindowFill.h"
#include "catalogue/GearboxSetup.h"
#include "catalogue/UnitWindows.h"
#include "engine/TECU.h"
#include "frame/TIMForm.h"
#include "link/MainHub.h"
#include "link/TUnitCode.h"
#include "platform/QtText.h"
#include "units/body/climate/TSAUO.h"
#include "units/body/kalina_lux/TEPLux.h"
#include "units/body/kalina_norma/TEPNormaForm.h"
#include "units/body/priora_electropackage/TEPPriora.h"
#include "units/body/wiper_light/TBUSO.h"
#include "units/chassis/abs/TABS.h"
#include "units/chassis/power_steering/TEMUR2Form.h"
#include "units/chassis/power_steering/TEMURForm.h"
#include "units/security/acu3/TPBForm.h"
#include "units/security/aps/TAPS6.h"
#include "units/security/aps/TAPS61.h"
#include "units/security/takata/TPBTakataForm.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The parameter lists show the short lines, item k for slot k.
void showShortLines(const EngineProfileState& p, ECUUi& ui)
{
    const QStringList lines = p.ParamListText.empty() ? QStringList() : t(p.ParamListText).split(u'\n');
    for (QListWidget* list : {ui.CheckParamList, ui.CheckParamList1})
        for (int i = 0; i < list->count() && i < lines.size(); ++i)
            list->item(i)->setText(lines[i]);
    for (QComboBox* combo : {ui.ComboBox2, ui.ComboBox3})
        for (int i = 0; i < combo->count() && i < lines.size(); ++i)
            combo->setItemText(i, lines[i]);
}

// Captions in column 0, the model's value texts in column 1.
void layRows(StringGrid* grid, const std::vector<std::string_view>& rows, const GridColumn& values)
{
    if (rows.empty())
        return;
    grid->setRowCount(static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        grid->setCell(0, row, t(rows[r]));
        grid->setCell(1, row, QString::fromStdString(values.at(row)));
    }
}

// What the window's own state has no place for.
void applyExtras(const EngineProfileState& p, TECU& ecu)
{
    ECUUi& ui = ecu.ui;
    showShortLines(p, ui);
    ui.ComboBox1->setMaxVisibleItems(std::max(1, p.ComboBox1DropDown));
    ui.ComboBox6->setMaxVisibleItems(std::max(1, p.ComboBox6DropDown));
    ui.PageControl2->setTabText(4, t(p.TabSheet5Caption));
    ui.StaticText14->setText(t(p.StaticText14Caption));
    ui.StaticText15->setText(t(p.StaticText15Caption));
    ui.StaticText15->setVisible(p.KnockPartVisible);
    ui.StringGrid7->setVisible(p.KnockPartVisible);
    ecu.Model.with([&](const EngineData& d) {
        layRows(ui.StringGrid6, p.StringGrid6Rows, d.StringGrid6);
        layRows(ui.StringGrid7, p.StringGrid7Rows, d.StringGrid7);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Shape15, ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4,
                                                      ui.Edit5, ui.Button3})
        w->setVisible(p.IdentWriteVisible);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.Button8, ui.Button12, ui.Button4, ui.Button15})
        if (!p.ResetButtonsVisible)
            w->hide();
    ui.Button2->show();
    // Disabling the frames disables every control of the two actuator groups.
    for (QWidget* group : {ui.ComboBox1->parentWidget(), ui.ComboBox6->parentWidget()})
        group->setEnabled(p.ActuatorGroupsEnabled);
    ui.StringGrid5->setVisible(p.VehiclePassportVisible);
    ui.StringGrid9->setVisible(p.ConfigBlockVisible);
    if (p.ConfigBlockVisible && p.StringGrid9RowHeight > 0)
        ui.StringGrid9->verticalHeader()->setDefaultSectionSize(p.StringGrid9RowHeight);
}

// Fills the window from the prepared state and shows it.
// The engine window, made when absent, with the program's releases.
TECU* engineWindow(ReleaseLedger& ledger)
{
    TECU* window = TECU::instance();
    window->setReleaseLedger(ledger);
    return window;
}

void showPrepared(const EngineProfileState& profile, TECU& window)
{
    fillEngineWindowState(profile, window);
    // Showing lays the profile out, reads the stored properties and rebuilds the sets from the labels.
    window.show();
    applyExtras(profile, window);
    window.raise();
    window.activateWindow();
}

// The gearbox window, then the value-entry dialog, each only when absent; the short-message window comes
// when first needed.
bool openGearbox(ReleaseLedger& ledger)
{
    TECU* gearbox = TECU::gearboxInstance();
    gearbox->setReleaseLedger(ledger);
    TIMForm::instance();
    gearbox->Model.with(
        [](EngineData& data) { GearboxSetup::prepare(Hub().ProgramDir, GearboxWindowProfile(), data); });
    showPrepared(GearboxWindowProfile(), *gearbox);
    return true;
}

} // namespace

void wireUnitWindows(ReleaseLedger& ledger)
{
    UnitWindowHooks& windows = UnitWindows();
    windows.close[UnitWindowHooks::ECU] = unitCloser(ECU);
    windows.createEngineWindow = [&ledger] { return &engineWindow(ledger)->Model; };
    windows.showEngineWindow = [&ledger](const EngineProfileState& profile) {
        showPrepared(profile, *engineWindow(ledger));
    };
    // The other units: windows.open.push_back(unitOpener(Pointer, ledger, {codes})) and, for the windows the
    // catalogue closes, windows.close[UnitWindowHooks::Pointer] = unitCloser(Pointer).
    // The catalogue never closes the gearbox window: it is not among the windows closed before a switch.
    windows.open.push_back({{ucJatco}, [&ledger](int) { return openGearbox(ledger); }});
    windows.open.push_back(unitOpener(PBForm, ledger, {ucPbAcu3}));
    windows.close[UnitWindowHooks::PBForm] = unitCloser(PBForm);
    windows.open.push_back(unitOpener(BUSO, ledger, {ucBusoPriora}));
    windows.close[UnitWindowHooks::BUSO] = unitCloser(BUSO);
    windows.open.push_back(unitOpener(EPNormaForm, ledger, {ucEpKalinaNorma}));
    windows.close[UnitWindowHooks::EPNormaForm] = unitCloser(EPNormaForm);
    windows.open.push_back(unitOpener(EPLux, ledger, {ucEpKalinaLux}));
    windows.close[UnitWindowHooks::EPLux] = unitCloser(EPLux);
    windows.open.push_back(unitOpener(EPPriora, ledger, {ucEpPriora}));
    windows.close[UnitWindowHooks::EPPriora] = unitCloser(EPPriora);
    // The climate set-up lays out rows, read-outs and caption before the window shows, the rest after.
    windows.open.push_back(unitOpener<TSAUO>(
        SAUO, ledger, {ucHeater2110Kalina, ucHeaterPriora, ucClimatePanasonicPriora, ucClimateVisHallaPriora},
        [](TSAUO& window, int code) { window.prepare(code); },
        [](TSAUO& window, int) { window.prepareShown(); }));
    windows.close[UnitWindowHooks::SAUO] = unitCloser(SAUO);
    windows.open.push_back(unitOpener(APS6, ledger, {ucAps6}));
    windows.close[UnitWindowHooks::APS6] = unitCloser(APS6);
    // Nothing in the catalogue or the survey chooses the Takata unit; the set-up opens it for its code.
    windows.open.push_back(unitOpener(PBTakataForm, ledger, {ucPbTakata}));
    windows.close[UnitWindowHooks::PBTakataForm] = unitCloser(PBTakataForm);
    windows.open.push_back(unitOpener(APS61, ledger, {ucAps61}));
    windows.close[UnitWindowHooks::APS61] = unitCloser(APS61);
    windows.open.push_back(unitOpener(EMURForm, ledger, {ucEmur}));
    windows.close[UnitWindowHooks::EMURForm] = unitCloser(EMURForm);
    windows.open.push_back(unitOpener(EMUR2Form, ledger, {ucEmurMando}));
    windows.close[UnitWindowHooks::EMUR2Form] = unitCloser(EMUR2Form);
    // One window for the ABS units, prepared for the code before it shows (nothing chooses code 41).
    windows.open.push_back(unitOpener<TABS>(ABS, ledger,
                                            {ucAbs81, ucAbs81Gaz, ucAbs80, ucAbs53, ucAbs90, ucAbs90Can},
                                            [](TABS& window, int code) { window.prepare(code); }));
    windows.close[UnitWindowHooks::ABS] = unitCloser(ABS);
}

void destroyUnitWindows()
{
    // Their destruction clears the pointers.
    delete PBForm;
    delete EPNormaForm;
    delete EPLux;
    delete EPPriora;
    delete SAUO;
    delete PBTakataForm;
    delete APS6;
    delete APS61;
    delete BUSO;
    delete EMURForm;
    delete EMUR2Form;
    delete ABS;
}
