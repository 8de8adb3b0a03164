#pragma once

#include "frame/UnitWindow.h"
#include "units/security/acu3/Acu3Commands.h"
#include "units/security/acu3/Acu3Slots.h"
#include "units/security/acu3/PBAnswerCheck.h"
#include "units/security/acu3/PBFormUi.h"

#include <array>
#include <functional>
#include <string>

// The window of the Autoliv ACU3 airbag unit (code 26) on the unit frame: status, resistances and the
// configuration schematic with the lock controls, trouble codes with clearing and reset, and the passport
// with the VIN and date writes.
class TPBForm : public UnitWindow, public PBFormUi, public Acu3Commands
{
    Q_OBJECT
  public:
    explicit TPBForm(QWidget* parent = nullptr);
    ~TPBForm() override;

    // Decoded value texts, kept from one diagnosis to the next; read and written on this thread only.
    std::array<std::string, Acu3SlotCount> ValueText;

    // Asks before the lock and the passenger airbag switch-off: true to go on. A question box by default.
    std::function<bool(const QString& caption, const QString& text)> confirmAction;
    // Refuses an invalid VIN or date. An error box by default.
    std::function<void(const QString& caption, const QString& text)> inputErrorBox;
    // A date field refused what was typed or pasted into it.
    std::function<void()> beep;

    void Button1Click(); // clear trouble codes
    void Button2Click(); // reset the unit
    void Button3Click(); // lock the airbag system
    void Button4Click(); // unlock it
    void Button5Click(); // passenger airbag on
    void Button6Click(); // passenger airbag off
    void Button7Click(); // write VIN and dates
    void CheckBox1Click();

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const Acu3Decoded& answer);
    void SyncShowParameters();
    void showCodes(const std::vector<Acu3CodeRow>& rows);

    bool lockRowMarked() const;

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    void resetOnShow() override;
    bool unitKey(QKeyEvent* event, Qt::KeyboardModifiers mods) override;
    StringGrid* errorGrid() override { return StringGrid1; }
    bool handleKeyRelease(QKeyEvent* key) override;

  private:
    void connectButtons();
    void listReadOuts();
    void askAction(int action, bool confirm);
    void markRow(bool lockRow);
    void showSchematic();
    bool keyAllowed() const;
    void FormKeyUp(int key);
};

// The window the catalogue opens, once created.
extern TPBForm* PBForm;
