#pragma once

#include "frame/ClimateActuatorHost.h"
#include "frame/UnitWindow.h"
#include "units/body/climate/ClimateVariants.h"
#include "units/body/climate/SAUOAnswerCheck.h"
#include "units/body/climate/SauoCommands.h"
#include "units/body/climate/SauoFormUi.h"

#include <cstdint>
#include <functional>

// The window of the heater and climate units (codes 20 to 23) on the unit frame: status grid, read-outs
// and passport, one actuator driven at a time, the calibration values; trouble codes with clearing and
// reset. The unit set-up prepares it for the code in two steps, before and after it is shown.
class TSAUO : public UnitWindow, public SauoFormUi, public SauoCommands, public ClimateActuatorHost
{
    Q_OBJECT
  public:
    explicit TSAUO(QWidget* parent = nullptr);
    ~TSAUO() override;

    // The local identifier behind each item of the actuator list.
    ClimateActuatorIds ActuatorIds{};
    // The actuator to hand back to the unit when the choice or the lock changes.
    uint8_t PreviousActuator = 0;
    // The value the step buttons start from: the state the unit last reported for a value-entry actuator,
    // or the value last sent.
    int ActuatorValue = 0;

    // The unit set-up: rows, read-outs and caption before the window is shown; actuator list, buttons and
    // the two groups, locked, once it is shown.
    void prepare(int code);
    void prepareShown();
    int unitCode() const { return unitCode_; }

    void UpdateActuatorControls();
    void UpdateCalibrationControls();
    void AdaptToVariant();

    void CheckBox1Click();
    void CheckBox2Click();
    void ComboBox6Change();
    void Button4Click();  // state 0
    void Button13Click(); // state 1
    void Button6Click();  // state 2
    void Button7Click();  // state 3
    void BitBtn1Click();  // one step up
    void BitBtn2Click();  // one step down
    void BitBtn3Click();  // value entry
    void Button1Click();  // clear trouble codes
    void Button2Click();  // reset the unit
    void Button3Click();  // read the calibration
    void Button5Click();  // write the calibration

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const ClimateDecoded& answer);

    // The value-entry dialog.
    bool climateWindowVisible() const override;
    uint8_t selectedActuator() const override;
    void sendActuatorValue(int value) override;

    // Shows the value-entry dialog; the dialog by default.
    std::function<void()> showValueEntry;
    // Refuses a calibration entry. An error box by default.
    std::function<void(const QString& caption, const QString& text)> inputErrorBox;
    // A calibration input refused a character.
    std::function<void()> beep;

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;
    void resetOnStart() override;
    bool unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods) override;
    StringGrid* errorGrid() override { return StringGrid1; }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int unitCode_ = 0;
    bool calibrationUnread_ = true; // the inputs wait for this run to read the unit's values

    void connectButtons();
    void listReadOuts();
    void connectActuatorButtons();
    void step(int delta);
    void layOut(ClimateLayout layout);
    void showCodes(const std::vector<UnitCodeRow>& rows);
    void forgetCalibration();
};

// The window the catalogue opens, once created.
extern TSAUO* SAUO;
