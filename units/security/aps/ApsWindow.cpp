/*
 * Runs the controls and display common to both immobilizer windows. Clicks and held keys for the
 * outputs and the clear button end in one atomic, CommandCode, while decoded answers reach the
 * grids through showRows and showList. A derived window must call setControls before any reset or
 * click, because the control pointers start out null. Full resets go through resetAll, which ends
 * in the derived window's resetDisplay.
 */
#include "units/security/aps/ApsWindow.h"

#include "frame/FrameTexts.h"
#include "frame/PhysicalKeys.h"
#include "platform/QtText.h"
#include "units/security/aps/ApsTexts.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

// clearCommand shares CommandCode with the output commands, so it must lie above the number of
// outputs: with 8 outputs, 1 to 8 are taken.
ApsWindow::ApsWindow(const Frame& frame, int32_t clearCommand, QWidget* parent)
    : UnitWindow(frame, parent), clearCommand_(clearCommand)
{
    registerCommands({&CommandCode});
    trackRequest(CommandCode, frametexts::kRequestNotSent);
}

void ApsWindow::setControls(const Controls& controls, std::span<const char* const> rowLabels)
{
    controls_ = controls;
    // Only the pointers are copied: the caller's span may go, but the texts must outlive the
    // window.
    rowLabels_.assign(rowLabels.begin(), rowLabels.end());
    controls_.Parameters->setRowCount(static_cast<int>(rowLabels_.size()));
    readOuts().column(controls_.Parameters, 1, apstexts::kNoValue);
    connect(controls_.Clear, &QPushButton::clicked, this, &ApsWindow::Button1Click);
    connect(controls_.SwitchOn, &QPushButton::clicked, this, &ApsWindow::Button3Click);
    addUnitControls({controls_.Clear, controls_.SwitchOn});
    addListKey(Qt::Key_F5, controls_.Outputs);
    addHeldKey(physicalkeys::isD, controls_.SwitchOn, [this] { Button3Click(); });
}

void ApsWindow::addListKey(int key, QComboBox* list)
{
    listKeys_.push_back({key, list});
}

void ApsWindow::addHeldKey(bool (*matches)(int key), QPushButton* button, std::function<void()> click)
{
    heldKeys_.push_back({matches, button, std::move(click)});
}

// ---- Commands -----------------------------------------------------------------------------------------

void ApsWindow::Button1Click()
{
    CommandCode = clearCommand_;
}

void ApsWindow::Button3Click()
{
    // currentIndex is -1 when nothing is selected; max turns that into item 0, so the command is
    // at least 1 and differs from the initial 0.
    CommandCode = std::max(controls_.Outputs->currentIndex(), 0) + 1;
}

// ---- Display ------------------------------------------------------------------------------------------

void ApsWindow::resetOnShow()
{
    resetAll();
}

void ApsWindow::ShowSearching()
{
    UnitWindow::ShowSearching();
    resetAll();
}

void ApsWindow::FinishDiagnosis(const QString& portStatus, bool connected)
{
    resetAll();
    UnitWindow::FinishDiagnosis(portStatus, connected);
}

void ApsWindow::FormClose()
{
    // This calls just the unit's own part of the reset; the parameter cells and the output choice
    // are restored by resetAll.
    resetDisplay();
    UnitWindow::FormClose();
}

void ApsWindow::resetAll()
{
    for (size_t r = 0; r < rowLabels_.size(); ++r) {
        controls_.Parameters->setCell(0, static_cast<int>(r), t(rowLabels_[r]));
        controls_.Parameters->setCell(1, static_cast<int>(r), t(apstexts::kNoValue));
    }
    controls_.Outputs->setCurrentIndex(0);
    resetDisplay();
}

void ApsWindow::showRows(const ApsRowTexts& rows)
{
    for (const auto& [row, text] : rows)
        controls_.Parameters->setCell(1, row, QString::fromStdString(text));
}

void ApsWindow::showList(StringGrid* grid, const std::vector<ApsListRow>& rows)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->clearRow(r);
    // The count only grows here: after five rows, a two-row answer leaves three empty ones.
    // emptyList is what cuts the grid back to one.
    grid->setRowCount(std::max(grid->rowCount(), static_cast<int>(rows.size())));
    for (size_t r = 0; r < rows.size(); ++r) {
        grid->setCell(0, static_cast<int>(r), QString::fromStdString(rows[r].Code));
        grid->setCell(1, static_cast<int>(r), QString::fromStdString(rows[r].Text));
    }
}

void ApsWindow::emptyList(StringGrid* grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->clearRow(r);
    grid->setRowCount(1);
}

// ---- Keys ---------------------------------------------------------------------------------------------

const ApsWindow::HeldKey* ApsWindow::heldKey(int key) const
{
    // The pointer returned below refers into heldKeys_, so it holds only until another addHeldKey
    // call, which may move the entries.
    const auto held = std::ranges::find_if(heldKeys_, [key](const HeldKey& h) { return h.Matches(key); });
    return held == heldKeys_.end() ? nullptr : &*held;
}

bool ApsWindow::unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods)
{
    if (mods != Qt::NoModifier)
        return false;
    const int key = event->key();
    const auto list = std::ranges::find(listKeys_, key, &ListKey::Key);
    if (list != listKeys_.end()) {
        list->List->setFocus();
        list->List->showPopup();
        return true;
    }
    const HeldKey* held = heldKey(key);
    if (!held)
        return false;
    // A held key repeats: the command goes once, the button stays pressed until the key comes up. A key
    // does what its button does, and nothing while the button is off.
    if (!event->isAutoRepeat() && keyClicks(held->Button)) {
        // setDown changes only the look and emits no clicked signal, so the action is called
        // separately.
        held->Button->setDown(true);
        held->Click();
    }
    return true;
}

bool ApsWindow::handleKeyRelease(QKeyEvent* event)
{
    // Holding a key can make Qt send repeated releases too; acting on them would lift the button
    // early.
    if (event->isAutoRepeat())
        return false;
    // Modifiers are not checked here, so the button comes up even if one was pressed meanwhile.
    const HeldKey* held = heldKey(event->key());
    if (!held)
        return false;
    held->Button->setDown(false);
    controls_.Outputs->setFocus();
    return true;
}
