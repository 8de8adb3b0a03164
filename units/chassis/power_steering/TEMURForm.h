#pragma once

#include "units/chassis/power_steering/EMURAnswerCheck.h"
#include "units/chassis/power_steering/EMURChartForm.h"
#include "units/chassis/power_steering/EMURFormUi.h"

#include <array>
#include <string>

// The window of the power-steering units made in Kaluga and Makhachkala and by DAAZ (code 24): seven live
// charts with five read-outs and the mode lamps on page 0, the trouble codes with clearing and the unit's
// reset on page 1, the passport and the equipment on page 2.
class TEMURForm : public EMURChartForm, public EMURFormUi
{
    Q_OBJECT
  public:
    explicit TEMURForm(QWidget* parent = nullptr);
    ~TEMURForm() override;

    // Decoded value texts: 0..2 and 11, 12 the read-outs, 4..10 the charts' values, 13..20 the passport.
    std::array<std::string, 30> ValueText;

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const EmurDecoded& answer);
    // The read-outs and one new point in every chart, unless another page is shown or the charts pause.
    void ShowParameters();
    // After a status or passport answer: ShowParameters, the mode lamps, the passport and the equipment.
    void SyncShowParameters(uint8_t modeBits, uint8_t configBits);
    // The charts of the record layout 0, 1 or 2.
    void SetVariantLayout(int layout);

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;

  private:
    void showLamps(uint8_t modeBits);
};

// The window the catalogue opens, once created.
extern TEMURForm* EMURForm;
