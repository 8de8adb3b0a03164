#pragma once

#include "forms/DiagnosisToolBar.h"

class PanelStatusBar;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QWidget;
class StringGrid;
class XYPlot;

// The engine window's design serves the engine units and the automatic gearbox; the gearbox's differs in a
// few captions and in the arrangement of the list and trouble-code pages.
enum class EcuWindowKind { Engine, Gearbox };

// Layout of the engine window. Every control carries its design name as objectName.
struct ECUUi
{
    DiagnosisToolBar Bar; // the common part of the tool bar; its controls are also named below

    // Tool bar.
    QWidget* ToolBar1;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton7;
    QToolButton *RxSpeedButton1, *RxSpeedButton3;
    QToolButton *SpeedButton4, *SpeedButton5, *SpeedButton6;
    QMenu *RxPopupMenu1, *RxPopupMenu2, *N4;
    QAction *N1, *N2, *N3, *N5, *N6, *Kline1, *ELM3271;
    QAction *N7, *N8, *N12, *N9, *Pause1, *N10, *N11;

    QTabWidget* PageControl2;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6;

    // Page 0: list.
    QScrollArea* ScrollBox1;
    QLabel* Label6;
    StringGrid* StringGrid1;
    // The ADC codes: the engine window only (null in the gearbox window).
    QLabel* Label7 = nullptr;
    StringGrid* StringGrid2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    // The gearbox's caption in their place (null in the engine window).
    QLabel* StaticText3 = nullptr;
    QComboBox* ComboBox4;
    QListWidget* CheckParamList;
    QPushButton *Button6, *Button7;
    QComboBox* ComboBox1;
    QPushButton *Button1, *Button11, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn7;
    QLabel* Label3;
    XYPlot* Chart1;
    QLabel *StaticText7, *StaticText8;
    QComboBox *ComboBox2, *ComboBox3;

    // Page 1: graphs.
    QScrollArea* ScrollBox2;
    QComboBox* ComboBox5;
    QListWidget* CheckParamList1;
    QPushButton* Button10;
    QComboBox* ComboBox6;
    QPushButton *Button14, *Button13, *BitBtn6, *BitBtn5, *BitBtn4, *BitBtn8;
    QLabel* Label4;
    QScrollArea* ScrollBox3;

    // Page 2: trouble codes.
    StringGrid* StringGrid3;
    QPushButton *Button2, *Button8, *Button12, *Button4, *Button15, *Button17;

    // Page 3: passport.
    StringGrid *StringGrid4, *StringGrid5, *StringGrid9;
    QGroupBox* Shape15; // the identification-write group: its heading, captions, fields and button
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QPushButton* Button3;
    QFrame* Shape17;
    QLabel* Label16;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton* Button16;

    // Page 4: misfire and knock.
    QLabel *StaticText14, *StaticText15;
    StringGrid *StringGrid6, *StringGrid7;

    // Page 5: service records.
    QLabel* StaticText2;
    StringGrid* StringGrid10;
    QPushButton *Button5, *Button9, *Button18;

    PanelStatusBar* StatusBar1;

    void setupUi(QWidget* owner, EcuWindowKind kind = EcuWindowKind::Engine);
};
