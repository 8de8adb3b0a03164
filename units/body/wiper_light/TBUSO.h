#pragma once

#include "frame/UnitWindow.h"
#include "units/body/wiper_light/BUSOAnswerCheck.h"
#include "units/body/wiper_light/BusoCommands.h"
#include "units/body/wiper_light/BusoFormUi.h"

// The window of the Priora wiper and light unit (code 45) on the unit frame: the unit's inputs, outputs
// and rain-sensor values with the actuator tests and the headlight sensitivity write, its identification,
// and its trouble codes with clearing.
class TBUSO : public UnitWindow, public BusoFormUi, public BusoCommands
{
    Q_OBJECT
  public:
    explicit TBUSO(QWidget* parent = nullptr);
    ~TBUSO() override;

    void Button1Click(); // clear trouble codes
    void Button3Click(); // run the test chosen in ComboBox1
    void Button4Click(); // write the level chosen in ComboBox2

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const BusoDecoded& answer);
    // The write of this level went out: status records show the unit's level in ComboBox2 again, unless
    // the user has picked another one since.
    void levelWriteSent(int level);
    // The user picked a level other than the unit's: status records leave ComboBox2 as it is.
    bool levelPicked() const { return levelPicked_; }

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;
    void resetOnStart() override;
    StringGrid* errorGrid() override { return StringGrid1; }

  private:
    int unitLevel_ = -1; // the level of the last status record shown; -1 none yet
    bool levelPicked_ = false;

    void listReadOuts();
    void ComboBox2Select(int index);
    void showStatus(const BusoStatus& status);
    void showIdentification(const std::array<std::string, 4>& rows);
    void showCodes(const std::vector<BusoCodeRow>& rows);
};

// The window the catalogue opens, once created.
extern TBUSO* BUSO;
