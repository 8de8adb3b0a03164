#pragma once

#include "forms/OptionBoxUi.h"
#include "link/OptionValues.h"

#include <QDialog>

#include <functional>

class PortMap;
class QPushButton;

// The settings dialog. Its controls are the live settings: every change is mirrored into Live() at
// once, so it takes effect on the next exchange whether or not the dialog is confirmed.
class TOptionBox : public QDialog
{
    Q_OBJECT

  public:
    // Wiring of the port search and the wake-up tuning, which run in their own threads.
    struct LinkHooks
    {
        // The search button of either panel. The starter checks that the link is free, resets the
        // events 9, 3, 0, 7, 8, 4, 5 and 6 and starts the search without waiting for it.
        std::function<void()> StartSearch;
        // The tuning button: starts the tuning without waiting for it.
        std::function<void()> StartTuning;
        std::function<bool()> SearchRunning;
        std::function<bool()> TuningRunning;
        // Requests the search to stop; closes the port too when asked.
        std::function<void(bool closePort)> StopSearch;
        // Requests the tuning to stop and closes the port.
        std::function<void()> StopTuning;
    };

    // Which step copies the settings copy into the controls; they differ slightly.
    enum class CopyIn { MainWindowShow, DialogShow, DialogClose };

    explicit TOptionBox(QWidget* parent = nullptr);

    OptionBoxUi& ui() { return ui_; }
    LinkHooks Hooks;

    void copyIn(const OptionValues& values, CopyIn step);
    // The confirmation's copy of the controls; false, with nothing copied, when the low-time
    // field does not hold a whole number 1..100.
    bool copyOut(OptionValues& values) const;
    // Selects the K-Line (akKLine) or the ELM327 (akElm327) radio button, as the adapter menus do.
    void setAdapterKind(int kind);
    // Shows each port item's device path as its tool tip.
    void showPortDevices(const PortMap& ports);

    void Button6Click(); // OK, either page
    void BitBtn1Click(); // Cancel, either page
    void BitBtn4Click(); // defaults, either page
    void BitBtn3Click(); // adapter search, K-Line panel
    void BitBtn6Click(); // adapter search, ELM327 panel
    void BitBtn2Click(); // wake-up tuning

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void connectControls();
    void publishLive() const;
    void showAdapterPanel();
    void ComboBox1Change();
    void RadioButton1Click(bool method1);
    void adapterRadioClick();
    void kLineDefaults();
    void elmDefaults();
    void programDefaults();
    void restoreAfterTuning();
    void restoreAfterSearch();
    void stopLinkWork(bool closeSearchPort);
    bool tiniValid() const;
    QPushButton* keyTarget(bool enter) const;

    OptionBoxUi ui_;
};

// The one settings dialog; created at start, lives to program end.
extern TOptionBox* OptionBox;
// Creates OptionBox on the first call (owned by parent), returns it.
TOptionBox* createOptionBox(QWidget* parent);
