#pragma once

#include "units/chassis/EMURChartForm.h"
#include "units/chassis/EMURFormUi.h"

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

    // The read-outs and one new point in every chart, unless another page is shown or the charts pause.
    void ShowParameters();

  protected:
    void resetOnShow() override;
};

// The window the catalogue opens, once created.
extern TEMURForm* EMURForm;
