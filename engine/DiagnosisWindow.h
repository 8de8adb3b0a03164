#pragma once

#include <QWidget>

class QCloseEvent;
class PanelStatusBar;
struct DiagnosisToolBar;

// What the engine window and every unit window share around the diagnosis they run. A close while it
// runs only asks it to stop and keeps the window; a close the program asked for (a catalogue switch) goes
// through once the thread has ended. The close that goes through shows the main window again, unless the
// catalogue is replacing this window by another (Hub().SwitchingUnit). The adapter menu marks the adapter
// in use, and the status bar names it.
class DiagnosisWindow : public QWidget
{
    Q_OBJECT
  public:
    using QWidget::QWidget;

    virtual bool diagnosisRunning() const = 0;
    virtual void SpeedButton2Click() = 0; // stop (Esc)
    virtual void FormClose() = 0;

    void Kline1Click();
    void ELM3271Click();
    void RxPopupMenu1Popup();

  protected:
    // The window's tool bar and status bar, once laid out.
    void setFrameControls(DiagnosisToolBar* bar, PanelStatusBar* status);
    // The adapter's mark in the menu and its name in the status bar.
    void markAdapter(bool kLine);

    void closeEvent(QCloseEvent* event) override;
    // A close the program asks for: made at once, or once the running diagnosis has ended.
    void closeWhenIdle();
    // A new diagnosis starts: no close is waiting for it.
    void keepOpen() { closeWhenEnded_ = false; }
    // The diagnosis has ended: the program is idle, and a close asked for meanwhile is made.
    void diagnosisEnded();
    // The last step of FormClose: the closing animation and the main window, unless switching units.
    void returnToMainWindow();

  private:
    DiagnosisToolBar* bar_ = nullptr;
    PanelStatusBar* status_ = nullptr;
    bool closeWhenEnded_ = false;

    void chooseAdapter(bool kLine);
};
