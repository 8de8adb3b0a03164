#pragma once

#include "frame/UnitWindow.h"
#include "units/body/priora_electropackage/EPPAnswerCheck.h"
#include "units/body/priora_electropackage/EPPrioraCommands.h"
#include "units/body/priora_electropackage/EPPrioraConfiguration.h"
#include "units/body/priora_electropackage/EPPrioraFormUi.h"
#include "units/body/priora_electropackage/EPPrioraSlots.h"

#include <array>
#include <string>
#include <vector>

// The window of the Priora electropackage (code 17) on the unit frame: the controller's values and the
// security system; inputs and outputs on a picture of the car whose hot spots move the window lifters,
// the key fob, output switching and the configuration editor with its write; the trouble codes with their
// clearing and the controller reset; the passport.
class TEPPriora : public UnitWindow, public EPPrioraFormUi, public EPPrioraCommands
{
    Q_OBJECT
  public:
    explicit TEPPriora(QWidget* parent = nullptr);
    ~TEPPriora() override;

    // Decoded texts, forgotten at each start and restored link; read and written on this thread only.
    std::array<std::string, EPPrioraSlotCount> ValueText;

    void Button1Click();           // clear the trouble codes
    void Button2Click();           // reset the controller
    void Button13Click();          // switch the chosen output off
    void Button14Click();          // switch it on
    void BitBtn1Click();           // write the configuration shown in the editor
    void mdvMouseDown(int lifter); // hot spot 1 to 8 pressed
    void mdvMouseUp(int lifter);   // and released

    // The editor's seven values as shown ("---" for a row not read yet).
    EPPrioraConfiguration::Rows editorRows() const;

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const EPPrioraDecoded& answer);
    // Shows the slots of the active page and the passport; after a status answer on page 1 it also loads
    // the editor when a configuration read is due.
    void SyncShowParameters(bool statusAnswer);
    // A failed write leaves the editor showing what the unit last reported, not the values it did not take.
    void showWriteFailure(const QString& failure) override;

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;
    bool unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods) override;
    bool handleKeyRelease(QKeyEvent* key) override;
    StringGrid* errorGrid() override { return StringGrid1; }

  private:
    bool configurationShown_ = false; // the unit's configuration is in the editor, not yet written

    void connectButtons();
    void listReadOuts();
    void loadEditor();
    void showPicture();
    QPushButton* keyButton(int key) const;
};

// The window the catalogue opens, once created.
extern TEPPriora* EPPriora;
