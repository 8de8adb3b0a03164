#pragma once

#include <array>

class PanelStatusBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QToolButton;
class QWidget;

// Layout of the main window: survey, catalogue, settings and About buttons, the survey options and
// the result rows. Client area 754 x 494, not scaled.
struct MainFormUi
{
    static constexpr int ClientWidth = 754;
    static constexpr int ClientHeight = 494;

    QToolButton* SpeedButton1; // survey start
    QToolButton* SpeedButton6; // survey cancel, in SpeedButton1's place
    QToolButton* SpeedButton2; // catalogue
    QToolButton* SpeedButton3; // settings
    QToolButton* SpeedButton4; // About box
    QToolButton* SpeedButton5; // protocol research (never visible)
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;

    QGroupBox* GroupBoxCar;
    QLabel* Label9;  // vehicle
    QLabel* Label16; // model

    QGroupBox* GroupBoxEngine;
    QLabel* Label11; // engine unit model (opens it)
    QLabel* Label12; // serial number
    QLabel* Label14; // firmware version
    QToolButton* SpeedButton7;

    QGroupBox* GroupBoxExtras;
    QLabel* Label17; // immobilizer
    QLabel* Label18; // electropackage
    QLabel* Label19; // climate
    QLabel* Label20; // power steering
    QLabel* Label21; // ABS
    QLabel* Label22; // airbag
    QLabel* Label29;
    QLabel* Label30;
    QLabel* Label31;
    QLabel* Label32;
    QLabel* Label33;
    QLabel* Label34;
    QLabel* YesIMMO;
    QLabel* NoIMMO;
    QLabel* YesEL;
    QLabel* NoEL;
    QLabel* YesSAUO;
    QLabel* NoSAUO;
    QLabel* YesEUR;
    QLabel* NoEUR;
    QLabel* YesABS;
    QLabel* NoABS;
    QLabel* YesPB;
    QLabel* NoPB;
    QToolButton* SpeedButton13; // immobilizer
    QToolButton* SpeedButton8;  // electropackage
    QToolButton* SpeedButton9;  // climate
    QToolButton* SpeedButton10; // power steering
    QToolButton* SpeedButton11; // ABS
    QToolButton* SpeedButton12; // airbag

    QLabel* Label10; // "please wait" while the survey runs
    QProgressBar* ProgressBar1;
    PanelStatusBar* StatusBar1;

    void setupUi(QWidget* owner);
};
