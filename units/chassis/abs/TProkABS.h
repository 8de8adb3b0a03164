#pragma once

#include "units/chassis/abs/AbsProcedureDialog.h"

class QComboBox;

// The brake-bleeding dialog: the circuit (rear left, front left, front right, rear right, the order in which
// they are bled) and the number of valve-opening cycles; "Старт" bleeds the circuit, "Далее" the next one.
class TProkABS : public AbsProcedureDialog
{
    Q_OBJECT
  public:
    TProkABS(AbsCommands& commands, QWidget* parent);

    QLabel* Label15 = nullptr;
    QComboBox* ComboBox1 = nullptr; // circuit 1..4 as items 0..3
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox2 = nullptr; // 3, 4 or 5 cycles

  protected:
    bool startStep() override;
    void showStarted(const AbsProcedure::Report& report) override;
    void showEnded(const AbsProcedure::Report& report) override;
    void showCancelled() override;
    void setInputsEnabled(bool enabled) override;

  private:
    void setupUi();
};
