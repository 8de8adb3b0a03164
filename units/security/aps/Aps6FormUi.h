#pragma once

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class StringGrid;

// Controls of the APS-6 immobilizer window on its one page: the parameters, the immobilizer's state, the
// stored and current trouble codes, the chosen input's state and the output controls. Every control
// carries its design name; positions are design pixels, scaled to the screen.
struct Aps6FormUi
{
    StringGrid* StringGrid1 = nullptr; // parameters
    StringGrid* StringGrid2 = nullptr; // stored trouble codes
    StringGrid* StringGrid3 = nullptr; // current trouble codes
    StringGrid* StringGrid4 = nullptr; // the immobilizer's state
    QComboBox* ComboBox1 = nullptr;    // outputs
    QComboBox* ComboBox2 = nullptr;    // inputs
    QLabel* Label1 = nullptr;          // the chosen input's state
    QPushButton* Button1 = nullptr;    // clear the trouble codes
    QPushButton* Button2 = nullptr;    // output off
    QPushButton* Button3 = nullptr;    // output on

    void setupUi(QWidget* page);

  private:
    void setupGrids(QWidget* page);
    void setupControls(QWidget* page);
};
