/*
 * Turns key presses in the window into the same actions as its buttons, lists and tabs. handleKey
 * first settles the modifier combinations, where nearly all input is consumed, and then the plain
 * keys, most meanings of which depend on the page activePage reports. The S, D and F keys go
 * through keyButton, which picks the actuator button for the page, and pressByKey, which clicks
 * it; handleKeyRelease later lifts the button and moves the focus to the page's actuator list. The
 * file also holds the tolerance indicator, whose flag in the hub decides both the status bar
 * colour and the red values of the list grid.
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
#include "platform/NumberText.h"
#include "platform/QtText.h"
#include "widgets/DisplayFont.h"
#include "widgets/PanelStatusBar.h"
#include "widgets/ScreenScale.h"
#include "widgets/StringGrid.h"
#include "widgets/XYPlot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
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

#include "engine/TECUStyle.h"

using namespace enginetexts;
using namespace enginewindow;
using namespace tecustyle;

namespace {

// Key codes of the Cyrillic letters on the S, D and F keys of the Russian layout.
constexpr int kCyrillicYeru = 0x042B;
constexpr int kCyrillicVe = 0x0412;
constexpr int kCyrillicA = 0x0410;

// Letters are matched by their place on the keyboard, so the Russian layout works the same.
constexpr int kKeyS[] = {Qt::Key_S, kCyrillicYeru};
constexpr int kKeyD[] = {Qt::Key_D, kCyrillicVe};
constexpr int kKeyF[] = {Qt::Key_F, kCyrillicA};

// Qt reports a letter key by its upper-case character whether or not Shift is held, so one code
// per layout is enough.
bool matches(int key, const int (&keys)[2])
{
    return key == keys[0] || key == keys[1];
}

// Digit 1..8 with Shift held, by its place on the keyboard: the digit, the US symbol or the X11 key code.
int shiftedDigit(const QKeyEvent* event)
{
    // The position in this table gives the digit: Key_Dollar stands at index 3 and yields 4.
    constexpr int symbols[] = {Qt::Key_Exclam,  Qt::Key_At,          Qt::Key_NumberSign, Qt::Key_Dollar,
                               Qt::Key_Percent, Qt::Key_AsciiCircum, Qt::Key_Ampersand,  Qt::Key_Asterisk};
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_8)
        return key - Qt::Key_0;
    for (int d = 0; d < 8; ++d)
        if (key == symbols[d])
            return d + 1;
    // On layouts where Shift gives other symbols the key's place decides. X11 numbers the keys 1
    // to 8 as 10 to 17, so code 13 yields 4. Anything else yields 0, meaning no digit.
    const quint32 code = event->nativeScanCode();
    return code >= 10 && code <= 17 ? static_cast<int>(code) - 9 : 0;
}

} // namespace

// ---- Menus and the tolerance indicator ----------------------------------------------------------------

void TECU::paintTolerancePanel()
{
    QLabel* panel = ui.StatusBar1->panel(5);
    if (!panel)
        return;
    ui.StatusBar1->setPanelText(5, t(kTolerancePanel));
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->setStyleSheet(Hub().ToleranceIndication == 1
                             ? QStringLiteral("background: rgb(255,0,0); color: white;")
                             : QStringLiteral("background: rgb(208,208,208); color: black;"));
    // The value cells choose red by the same flag as they are painted, so the grid has to be
    // repainted although none of its texts changed.
    ui.StringGrid1->viewport()->update();
}

void TECU::N3Click()
{
    const int on = ui.N3->isChecked() ? 1 : 0;
    // The flag is kept twice: the hub's own copy is what the painting reads, and the one in
    // Options has to be set before SaveOptions is called. Both are written before the panel is
    // painted, since paintTolerancePanel reads the hub.
    Hub().ToleranceIndication = static_cast<uint8_t>(on);
    Hub().Options.ToleranceIndication = static_cast<uint8_t>(on);
    paintTolerancePanel();
    TCOMPortFunc::SaveOptions();
}

// ---- Keys ---------------------------------------------------------------------------------------------

QAbstractButton* TECU::keyButton(int key, int page) const
{
    if (page != 0 && page != 1)
        return nullptr;
    const bool list = page == 0;
    if (matches(key, kKeyF))
        return list ? static_cast<QAbstractButton*>(ui.BitBtn3) : ui.BitBtn4;
    if (matches(key, kKeyS)) {
        // The S key means "less": one step down while the step button is visible, otherwise off.
        // showActuatorPanel sets that visibility from the chosen item, so the key follows the item
        // without knowing its kind.
        QPushButton* step = list ? ui.BitBtn2 : ui.BitBtn5;
        return step->isVisible() ? step : (list ? ui.Button11 : ui.Button13);
    }
    if (matches(key, kKeyD)) {
        // The D key is the counterpart: one step up for an item driven by a value, otherwise on.
        QPushButton* step = list ? ui.BitBtn1 : ui.BitBtn6;
        return step->isVisible() ? step : (list ? ui.Button1 : ui.Button14);
    }
    return nullptr;
}

void TECU::pressByKey(QAbstractButton* button)
{
    // A disabled button ignores its key just as it ignores the mouse.
    if (button && button->isEnabled()) {
        button->setDown(true);
        button->click();
    }
}

bool TECU::handleKeyRelease(QKeyEvent* key)
{
    // Auto-repeat sends release events while the key is still held; the button is let go at the
    // real release alone.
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
    // The keypad flag is masked out, so digits, plus and minus of the numeric keypad count as
    // plain keys.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int page = activePage();
    const auto scroll = [](QAbstractScrollArea* area, bool vertical, int step) {
        QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
        bar->setValue(bar->value() + step * bar->singleStep());
    };
    // With Alt held alone the key is consumed whether or not it has a meaning here. The arrows
    // move the scroll box of the list or graph page; on other pages box is null and they do
    // nothing.
    if (mods == Qt::AltModifier) {
        QAbstractScrollArea* box = page == 0   ? static_cast<QAbstractScrollArea*>(ui.ScrollBox1)
                                   : page == 1 ? static_cast<QAbstractScrollArea*>(ui.ScrollBox2)
                                               : nullptr;
        if (matches(key, kKeyS))
            SpeedButton3Click();
        else if (key == Qt::Key_Escape)
            closeWhenIdle();
        else if (key == Qt::Key_F4)
            EmergencyStop();
        else if (box && isKey(key, {Qt::Key_Left, Qt::Key_Right}))
            scroll(box, false, key == Qt::Key_Left ? -1 : 1);
        else if (box && isKey(key, {Qt::Key_Up, Qt::Key_Down}))
            scroll(box, true, key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    // Shift is let through because many layouts need it to type a plus; the equals key is accepted
    // for the same reason. The plain key is passed on afterwards, the shifted one consumed.
    if (page == 1 && (key == Qt::Key_Plus || key == Qt::Key_Equal) && !(mods & ~Qt::ShiftModifier)) {
        Graphs->SpeedButton5Click();
        return !(mods == Qt::NoModifier);
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (page == 1)
            Graphs->enlargeByKey(shiftedDigit(event));
        return true;
    }
    if (mods == Qt::ControlModifier) {
        if (key >= Qt::Key_1 && key <= Qt::Key_6) {
            const int target = key - Qt::Key_1;
            // Ctrl+1 to Ctrl+6 address the tabs by position, counted from 0 inside, so Ctrl+3 asks
            // for tab 2. A hidden tab is left alone and the current page stays.
            if (ui.PageControl2->isTabVisible(target)) {
                ui.PageControl2->setCurrentIndex(target);
                UpdatePageControls();
            }
        }
        return true;
    }
    if (mods == (Qt::ShiftModifier | Qt::AltModifier)) {
        // Left counts as up and Right as down, because the horizontal arrows scroll the second
        // grid of the page vertically while the vertical arrows scroll the first.
        const bool up = isKey(key, {Qt::Key_Up, Qt::Key_Left});
        if (page == 0 && isKey(key, {Qt::Key_Up, Qt::Key_Down}))
            scroll(ui.StringGrid1, true, up ? -1 : 1);
        else if (page == 0 && isKey(key, {Qt::Key_Left, Qt::Key_Right})) {
            if (ui.StringGrid2) // the gearbox has no ADC codes to scroll
                scroll(ui.StringGrid2, true, up ? -1 : 1);
        } else if (page == 4 && isKey(key, {Qt::Key_Up, Qt::Key_Down}))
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
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (page != 1)
            return false;
        Graphs->cursorKey(key == Qt::Key_Left);
        // The set and actuator lists of the graph page leave the arrows to the cursor.
        QWidget* focus = focusWidget();
        return focus == ui.ComboBox5 || focus == ui.CheckParamList1 || focus == ui.ComboBox6;
    }
    if (page == 1 && key == Qt::Key_Pause) {
        Graphs->SpeedButton4Click();
        return false;
    }
    if (page == 1 && key == Qt::Key_Minus) {
        Graphs->SpeedButton6Click();
        return false;
    }
    if (key == Qt::Key_F1) {
        SpeedButton1Click();
        return false;
    }
    if (key == Qt::Key_Escape) {
        // Escape has two meanings: while the hub is not idle it stops the diagnosis, and once idle
        // it closes the window. Alt+Escape above goes straight to closeWhenIdle.
        if (Hub().Idle == 0)
            SpeedButton2Click();
        else
            closeWhenIdle();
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
        // The digits follow the keyboard row: 1 to 9 give items 0 to 8, and 0 gives item 9.
        const int item = key == Qt::Key_0 ? 9 : key - Qt::Key_1;
        if (page == 0) {
            ui.ComboBox4->setCurrentIndex(item);
            // The fill comes before the focus call below, because it enables the tick list for the
            // user's own set and a disabled list cannot take the focus.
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
    // The gearbox's actuator controls are disabled, yet its value-entry key still opens the dialog.
    if (isGearbox() && matches(key, kKeyF) && (page == 0 || page == 1)) {
        if (!event->isAutoRepeat())
            showValueEntry();
        return false;
    }
    if (QAbstractButton* button = keyButton(key, page)) {
        // A held key acts once: repeats are passed on without another click, so an actuator does
        // not run on by further steps.
        if (!event->isAutoRepeat())
            pressByKey(button);
        return false;
    }
    return true;
}
