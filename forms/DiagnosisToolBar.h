#pragma once

class QAction;
class QString;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

// The tool bar every diagnostic window starts with: start, stop, save log, (spacer,) unit choice and the
// settings drop-down, whose menu ends with the adapter sub-menu and the program settings. Every control
// carries its design name as objectName. A window adds its own buttons to Layout and its own menu items
// before addSettingsItems().
struct DiagnosisToolBar
{
    QWidget* ToolBar1 = nullptr;
    QHBoxLayout* Layout = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QLabel* Label8 = nullptr; // the spacer before the unit choice, when asked for
    QToolButton *SpeedButton7 = nullptr, *RxSpeedButton1 = nullptr;
    QMenu *RxPopupMenu1 = nullptr, *N4 = nullptr;
    QAction *Kline1 = nullptr, *ELM3271 = nullptr, *N6 = nullptr;

    void build(QWidget* owner, bool spacer);
    // N4 "Адаптер" with the two radio items Kline1 and ELM3271, then N6.
    void addSettingsItems();
    // While a diagnosis runs only the stop button is usable; the adapter and settings items are not.
    void showRunning(bool running);
    // A link or security error box, modal to the whole program.
    static void errorBox(QWidget* parent, const QString& caption, const QString& text);
    // The same box, shown without waiting for it: it stays until closed, and the window goes on meanwhile.
    static void errorNote(QWidget* parent, const QString& caption, const QString& text);
};
