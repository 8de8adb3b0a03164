#pragma once

#include "frame/UnitWindow.h"
#include "units/body/kalina_norma/EPNormaAnswerCheck.h"
#include "units/body/kalina_norma/EPNormaCommands.h"
#include "units/body/kalina_norma/EPNormaEntries.h"
#include "units/body/kalina_norma/EPNormaFormUi.h"

#include <array>
#include <string>
#include <vector>

// The window of the Kalina Norma electropackage (code 18) on the unit frame: the controller's values, the
// security system, inputs and outputs with the configuration switches, and the trouble codes and the
// radio-channel buffer with their clearing.
class TEPNormaForm : public UnitWindow, public EPNormaFormUi, public EPNormaCommands
{
    Q_OBJECT
  public:
    explicit TEPNormaForm(QWidget* parent = nullptr);
    ~TEPNormaForm() override;

    // Decoded texts, forgotten at each start and restored link; read and written on this thread only.
    std::array<std::string, EPNormaEntryCount> ValueText;

    void Button1Click();  // clear the trouble codes
    void Button2Click();  // clear the radio-channel buffer
    void Button14Click(); // switch the chosen configuration item on
    void Button13Click(); // switch it off

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const EPNormaDecoded& answer);
    // Shows every entry of the active page, also those not decoded yet.
    void SyncShowParameters();
    void showCodes(const std::vector<UnitCodeRow>& rows);

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;
    StringGrid* errorGrid() override { return StringGrid1; }

  private:
    void connectButtons();
    void listReadOuts();
};

// The window the catalogue opens, once created.
extern TEPNormaForm* EPNormaForm;
