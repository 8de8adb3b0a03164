#pragma once

#include "units/security/aps/Aps6AnswerCheck.h"
#include "units/security/aps/Aps6Commands.h"
#include "units/security/aps/Aps6FormUi.h"
#include "units/security/aps/ApsWindow.h"

// The window of the APS-6 immobilizer (code 15) on the unit frame: identification, state, stored and
// current trouble codes with clearing, the state of a chosen input, and eight outputs to switch on and off.
class TAPS6 : public ApsWindow, public Aps6FormUi, public Aps6Commands
{
    Q_OBJECT
  public:
    explicit TAPS6(QWidget* parent = nullptr);
    ~TAPS6() override;

    void Button2Click(); // the output chosen: off
    void ComboBox2Change();

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const Aps6Decoded& answer);

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetDisplay() override;
    void ClearErrorGrid() override;
};

// The window the catalogue opens, once created.
extern TAPS6* APS6;
