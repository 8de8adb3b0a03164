#pragma once

#include "frame/UnitWindow.h"
#include "units/chassis/abs/ABSAnswerCheck.h"
#include "units/chassis/abs/AbsCommands.h"
#include "units/chassis/abs/AbsFormUi.h"
#include "units/chassis/abs/AbsProcedure.h"
#include "units/chassis/abs/TProkABS.h"
#include "units/chassis/abs/TZapABS.h"

#include <QPointer>

struct AbsVariant;

// The window of the Bosch ABS units (codes 35 to 39, and 41 on CAN) on the unit frame: wheel speeds and
// other read-outs, the status grid, the filling status, the passport, the coding write and the output
// control (page 0); trouble codes with clearing (page 1). The unit set-up prepares it for the code before
// it is shown. The unit on CAN is not talked to: its diagnosis only opens the log. The bleeding and filling
// dialogs it opens live only while shown, and go with the window.
class TABS : public UnitWindow, public AbsFormUi, public AbsCommands
{
    Q_OBJECT
  public:
    explicit TABS(QWidget* parent = nullptr);
    ~TABS() override;

    // The unit set-up: caption, status rows, read-out caption, lists and groups for the code; the choices
    // reset and the outputs locked.
    void prepare(int code);
    int unitCode() const { return unitCode_; }
    // The status rows, in StringGrid4 and, where it has no room for them all, on in StringGrid5.
    int statusRowCount() const;
    QString status(int col, int row) const;

    void Button1Click(); // clear trouble codes
    void Button2Click(); // reset the unit
    void BitBtn3Click(); // write the coding data
    void Button3Click(); // output off
    void Button4Click(); // output on
    void CheckBox1Click();
    void ComboBox2Change();
    void PageControlChange();
    void BitBtn1Click(); // the bleeding dialog
    void BitBtn2Click(); // the filling dialog

    // The open procedure dialog, none while it is closed.
    QPointer<TProkABS> ProkABS;
    QPointer<TZapABS> ZapABS;

    // One decoded answer, on this thread, in the order the answers came.
    void apply(const AbsDecoded& answer);

    // PollingHost: the frame's step, and the unit's values back to "---".
    // The window closes (no diagnosis runs then): an open procedure dialog closes with it.
    void FormClose() override;
    // The open procedure dialog follows the link too, and asks nothing before the unit has been told, nor
    // while it refuses or is another unit.
    void setUnitConnected(bool connected) override;
    void setUnitTold(bool told) override;
    void setUnitRefusing(bool refusing) override;
    void setReadoutsCurrent(bool current) override;
    void linkLostUnderBox() override;

  protected:
    std::unique_ptr<UnitPollingThread> makeThread(UnitPollingThread::Setup base) override;
    bool exchangesWithUnit() const override;
    void resetOnShow() override;
    void resetOnStart() override;
    void ThreadEndHook() override;
    void adapterMarked() override;
    StringGrid* errorGrid() override { return StringGrid1; }
    bool passesOn(int key) const override { return key == Qt::Key_F5; }

  private:
    int unitCode_ = 0;
    int statusSplit_ = 0; // the first status row in StringGrid5

    bool outputsCarried() const;
    void layOutStatus(const AbsVariant& variant);
    void setStatus(int col, int row, const QString& text);

    void connectControls();
    void listReadOuts();
    void showGroups(const AbsVariant& variant);
    void showNoValues();
    void showChoice(int item);
    void clearChoice();
    void showSpeedLimit(int speedLimit);
    void openProcedure(AbsProcedureDialog* dialog);
    AbsProcedureDialog* openDialog() const;
    void tellDialogOfTheUnit();
    void procedureReport(const AbsProcedure::Report& report);
};

// The window the unit set-up opens, once created.
extern TABS* ABS;
