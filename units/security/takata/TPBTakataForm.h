#pragma once

#include "frame/PlaceholderThread.h"
#include "frame/UnitWindow.h"
#include "units/security/takata/PBTakataFormUi.h"

#include <atomic>
#include <cstdint>

// The diagnosis of the Takata unit exchanges nothing: its polling thread is the frame's placeholder.
using PBTakataThread = PlaceholderThread;

// The window of the Takata airbag unit (code 40) on the unit frame: the passport, the six squib
// resistances, the unit's mode and the driver's buckle, the VIN write, the airbags' switch, and the
// trouble codes with clearing and reset. This program has no exchange with the unit: a diagnosis opens the
// window's log, tells a K-Line user that the unit needs the ELM327 adapter and ends, and nothing reads
// the command the buttons leave.
class TPBTakataForm : public UnitWindow, public PBTakataFormUi
{
    Q_OBJECT
  public:
    explicit TPBTakataForm(QWidget* parent = nullptr);

    // One-shot service command: 1 clear the trouble codes, 2 reset the unit, 3 write the VIN, 4 switch the
    // airbags on, 5 switch them off.
    std::atomic<int32_t> CommandCode{0};

    void Button3Click(); // clear trouble codes
    void Button4Click(); // reset the unit
    void Button7Click(); // write the VIN
    void Button2Click(); // airbags on
    void Button1Click(); // airbags off

  protected:
    bool exchangesWithUnit() const override { return false; }
    void resetOnShow() override;
    StringGrid* errorGrid() override { return StringGrid1; }

  private:
    void connectButtons();
};

// The window the unit set-up opens, once created.
extern TPBTakataForm* PBTakataForm;
