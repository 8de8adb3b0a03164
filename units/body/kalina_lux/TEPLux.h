#pragma once

#include "frame/UnitWindow.h"
#include "units/body/kalina_lux/EPLuxAnswerCheck.h"
#include "units/body/kalina_lux/EPLuxCommands.h"
#include "units/body/kalina_lux/EPLuxFormUi.h"

#include <array>
#include <cstdint>
#include <vector>

// The window of the Kalina Lux electropackage (code 19) on the unit frame: one diagnosis talks to the
// status unit, the controller and the driver door module, each at its own address. It shows their software,
// the security system, inputs and key fob, the door module with its keys lit, the configuration, and the
// trouble codes; the user writes the configuration, switches the door-module option on the lock picture,
// runs the indicator tests and clears the codes and the radio-channel buffer.
class TEPLux : public UnitWindow, public EPLuxFormUi, public EPLuxCommands
{
    Q_OBJECT
  public:
    explicit TEPLux(QWidget* parent = nullptr);
    ~TEPLux() override;

    // The configuration flags last read, bit by bit; row i of the configuration list.
    std::array<int32_t, 8> ConfigBits{};

    void ButtonClick(int n); // Button1 to Button6: CommandCode n
    void Button13Click();    // run the chosen indicator test
    void mdv1Click();        // the lock picture: the door-module option switched
    void BitBtn1Click();     // write the configuration as the list shows it now

    // What the answer thread does with one answer: decoded for the page shown, with the shared members it
    // sets (the door-module option read again, the configuration taken when asked for).
    EPLuxDecoded decodeAnswer(const AnswerPayload& payload);
    // One decoded answer, on this thread, in the order the answers came.
    void apply(const EPLuxDecoded& answer);
    // The configuration list from ConfigBits.
    void ShowConfiguration();

    // PollingHost
    void ClearErrorGrid() override;
    // A failed write leaves the list showing what the unit last reported, not the values it did not take.
    void showWriteFailure(const QString& failure) override;

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;
    void resetOnStart() override;

  private:
    bool writeSent_ = false; // the list was written: the button waits for the configuration read next
    bool configurationReported_ = false; // ConfigBits hold a configuration the unit reported in this run

    void connectControls();
    void listReadOuts();
    StringGrid* grid(EPLuxGrid grid) const;
};

// The window the catalogue opens, once created.
extern TEPLux* EPLux;
