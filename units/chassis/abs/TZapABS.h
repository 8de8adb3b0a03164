#pragma once

#include "units/chassis/abs/AbsProcedureDialog.h"

#include <array>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QProgressBar;
class NotCurrentShade;
class StringGrid;

// The vacuum-filling dialog: the total time of the procedure, the pause between evacuation and filling,
// the outlet valves' states while it runs and a bar that moves with each result poll.
class TZapABS : public AbsProcedureDialog
{
    Q_OBJECT
  public:
    TZapABS(AbsCommands& commands, QWidget* parent);

    QLabel* Label15 = nullptr;
    QComboBox* ComboBox1 = nullptr; // 50 … 150 s
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // the pause, 0..150 s
    QProgressBar* ProgressBar1 = nullptr;
    StringGrid* StringGrid4 = nullptr;

    // The four outlet valves' state texts.
    void showValves(const std::array<const char*, 4>& states);
    // The bar's step: 10 while a filling runs, 0 once it has ended or been cancelled.
    int progressStep() const { return progressStep_; }

  protected:
    bool startStep() override;
    void showStarted(const AbsProcedure::Report& report) override;
    void showProgress() override;
    void showEnded(const AbsProcedure::Report& report) override;
    void showCancelled() override;
    void setInputsEnabled(bool enabled) override;
    void showUnitAnswers(bool answers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Edit1KeyPress(const QKeyEvent& key);

  private:
    static constexpr int kProgressStep = 10;
    int progressStep_ = kProgressStep;
    NotCurrentShade* valvesShade_ = nullptr;

    void setupUi();
    void forgetValves();
};
