#pragma once

#include "units/chassis/power_steering/EMUR2AnswerCheck.h"
#include "units/chassis/power_steering/EMUR2FormUi.h"
#include "units/chassis/power_steering/EMURChartForm.h"

#include <array>
#include <string>

// The window of the Mando power-steering unit (code 25): five live charts with the supply voltage and the
// unit's identification on page 0, the trouble codes with their clearing on page 1.
class TEMUR2Form : public EMURChartForm, public EMUR2FormUi
{
    Q_OBJECT
  public:
    explicit TEMUR2Form(QWidget* parent = nullptr);
    ~TEMUR2Form() override;

    // Decoded value texts: 0 the supply voltage, 1..5 the charts' values; read and written on this thread.
    std::array<std::string, 20> ValueText;

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const Emur2Decoded& answer);
    // The read-outs and one new point in every chart, unless another page is shown or the charts pause.
    void ShowParameters();

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
};

// The window the catalogue opens, once created.
extern TEMUR2Form* EMUR2Form;
