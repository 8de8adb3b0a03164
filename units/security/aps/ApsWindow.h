#pragma once

#include "frame/UnitWindow.h"
#include "units/security/aps/ApsIdentification.h"
#include "units/security/aps/ApsListFill.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class QComboBox;
class QPushButton;
class StringGrid;

// What the two immobilizer windows (APS-6 and APS-6.1) share on the unit frame: the parameter grid the
// identification fills, the output list whose "Включить" and "Сброс ошибок" set the one-shot command,
// F5 for the output list and D for "Включить", the list grids, and the display reset when a diagnosis
// starts or ends. A letter key presses its button while it is held; its release gives the output list the
// focus again.
class ApsWindow : public UnitWindow
{
    Q_OBJECT
  public:
    // The one-shot command of the output list and the clear button; the unit's thread takes it.
    std::atomic<int32_t> CommandCode{0};

    void Button1Click(); // clear the trouble codes
    void Button3Click(); // the output chosen: on

    // Synchronised steps: the display goes back to its start.
    void ShowSearching() override;
    void FinishDiagnosis(const QString& portStatus, bool connected) override;
    void FormClose() override;

    // Decoded answers, on this thread.
    void showRows(const ApsRowTexts& rows);
    // A list grid after one answer: every cell emptied, then the rows written; it keeps its row count when
    // that is larger.
    static void showList(StringGrid* grid, const std::vector<ApsListRow>& rows);

  protected:
    struct Controls
    {
        StringGrid* Parameters = nullptr; // StringGrid1
        QComboBox* Outputs = nullptr;     // ComboBox1
        QPushButton* SwitchOn = nullptr;  // Button3
        QPushButton* Clear = nullptr;     // Button1
    };

    // clearCommand: the value of CommandCode that clears the trouble codes.
    ApsWindow(const Frame& frame, int32_t clearCommand, QWidget* parent);

    // The controls laid out; the parameter grid's row labels.
    void setControls(const Controls& controls, std::span<const char* const> rowLabels);
    // A function key that opens a list; a letter key that presses a button.
    void addListKey(int key, QComboBox* list);
    void addHeldKey(bool (*matches)(int key), QPushButton* button, std::function<void()> click);

    // The unit's part of the display reset: its lists and other controls.
    virtual void resetDisplay() = 0;

    void resetOnShow() override;
    bool unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods) override;
    bool handleKeyRelease(QKeyEvent* event) override;

    // Emptied and cut to one row.
    static void emptyList(StringGrid* grid);

  private:
    struct ListKey
    {
        int Key;
        QComboBox* List;
    };
    struct HeldKey
    {
        bool (*Matches)(int key);
        QPushButton* Button;
        std::function<void()> Click;
    };

    const int32_t clearCommand_;
    Controls controls_;
    std::vector<const char*> rowLabels_;
    std::vector<ListKey> listKeys_;
    std::vector<HeldKey> heldKeys_;

    void resetAll();
    const HeldKey* heldKey(int key) const;
};
